#pragma once

#include <set>

#include "avatars/namespaces.h"
#include "backend/channels.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Sees uploaded scans through their computation: starts it, reports the minutes left, and announces the end.
class AvatarProcessing final : public SceneComponent {
public:
    static void Describe(Type<AvatarProcessing>& type);

private:
    void OnStart() override;
    void OnDestroy() override;

    Routine<> Processing(std::string avatarId);
    /// A push message may tell of the end first, and it must not be announced twice.
    void StopPolling(const std::string& avatarId);
    Routine<> RunScan(std::string avatarId, std::string scanId);
    Routine<> ProcessingProgress(int minutes, std::string avatarId);
    Task<std::shared_ptr<ScanMetaData>> ReadScan(const std::string& avatarId) const;

    Ref<ScanServerObjectEvent> scanServer;
    Ref<ServerObjectEvent> avatarServer;
    Ref<ServerUserConfigurationObjectEvent> user;
    Ref<StringTwoStateEvent> uploadEvent, processingEvent;
    Ref<StringObjectEvent> processingProgressEvent;  // "ID&MINUTES"
    Ref<StringObjectEvent> processingFailsEvent;

    std::set<std::string> _runBefore;
    /// One for each avatar: every reload of the stage announces the computing avatars again.
    std::map<std::string, Routine<>> _polls;
};

}  // namespace Mirrorling
