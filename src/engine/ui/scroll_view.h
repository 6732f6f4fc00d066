#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/scroll_motion.h"
#include "engine/ui/ui_component.h"

namespace Mirrorling {

/// Scrolls a child, pinned to the top, up and down while that is higher than the view. A `Mask` cuts off the rest.
class ScrollView final : public UiComponent, public DragHandler {
public:
    static void Describe(Type<ScrollView>& type);

    void ScrollToTop() { _motion.Place(0); }

    bool AcceptsDrag(const PointerEvent& event) override { return Overflow() > 0 && !IsMostlyHorizontal(event); }
    void OnBeginDrag(const PointerEvent&) override { _motion.Grab(); }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { _motion.Release(); }
    float ContentHeight(float width) override { return content->PreferredHeight(width); }

private:
    void OnUpdate() override;
    void OnDisable() override { _motion.Release(); }
    float Overflow() const { return std::max(0.0f, content->Height() - GetRect().Height()); }

    Ref<UiRect> content;
    ScrollMotion _motion;
};

}  // namespace Mirrorling
