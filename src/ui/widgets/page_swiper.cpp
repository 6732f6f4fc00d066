/*
 * Moves a panel of pages sideways with the finger and slides it to a page when the finger lifts.
 * The panel's resting position and the current page change together, and both dragging and sliding
 * start from them. The dots are restyled when a slide ends, and they change parent around the last
 * page.
 */
#include "ui/widgets/page_swiper.h"

#include "core/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_screen.h"

namespace Mirrorling {
namespace {

constexpr Vec2 kBigDot{24, 24};
constexpr Vec2 kSmallDot{20, 20};

}  // namespace

MIRRORLING_REGISTER(PageSwiper);

void PageSwiper::Describe(Type<PageSwiper>& type) {
    type.Field("percentThreshold", &PageSwiper::percentThreshold).Field("easing", &PageSwiper::easing);
    type.Field("totalPages", &PageSwiper::totalPages).Field("_dotsTransform", &PageSwiper::_dotsTransform);
    type.Field("_dots", &PageSwiper::_dots).Field("_grey", &PageSwiper::_grey);
    type.Field("_secDotsPlace", &PageSwiper::_secDotsPlace).Field("_rootTransform", &PageSwiper::_rootTransform);
    type.Method("LinkDots", &PageSwiper::LinkDots).Method("UnlinkDots", &PageSwiper::UnlinkDots);
    type.Method("SetDotsParent", &PageSwiper::SetDotsParent);
}

void PageSwiper::OnStart() {
    // The layout has to be done before the position is read, as all later page positions build on
    // it.
    GetRect().LayOut();
    panelLocation = GetTransform().Position();
    UpdateDots();
}

void PageSwiper::OnDrag(const PointerEvent& event) {
    const float distance = event.pressPosition.x - event.position.x;
    // Pages count from 1. Pulling beyond the first or the last one doesn't move the panel.
    if ((currentPage == 1 && distance < 0) || (currentPage == totalPages && distance > 0)) return;
    GetTransform().SetPosition(panelLocation - kRight * distance);
}

void PageSwiper::OnEndDrag(const PointerEvent& event) {
    const float width = UiScreen::Size().x;
    const float share = (event.pressPosition.x - event.position.x) / width;
    const int page = currentPage + (share > 0 ? 1 : -1);
    // On a screen 1000 wide, a swipe from x 800 to 500 is a share of 0.3; with a threshold of 0.2,
    // it leads to the next page and moves the resting position by -1000.
    if (std::abs(share) >= percentThreshold && page >= 1 && page <= totalPages) {
        panelLocation.x -= width * (page - currentPage);
        currentPage = page;
        LinkDots();
    }
    // Also runs when the page stays the same, to slide the panel back.
    MoveToPage();
}

Routine<> PageSwiper::MoveToPage() {
    const Vec3 from = GetTransform().Position(), to = panelLocation;
    for (float t = 0; t <= 1;) {
        // An easing of 0.5 and frames of 0.1 advance t by 0.2 each. Smoothstep clamps t at 1, so
        // the last step lands on the target, and an easing of 0 gets there in one step.
        t += easing > 0 ? Clock::Delta() / easing : INFINITY;
        GetTransform().SetPosition(Lerp(from, to, glm::smoothstep(0.0f, 1.0f, t)));
        co_await NextFrame();
    }
    UpdateDots();
    UnlinkDots();
}

void PageSwiper::UpdateDots() {
    for (int page = 1; const Ref<UiRect>& dot : _dots) {
        const bool current = page++ == currentPage;
        dot->SetSizeDelta(current ? kBigDot : kSmallDot);
        dot->GetComponent<Graphic>()->SetColor(current ? Color::White() : _grey);
    }
}

void PageSwiper::LinkDots() {
    // Runs before the slide to the last page, whereas UnlinkDots waits until the slide back has
    // ended.
    if (currentPage == totalPages) SetDotsParent(_secDotsPlace);
}

void PageSwiper::UnlinkDots() {
    if (currentPage == totalPages - 1) SetDotsParent(_rootTransform);
}

void PageSwiper::SetDotsParent(UiRect* parent) {
    if (!_dotsTransform || !parent) return;
    _dotsTransform->GetTransform().SetParent(&parent->GetTransform(), true);
    // Puts the dots at the new parent's origin, whatever position the change of parent left them
    // with.
    _dotsTransform->GetTransform().SetLocalPosition({});
}

}  // namespace Mirrorling
