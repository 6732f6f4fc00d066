#pragma once

#include "core/maths.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/scene_component.h"

namespace Vorn::Experiences {

/// Moves a decoration along a straight line while its size follows a curve, and then starts over.
class SimpleMover final : public SceneComponent {
public:
    static void Describe(Type<SimpleMover>& type);

private:
    void OnStart() override;
    void OnUpdate() override;

    Vec3 forward = kForward;      // in the object's own axes
    AnimationCurve curve;         // the scale over a run, whose time goes from 0 to 1
    float MoveTime = 10;          // seconds
    float speed = 0.07f;          // for each frame, not each second
    float RandomFactorScale = 0;  // the most seconds that a run may randomly be longer by

    float _rnd = 0;  // the seconds that it is longer by
    float _curTime = 0;
    Vec3 _startPos;
};

}  // namespace Vorn::Experiences
