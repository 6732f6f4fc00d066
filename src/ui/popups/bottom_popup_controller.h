#pragma once

#include "core/task.h"
#include "engine/ui/button.h"

namespace Mirrorling {

class UiGroup;

/// Moves a sheet between its resting places: shown, hidden and closed. It needs a `TesAnimator` with the three groups
/// and a `UiGroup` on its object, whose pivot lies on its bottom edge. Transitions run one after the other.
class BottomPopupController final : public UiComponent, public DragHandler {
public:
    static constexpr const char* AnimAppear = "Appear";
    static constexpr const char* AnimHide = "Hide";
    static constexpr const char* AnimClose = "Close";

    static void Describe(Type<BottomPopupController>& type);

    Task<> Appear() { return Enqueue(Rest::Shown); }
    /// Leaves the sheet visible where the animation ends, from where it can be dragged back.
    Task<> Hide() { return Enqueue(Rest::Hidden); }
    Task<> Close() { return Enqueue(Rest::Closed); }
    Task<> HideOrClose() { return _hideOnSwipe ? Hide() : Close(); }

    /// Of the content, without the drag zone.
    void SetHeight(float height);
    void SetHideOnSwipe(bool hide) { _hideOnSwipe = hide; }
    /// Doesn't move the sheet.
    void ChangePivot(float x, float y);
    void SavePosition(bool hidden);

    bool AcceptsDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override;

    /// With the id of the animation.
    CallbackList<std::string> OnAnimationDone;

private:
    enum class Rest { Shown, Hidden, Closed };

    void OnStart() override;
    void CloseOnBackKey();

    UiGroup& Group() const;
    bool IsMoving() const { return _transition && !_transition.IsDone(); }
    Task<> Enqueue(Rest rest);
    Routine<> MoveTo(Rest rest, Task<> previous);

    Ref<Button> outZone;
    float DragZoneSize = 30;
    float ThresholdHeight = 0.5f;  // of the sheet's height
    float ThresholdSpeed = 6;      // units a frame

    Task<> _transition;
    Vec3 _savedPosition;
    bool _popupHidden = false;
    bool _hideOnSwipe = false;
    bool _dragging = false;
    float _deltaMove = 0, _speed = 0;
};

}  // namespace Mirrorling
