#pragma once

#include "engine/scene/transform.h"
#include "shell/editions/slide_settings.h"

namespace Mirrorling {

/// Moves an object between its close and its far pose, as the slides ask. A movement that cuts another short carries
/// on that one's clock, and so takes less time.
class LerpTransformLocal final : public SceneComponent {
public:
    static void Describe(Type<LerpTransformLocal>& type);

    void CheckStatus(Ref<Vorn::ostrel::SlideSettings> slide);

    /// `onDone` is dropped when the movement is cut short.
    void LerpTo0(std::function<void()> onDone = {}) { LerpByIndex(0, std::move(onDone)); }
    void LerpTo1(std::function<void()> onDone = {}) { LerpByIndex(1, std::move(onDone)); }

    EngineEvent<> OnForwardLerp;   ///< As it sets out for the far pose.
    EngineEvent<> OnBackwardLerp;  ///< When it is back in the close one.

private:
    void LerpByIndex(std::size_t point, std::function<void()> onDone);
    Routine<> LerpTo(Ref<Transform> target, float duration, std::function<void()> onDone);

    Ref<Transform> obj;
    std::vector<Ref<Transform>> points;  // close, far
    float lerpTime = 1;                  // seconds

    float _tmr = 0;  // seconds that the movement has run
    Vorn::ostrel::CameraPos _camPosStatus = Vorn::ostrel::CameraPos::Close;
    Task<> _lerpProccess;
};

}  // namespace Mirrorling
