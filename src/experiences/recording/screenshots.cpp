/*
 * Takes a screenshot when a button is clicked and shows it on a preview canvas, with the hub as
 * the link between the two components. The button asks the hub for a screenshot and sends the path
 * it gets back through the hub as a preview request. The preview then shows the picture until the
 * hub announces the end.
 */
#include "core/files.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "experiences/recording/screen_capture_events.h"

namespace Vorn::Recorder {

/// On a button: takes a screenshot and has it previewed.
class ScreenshotButton final : public SceneComponent {
public:
    static void Describe(Type<ScreenshotButton>& type) { type.Field("_events", &ScreenshotButton::_events); }

private:
    void OnStart() override { GetComponent<Button>()->onClick.Add(this, &ScreenshotButton::TakeScreenshot); }

    void TakeScreenshot() {
        // No path means that there is nothing to show, so no preview is requested.
        if (const std::optional<std::string> path = _events->Screenshot()) _events->PrevScreenshot(*path);
    }

    Ref<ScreenCaptureEvents> _events;
};

/// Shows the hub's screenshot previews on the canvas of its own object.
class ScreenshotPreview final : public SceneComponent {
public:
    static void Describe(Type<ScreenshotPreview>& type) {
        type.Field("_events", &ScreenshotPreview::_events);
        type.Field("_screenshotImage", &ScreenshotPreview::_screenshotImage);
    }

private:
    void OnStart() override {
        _events->OnPrevScreenshot.Add(this, &ScreenshotPreview::ShareScreenshot);
        _events->OnPrevScreenshotEnd.Add(this, &ScreenshotPreview::Stop);
        _canvas = GetComponent<Canvas>();
    }

    void ShareScreenshot(const std::string& path) {
        // The file is read anew for each preview, since a later screenshot may have the same path
        // but another content.
        _screenshotImage->SetTexture(Create<Texture>(DecodeImage(ReadBytes(path))));
        _canvas->SetEnabled(true);
    }

    void Stop() {
        // The image lets go of the texture, so it doesn't hold a full screenshot in memory while
        // the canvas is off.
        _screenshotImage->SetTexture(nullptr);
        _canvas->SetEnabled(false);
    }

    Ref<ScreenCaptureEvents> _events;
    Ref<Image> _screenshotImage;

    Ref<Canvas> _canvas;
};

MIRRORLING_REGISTER(ScreenshotButton);
MIRRORLING_REGISTER(ScreenshotPreview);

}  // namespace Vorn::Recorder
