/*
 * Separates steering from movement. In a late update one finger sets a yaw and two fingers set a
 * height or a distance, all as targets; `Ease` then brings the current values closer and builds
 * the camera's pose from them. Fingers count only while `_isInZone`, which the touch zone's
 * callback sets, whereas `TargetMoveY` works regardless of it.
 */
#include "avatars/views/orbit_controller.h"

#include "core/app_run.h"
#include "core/clock.h"
#include "core/log.h"
#include "engine/render/camera.h"
#include "platform/input/input.h"

namespace Vorn::OrbitView {
namespace {

constexpr float kDragPerPixel = 0.06f;
constexpr float kPinchPerPixel = 0.01f;
/// Two fingers shift the height when they move further than this in a frame, and differ by less.
constexpr float kShiftPixels = 5;

}  // namespace

MIRRORLING_REGISTER(OrbitController);
MIRRORLING_REGISTER(TouchRectZone);

void OrbitController::Describe(Type<OrbitController>& type) {
    using Self = OrbitController;
    type.Field("targetPosition", &Self::targetPosition);
    type.Field("targetYMinLimit", &Self::targetYMinLimit).Field("targetYMaxLimit", &Self::targetYMaxLimit);
    type.Field("startDistance", &Self::startDistance);
    type.Field("xSpeed", &Self::xSpeed).Field("ySpeed", &Self::ySpeed).Field("zoomSpeed", &Self::zoomSpeed);
    type.Field("falloffSpeed", &Self::falloffSpeed);
    type.Field("yMinLimit", &Self::yMinLimit).Field("yMaxLimit", &Self::yMaxLimit);
    type.Field("distanceMin", &Self::distanceMin).Field("distanceMax", &Self::distanceMax);
    type.Field("distanceControlTargetHeight", &Self::distanceControlTargetHeight);
    type.Field("distanceToTargetHeightCurve", &Self::distanceToTargetHeightCurve);
    type.Field("_touchRect", &Self::_touchRect);
    type.Method("TargetMoveY", &Self::TargetMoveY);
}

void OrbitController::OnStart() {
    if (!GetComponent<Camera>()) {
        Log::Error("Can't find camera");
        return SetEnabled(false);
    }
    // Takes the yaw the camera was placed with, so that it doesn't swing round on opening.
    TurnTo(GetTransform().EulerAngles().y);
    _y = targetPosition.y;
    _currentDistance = glm::distance(GetTransform().Position(), targetPosition);
    _targetTargetPosition = targetPosition;
    // The clamp applies here too: with the default values a start distance of 5 becomes 3.5. The
    // camera glides there from its placed distance.
    ZoomTo(startDistance);
    if (distanceControlTargetHeight) {
        // Maps the placed distance to 0 at `distanceMin` and 1 at `distanceMax`, which must
        // differ. With the defaults, 2.25 gives 1.25 / 2.5 = 0.5.
        const float remoteness = (_currentDistance - distanceMin) / (distanceMax - distanceMin);
        _targetTargetPosition.y = distanceToTargetHeightCurve.Evaluate(remoteness);
    }
    _touchRect->OnZoneEnter.Add(this, [this](bool inside) { _isInZone = inside; });
}

void OrbitController::TargetMoveY(float y) {
    _targetTargetPosition.y = glm::clamp(y, targetYMinLimit, targetYMaxLimit);
}

void OrbitController::OnLateUpdate() {
    const std::vector<Touch>& touches = AppState<Input>().Touches();
    // The touch delta already covers one frame, so no frame time is multiplied in. At the default
    // speed 10 pixels add 10 * 120 * 0.06 = 72 to the yaw.
    if (_isInZone && touches.size() == 1) TurnTo(_x + touches[0].delta.x * xSpeed * kDragPerPixel);
    if (_isInZone && touches.size() == 2) ShiftOrZoom(touches[0], touches[1]);
    // Runs without touches as well, so a movement goes on to its target after the fingers lift.
    Ease();
}

void OrbitController::TurnTo(float yaw) {
    _x = yaw;
    _rotation = FromEuler({GetTransform().EulerAngles().x, yaw, 0});
}

void OrbitController::ShiftOrZoom(const Touch& first, const Touch& second) {
    // Deltas of 8 and 6 count as a shift; 8 and -8 differ by 16 and fall through to the zoom.
    if (std::abs(first.delta.y) > kShiftPixels && std::abs(first.delta.y - second.delta.y) < kShiftPixels) {
        _y = glm::clamp(_y - first.delta.y * ySpeed * kDragPerPixel, yMinLimit, yMaxLimit);
        _targetTargetPosition.y = _y;
        return;
    }
    // Subtracting the deltas gives the fingers' previous positions, so the spread is positive when
    // they move apart.
    const float spread = glm::distance(first.position, second.position) -
                         glm::distance(first.position - first.delta, second.position - second.delta);
    // The exponential keeps the factor positive and makes equal opposite spreads cancel out. At
    // the default speed, 50 pixels apart give exp(-0.4), about 0.67, so a distance of 3 becomes
    // about 2.
    ZoomTo(_currentDistance * std::exp(-zoomSpeed * spread * kPinchPerPixel));
}

void OrbitController::ZoomTo(float distance) {
    _targetDistance = glm::clamp(distance, distanceMin, distanceMax);
}

void OrbitController::Ease() {
    // Capped at 1, so a long frame lands on the target and not beyond it. At 60 frames a second
    // the default speed covers about 0.083 of the way per frame.
    const float t = Clamp01(falloffSpeed * Clock::Delta());
    targetPosition = Lerp(targetPosition, _targetTargetPosition, t);
    _currentDistance = Lerp(_currentDistance, _targetDistance, t);

    const Quat from = GetTransform().Rotation();
    // A quaternion and its negative are the same rotation; picking the sign nearer to `from` takes
    // the shorter way round. Blending changes the length, hence the normalizing.
    const Quat rotation = glm::normalize(Lerp(from, glm::dot(from, _rotation) < 0 ? -_rotation : _rotation, t));
    GetTransform().SetRotation(rotation);
    // Uses the eased rotation, so the camera faces the point at `_currentDistance` throughout the
    // movement.
    GetTransform().SetPosition(targetPosition - rotation * kForward * _currentDistance);
}

}  // namespace Vorn::OrbitView
