/*
 * Merges several camera channels into one by subscribing to each view at the start and forwarding
 * what it announces.
 */
#include "experiences/recording/screen_capture_events.h"

namespace Vorn::Recorder {

/// Passes the cameras that the views announce on to the screen recorder's channel.
class RecordedCameraRelay final : public SceneComponent {
public:
    static void Describe(Type<RecordedCameraRelay>& type) {
        type.Field("views", &RecordedCameraRelay::views).Field("recorded", &RecordedCameraRelay::recorded);
    }

private:
    void OnStart() override {
        for (const auto& view : views) {
            view->OnEvent.Add(this, &RecordedCameraRelay::Announce);
            // A view may have announced its camera before this subscription, so its last one is
            // passed on at once.
            Announce(view->Last());
        }
    }

    void Announce(Ref<Camera> camera) {
        // Null is dropped, so it doesn't replace a camera announced earlier.
        if (camera) recorded->Invoke(camera);
    }

    std::vector<Ref<ComponentEvent<Camera>>> views;
    Ref<CameraComponentEvent> recorded;
};

MIRRORLING_REGISTER(RecordedCameraRelay);

}  // namespace Vorn::Recorder
