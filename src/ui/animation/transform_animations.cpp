/*
 * Defines the animations that move and turn a transform. Each kind only names a getter and a
 * setter; PropertyAnimation reads the first target through the one and writes the blended value to
 * all targets through the other. Single axes go through the two helper templates.
 */
#include "engine/scene/transform.h"
#include "ui/animation/value_animation.h"

namespace Tessaro::Animations {
namespace {

template <int Axis>
float Coordinate(const Transform& transform) {
    return transform.Position()[Axis];
}

// Reads the position afresh on each write, so the other two axes keep what they have: 5 on axis 1
// turns (1, 2, 3) into (1, 5, 3). Animations of different axes can therefore share a target.
template <int Axis>
void SetCoordinate(Transform& transform, float value) {
    Vec3 position = transform.Position();
    position[Axis] = value;
    transform.SetPosition(position);
}

class Position final : public PropertyAnimation<Transform, &Transform::Position, &Transform::SetPosition> {};
class LocalPosition final
    : public PropertyAnimation<Transform, &Transform::LocalPosition, &Transform::SetLocalPosition> {};
class PositionX final : public PropertyAnimation<Transform, &Coordinate<0>, &SetCoordinate<0>> {};
class PositionY final : public PropertyAnimation<Transform, &Coordinate<1>, &SetCoordinate<1>> {};
class PositionZ final : public PropertyAnimation<Transform, &Coordinate<2>, &SetCoordinate<2>> {};
class Rotation final : public PropertyAnimation<Transform, &Transform::Rotation, &Transform::SetRotation> {};
class LocalRotation final
    : public PropertyAnimation<Transform, &Transform::LocalRotation, &Transform::SetLocalRotation> {};

MIRRORLING_REGISTER(Position);
MIRRORLING_REGISTER(LocalPosition);
MIRRORLING_REGISTER(PositionX);
MIRRORLING_REGISTER(PositionY);
MIRRORLING_REGISTER(PositionZ);
MIRRORLING_REGISTER(Rotation);
MIRRORLING_REGISTER(LocalRotation);

}  // namespace
}  // namespace Tessaro::Animations
