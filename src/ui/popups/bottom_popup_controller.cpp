/*
 * Runs the sheet's transitions as a chain of coroutines, each awaiting the one before it, and lets
 * a finger move the sheet between them. Showing and hiding end by saving the resting position,
 * from which the next drag is measured. Letting go starts a transition chosen by speed or, after a
 * slow drag, by how low the sheet is. A group alpha of 0 marks the closed state.
 */
#include "ui/popups/bottom_popup_controller.h"

#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "platform/input/input.h"
#include "ui/animation/tes_animator.h"

namespace Mirrorling {

MIRRORLING_REGISTER(BottomPopupController);

void BottomPopupController::Describe(Type<BottomPopupController>& type) {
    using Self = BottomPopupController;
    type.Field("outZone", &Self::outZone).Field("DragZoneSize", &Self::DragZoneSize);
    type.Field("ThresholdHeight", &Self::ThresholdHeight).Field("ThresholdSpeed", &Self::ThresholdSpeed);
    type.Method("Appear", &Self::Appear).Method("Hide", &Self::Hide).Method("Close", &Self::Close);
    type.Method("HideOrClose", &Self::HideOrClose).Method("SetHideOnSwipe", &Self::SetHideOnSwipe);
}

void BottomPopupController::OnStart() {
    outZone->onClick.Add(this, &BottomPopupController::Close);
    Runtime::Current().On(Phase::Input).Add(this, &BottomPopupController::CloseOnBackKey);
}

void BottomPopupController::CloseOnBackKey() {
    // Taken before the components update, so that the screen below stays.
    if (outZone && outZone->IsActiveAndEnabled() && AppState<Input>().TakePress(Key::Back)) Close();
}

UiGroup& BottomPopupController::Group() const {
    return *GetComponent<UiGroup>();
}

// A drag zone of 30 and content of 370 make the sheet 400 high; with its pivot on the bottom edge,
// a closed one then goes to an anchored y of -400.
void BottomPopupController::SetHeight(float height) {
    UiRect& rect = GetRect();
    rect.SetHeight(DragZoneSize + height);
    // A closed sheet grows downwards, so that it rises from the screen's edge whatever its height.
    if (Group().Alpha() == 0) rect.SetAnchoredPosition({rect.AnchoredPosition().x, -rect.LocalRect().Max().y});
}

void BottomPopupController::ChangePivot(float x, float y) {
    UiRect& rect = GetRect();
    // At a height of 400, moving the pivot from y 0 to 1 shifts the position by 400, which keeps
    // the rectangle in place.
    const Vec2 shift = (Vec2(x, y) - rect.Pivot()) * rect.Size();
    const Vec3 position = GetTransform().LocalPosition();
    rect.SetPivot({x, y});
    GetTransform().SetLocalPosition(position + Vec3(shift, 0));
}

void BottomPopupController::SavePosition(bool hidden) {
    _savedPosition = GetTransform().Position();
    _popupHidden = hidden;
}

Task<> BottomPopupController::Enqueue(Rest rest) {
    // Later drag events of the same touch now return early instead of working against the
    // animation.
    _dragging = false;
    _transition = MoveTo(rest, IsMoving() ? _transition : Task<>());
    return _transition;
}

Routine<> BottomPopupController::MoveTo(Rest rest, Task<> previous) {
    const Ref<TesAnimator> animator = GetComponent<TesAnimator>();
    const char* animation = rest == Rest::Shown ? AnimAppear : (rest == Rest::Hidden ? AnimHide : AnimClose);
    co_await previous;
    co_await animator->Wait();

    if (rest == Rest::Shown) Group().SetAlpha(1);
    outZone->GetObject().SetActive(rest == Rest::Shown);
    const Vec2 pivot = GetRect().Pivot();
    ChangePivot(pivot.x, rest == Rest::Shown ? 0 : 1);
    animator->Play(animation);
    co_await animator->Wait();

    // The usual pivot has to be back before the position is saved, since drags place the sheet by
    // it.
    ChangePivot(pivot.x, pivot.y);
    if (rest == Rest::Closed) {
        Group().SetAlpha(0);
    } else {
        SavePosition(rest == Rest::Hidden);
    }
    OnAnimationDone(animation);
}

bool BottomPopupController::AcceptsDrag(const PointerEvent& event) {
    return !IsMoving() && GetRect().WorldRect().Contains(event.pressPosition);
}

void BottomPopupController::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _deltaMove = _speed = 0;
}

void BottomPopupController::OnDrag(const PointerEvent& event) {
    if (!_dragging) return;
    const float down = event.pressPosition.y - event.position.y;
    // The way between the last two drag events, positive downwards.
    _speed = down - std::exchange(_deltaMove, down);
    const float highest = _popupHidden ? 0 : _savedPosition.y;
    GetTransform().SetPosition({_savedPosition.x, std::min(_savedPosition.y - down, highest), _savedPosition.z});
}

void BottomPopupController::OnEndDrag(const PointerEvent&) {
    if (!_dragging) return;
    // With a height of 400 and a ThresholdHeight of 0.25, a slowly dragged sheet that was shown is
    // dismissed when more than 100 below y 0, and one that was hidden reappears unless it is more
    // than 300 below.
    const float threshold = GetRect().Height() * (_popupHidden ? 1 - ThresholdHeight : ThresholdHeight);
    const bool dismissed = std::abs(_speed) > ThresholdSpeed ? _speed > 0 : -GetTransform().Position().y > threshold;
    dismissed ? HideOrClose() : Appear();
}

}  // namespace Mirrorling
