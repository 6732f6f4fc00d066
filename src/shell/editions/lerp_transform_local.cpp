/*
 * Moves an object between two poses when the camera position of the slides changes. CheckStatus
 * filters out repeats and picks the direction, LerpByIndex replaces the running movement, and
 * LerpTo places the object frame by frame. They share _tmr, which outlives a cancelled routine and
 * is zero again after a completed one.
 */
#include "shell/editions/lerp_transform_local.h"

#include "core/clock.h"

namespace Mirrorling {

using Vorn::ostrel::CameraPos;
using Vorn::ostrel::SlideSettings;

MIRRORLING_REGISTER(LerpTransformLocal);

void LerpTransformLocal::Describe(Type<LerpTransformLocal>& type) {
    using Self = LerpTransformLocal;
    type.Field("obj", &Self::obj).Field("points", &Self::points).Field("lerpTime", &Self::lerpTime);
    type.Field("OnForwardLerp", &Self::OnForwardLerp).Field("OnBackwardLerp", &Self::OnBackwardLerp);
    type.Method("CheckStatus", &Self::CheckStatus);
    type.Method("LerpTo0", +[](Self& self) { self.LerpTo0(); }).Method("LerpTo1", +[](Self& self) { self.LerpTo1(); });
}

void LerpTransformLocal::CheckStatus(Ref<SlideSettings> slide) {
    // Stores the new position while comparing the old. The status begins as close, so a first
    // slide that is close moves nothing.
    if (std::exchange(_camPosStatus, slide->cameraPos) == slide->cameraPos) return;
    if (_camPosStatus == CameraPos::Far) {
        OnForwardLerp();
        LerpTo1();
    } else {
        LerpTo0([this] { OnBackwardLerp(); });
    }
}

void LerpTransformLocal::LerpByIndex(std::size_t point, std::function<void()> onDone) {
    _lerpProccess.Cancel();
    // The cut movement's time is taken off: with lerpTime 1 and a cut at 0.4, the duration is 0.6.
    // The cancel comes first, so that two routines never drive the object and the clock together.
    _lerpProccess = LerpTo(points.at(point), lerpTime - _tmr, std::move(onDone));
}

Routine<> LerpTransformLocal::LerpTo(Ref<Transform> target, float duration, std::function<void()> onDone) {
    // The start pose is taken once, from wherever the object is now, while the target is read anew
    // in each frame.
    const Vec3 startPoint = obj->LocalPosition();
    const Quat startRot = obj->LocalRotation();
    const Vec3 startScale = obj->LocalScale();
    const auto place = [&](float t) {
        obj->SetLocalPosition(Lerp(startPoint, target->LocalPosition(), t));
        obj->SetLocalRotation(glm::slerp(startRot, target->LocalRotation(), t));
        obj->SetLocalScale(Lerp(startScale, target->LocalScale(), t));
    };

    if (duration > 0) {
        for (float t = 0; t < 1;) {
            t = _tmr / duration;
            _tmr += Clock::Delta();
            // The last step may overshoot, say to 1.05. Clamping it puts the object exactly on the
            // target before the loop ends.
            place(Clamp01(t));
            co_await NextFrame();
        }
    } else {
        // The movement before was cut short in its last frame, and has left this one no time.
        place(1);
    }
    // Reset before the callback, which may start another movement that reads the clock.
    _tmr = 0;
    if (onDone) onDone();
}

}  // namespace Mirrorling
