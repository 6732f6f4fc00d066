#include "avatars/rig/animation_events.h"

namespace Vorn::Animations {
namespace {

/// Announces the last picked animation again, for the listeners of a newly loaded scene.
class LastAnimationRestore final : public SceneComponent {
public:
    static void Describe(Type<LastAnimationRestore>& type) {
        type.Field("animationEvent", &LastAnimationRestore::animationEvent);
    }

private:
    void OnStart() override {
        if (animationEvent->Last()) Restore();
    }

    Routine<> Restore() {
        co_await NextFrame();
        animationEvent->Invoke(animationEvent->Last());
    }

    Ref<AnimationObjectEvent> animationEvent;
};

/// Marks a camera in content; it has no behaviour.
class MainCameraColor final : public SceneComponent {};

MIRRORLING_REGISTER(LastAnimationRestore);
MIRRORLING_REGISTER(MainCameraColor);

}  // namespace
}  // namespace Vorn::Animations
