/*
 * Switches AR placement between two states. While placing, the avatar's layer is hidden from the
 * camera, and updates cast rays from the screen centre to move the cursor over the floor. The
 * place button publishes position, look-at point and scale through the pool events and shows the
 * layer again; the reposition button returns to placing. A second component turns a two-finger
 * pinch into new values on the scale event.
 */
#include "avatars/views/ar_cursor.h"

#include "avatars/views/light_estimation.h"
#include "core/app_run.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "platform/input/input.h"

namespace Vorn::ARView {
namespace {

constexpr int kDefaultLayer = 0;  // the avatar's
constexpr float kScalePerMetre = 0.3f;
// Guards the division in the pinch against fingers that start on one spot, and against a pinch
// whose start was not seen, when `initialDistance` is still 0.
constexpr float kSmallestPinch = 1e-5f;

}  // namespace

MIRRORLING_REGISTER(ARCursor);
MIRRORLING_REGISTER(ScaleObjectByTouches);

void ARCursor::Describe(Type<ARCursor>& type) {
    using Self = ARCursor;
    type.Field("_cursorChildObject", &Self::_cursorChildObject).Field("_arRaycastManager", &Self::_arRaycastManager);
    type.Field("_arCamera", &Self::_arCamera).Field("_transformEvents", &Self::_transformEvents);
    type.Field("_positionEvent", &Self::_positionEvent).Field("_rotationEvent", &Self::_rotationEvent);
    type.Field("_lookAtEvent", &Self::_lookAtEvent).Field("_scaleEvent", &Self::_scaleEvent);
    type.Field("_repositionButton", &Self::_repositionButton).Field("_placeButton", &Self::_placeButton);
    type.Field("_scaleController", &Self::_scaleController).Field("_lightEstimation", &Self::_lightEstimation);
    type.Field("_cursorHint", &Self::_cursorHint);
}

void ARCursor::OnStart() {
    _buttonObj = &_repositionButton->GetObject();
    _repositionButton->onClick.Add(this, &ARCursor::RepositionStart);
    // Has to follow the assignment of `_buttonObj`, which `RepositionLogicToggle` uses.
    RepositionStart();
}

void ARCursor::OnUpdate() {
    if (_useCursor) UpdateCursor();
}

void ARCursor::RepositionStart() {
    // `RepositionSet` undoes this line and the next. The reposition button is inactive in between,
    // so its clicks don't add the layer or the handler twice.
    _arCamera->hiddenLayers.push_back(kDefaultLayer);
    _placeButton->onClick.Add(this, &ARCursor::PositionToCursor);
    RepositionLogicToggle(true);
}

void ARCursor::RepositionLogicToggle(bool on) {
    _useCursor = on;
    _buttonObj->SetActive(!on);
    _cursorChildObject->SetActive(on);
    _scaleController->SetActive(!on);
}

void ARCursor::UpdateCursor() {
    const Vec2 centre = Vec2(_arCamera->PixelSize()) * 0.5f;
    std::vector<ArHit> hits;
    _arRaycastManager->Raycast(centre, hits, PlaneExtent::WithinPolygon);
    _arRaycastManager->Raycast(centre, hits, PlaneExtent::WithinBounds);

    // Takes the first hit on an upward-facing plane and passes over hits on planes of other
    // alignments.
    const auto floor = std::ranges::find(hits, PlaneAlignment::HorizontalUp, &ArHit::alignment);
    CursorActivate(floor != hits.end());
    // Without a floor, `floor` is the end iterator and must not be read; the cursor keeps its last
    // pose while hidden.
    if (!_cursorTrack) return;
    GetTransform().SetPosition(floor->pose.position);
    GetTransform().SetRotation(floor->pose.rotation);
    // Comes after the position, because `ScaleAtCursor` measures from the cursor's own transform
    // to the camera. At 2 metres the scale is 0.3 * 2 = 0.6 on each axis.
    GetTransform().SetLocalScale(ScaleAtCursor());
}

void ARCursor::CursorActivate(bool on) {
    _cursorTrack = on;
    _cursorChildObject->SetActive(on);
    _cursorHint->SetActive(!on);
}

Vec3 ARCursor::ScaleAtCursor() const {
    return Vec3(kScalePerMetre * glm::distance(_arCamera->GetTransform().Position(), GetTransform().Position()));
}

void ARCursor::PositionToCursor() {
    // A tap without a floor is dropped, but the handler stays attached, so a later tap can still
    // place the avatar.
    if (!_cursorTrack) return;
    _lightEstimation->UpdateLight();
    RepositionSet(ScaleAtCursor());
}

void ARCursor::RepositionSet(Vec3 scale) {
    std::erase(_arCamera->hiddenLayers, kDefaultLayer);
    _positionEvent->Invoke(GetTransform().Position());
    // Sends a point to face, not a direction: where the camera is at the moment of the tap.
    _lookAtEvent->Invoke(_arCamera->GetTransform().Position());
    _scaleEvent->Invoke(scale);
    _placeButton->onClick.Clear();
    RepositionLogicToggle(false);
}

// Runs when the cursor is destroyed and leaves unit scale, the origin and a forward look-at point
// as the last values published here, in place of the AR placement.
void ARCursor::OnPrevValues() {
    _scaleEvent->Invoke(Vec3(1));
    _positionEvent->Invoke(Vec3(0));
    _lookAtEvent->Invoke(kForward);
}

void ScaleObjectByTouches::Describe(Type<ScaleObjectByTouches>& type) {
    type.Field("scale", &ScaleObjectByTouches::scale);
}

void ScaleObjectByTouches::OnUpdate() {
    const std::vector<Touch>& touches = AppState<Input>().Touches();
    if (touches.size() != 2 || touches[0].IsOver() || touches[1].IsOver()) return;

    const float distance = glm::distance(touches[0].position, touches[1].position);
    // A new finger resets the baseline. Later frames compare with that start and not with the
    // frame before, so rounding doesn't build up during a pinch.
    if (touches[0].phase == TouchPhase::Began || touches[1].phase == TouchPhase::Began) {
        initialDistance = distance;
        initialScale = scale->Last();
    } else if (initialDistance > kSmallestPinch) {
        // With an initial scale of 0.6, fingers that go from 200 to 300 apart give 0.6 * 1.5 =
        // 0.9.
        scale->Invoke(initialScale * (distance / initialDistance));
    }
}

}  // namespace Vorn::ARView
