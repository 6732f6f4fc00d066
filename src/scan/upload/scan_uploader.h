#pragma once

#include "backend/account/user_configuration.h"
#include "backend/scans/scan_server.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Sends a scan to the backend as a new avatar of the user. The recordings stay on disk. While the backend makes no
/// avatar for them they wait, for the account that recorded them, and are sent again: a while later, at the next
/// start, and when the user asks. Once the avatar is made nothing is sent again, whatever becomes of the upload.
class ScanUploader final : public SceneComponent {
public:
    static void Describe(Type<ScanUploader>& type);

    /// Zips the capture folder and uploads it, unless nothing has been recorded since the last zip.
    Routine<> UploadZip();
    /// Sends the waiting recordings now, unless an upload runs or the recordings are another account's.
    void SendAgain();
    /// For developers: uploads a zip that is there already, in the capture folder. A path that leads elsewhere, by
    /// "..", a link or otherwise, is refused.
    Routine<> FakeUpload(std::string path);

private:
    void OnStart() override;

    /// Asks for a new avatar. Gives nothing, and logs that, when the backend refuses.
    Routine<std::optional<Vorn::ScanSDK::AvatarProperties>> InitAvatar();
    Routine<> Upload(Vorn::ScanSDK::AvatarProperties avatar, Bytes zip);
    /// Keeps the recordings for the account, with the refused zip of them, and tells of it.
    void WaitWithRecordings(const std::string& zip);
    /// The account whose recordings wait, or nothing.
    std::optional<std::string> WaitingFor() const;
    bool CanSendAgain() const;
    /// Ends when no recordings wait any more.
    Routine<> SendWhileWaiting();

    Ref<ScanServer> _scanServer;
    Ref<UserConfiguration> _userConfiguration;
    /// Carries the new avatar's id: primary when the upload starts, secondary when it has ended, well or not.
    Ref<StringTwoStateEvent> _uploadEvent;
    Ref<FloatObjectEvent> progressEvent;
    /// Carries the avatar's id when its upload has failed, so that the failure shows even while the backend can't be
    /// asked about the scan.
    Ref<StringObjectEvent> processingFailsEvent;
    /// The zip could not be made, as on a full disk.
    EngineEvent<> onPackingFailed;
    /// The backend made no avatar for the recordings: they wait to be sent again.
    EngineEvent<> onUploadRefused;
    std::optional<Vorn::ScanSDK::AvatarProperties> _fakeProperties;
    Routine<> _sendingAgain;
};

}  // namespace Mirrorling
