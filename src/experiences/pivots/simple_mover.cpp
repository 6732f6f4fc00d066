/*
 * Advances an object by a fixed step in each update and scales it by the share of the run that has
 * passed, until the time is up and it jumps back to its start.
 */
#include "experiences/pivots/simple_mover.h"

#include <random>

#include "core/clock.h"
#include "core/maths_coding.h"
#include "engine/scene/transform.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(SimpleMover);

void SimpleMover::Describe(Type<SimpleMover>& type) {
    using Self = SimpleMover;
    type.Field("forward", &Self::forward).Field("curve", &Self::curve).Field("MoveTime", &Self::MoveTime);
    type.Field("speed", &Self::speed).Field("RandomFactorScale", &Self::RandomFactorScale);
}

void SimpleMover::OnStart() {
    std::random_device random;
    // Drawn once, so every run of this object has the same length.
    _rnd = RandomFactorScale * std::uniform_real_distribution<float>()(random);
    _startPos = GetTransform().Position();
}

void SimpleMover::OnUpdate() {
    Transform& place = GetTransform();
    const float runTime = MoveTime + _rnd;
    _curTime += Clock::Delta();
    // With a run of 12 seconds, 3 seconds in read the curve at 0.25. A run time of zero or less
    // reads its end instead of dividing.
    place.SetLocalScale(Vec3(curve.Evaluate(runTime > 0 ? _curTime / runTime : 1)));
    place.SetPosition(place.Position() + place.Rotation() * (forward * speed));
    if (_curTime <= runTime) return;
    place.SetPosition(_startPos);
    _curTime = 0;
}

}  // namespace Vorn::Experiences
