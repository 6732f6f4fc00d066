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
    _runTime = MoveTime + RandomFactorScale * std::uniform_real_distribution<float>()(random);
    _startPos = GetTransform().Position();
}

void SimpleMover::OnUpdate() {
    Transform& place = GetTransform();
    _curTime += Clock::Delta();
    place.SetLocalScale(Vec3(curve.Evaluate(_runTime > 0 ? _curTime / _runTime : 1)));
    place.SetPosition(place.Position() + place.Rotation() * (forward * speed));
    if (_curTime <= _runTime) return;
    place.SetPosition(_startPos);
    _curTime = 0;
}

}  // namespace Vorn::Experiences
