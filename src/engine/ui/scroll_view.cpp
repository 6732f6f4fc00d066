/*
 * Feeds vertical drags into the motion and, on update, passes it the current overflow before
 * advancing it, so that the content is placed against this frame's length.
 */
#include "engine/ui/scroll_view.h"

#include "core/clock.h"

namespace Mirrorling {

MIRRORLING_REGISTER(ScrollView);

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Field("content", &ScrollView::content).Method("ScrollToTop", &ScrollView::ScrollToTop);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    _motion.Drag(event.delta.y, Clock::Delta());
}

void ScrollView::OnUpdate() {
    _motion.SetLength(Overflow());
    _motion.Advance(Clock::Delta());
    content->SetAnchoredPosition({content->AnchoredPosition().x, _motion.Position()});
}

}  // namespace Mirrorling
