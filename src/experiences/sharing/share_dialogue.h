#pragma once

#include "engine/ui/button.h"
#include "experiences/recording/screen_capture_events.h"
#include "experiences/sharing/share_events.h"

namespace Vorn::Recorder {

/// Offers a finished recording or screenshot to the share sheet, and serves the requests of the share hub. It owns the
/// file that it shows, and deletes it when it is cancelled or destroyed: only a file that the hub's recorder made.
class ShareDialogue final : public SceneComponent {
public:
    static void Describe(Type<ShareDialogue>& type);

    void OpenDialogue(const std::string& path);
    void ChangeText(const std::string& text);
    void ShareAll() { Share(true, true); }
    void ShareMedia() { Share(true, false); }
    void ShareText(const std::string& text);
    void ShareStoredText() { Share(false, true); }
    void Cancel();

private:
    void OnStart() override;
    void OnDestroy() override { DeleteFile(); }

    Task<> Share(bool media, bool text);
    void DeleteFile();

    Ref<ScreenCaptureEvents> _events;
    Ref<ShareEvents> _shareEvents;
    Ref<SceneObject> _dialogue;
    Ref<Button> _shareBtn;
    Ref<Button> _cancelBtn;
    Ref<SceneObject> shownWithText;  // optional; a first photo comes with no text to share

    std::string _path;
    std::string _text;
};

}  // namespace Vorn::Recorder
