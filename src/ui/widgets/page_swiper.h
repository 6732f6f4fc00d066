#pragma once

#include "core/task.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_component.h"

namespace Mirrorling {

/// Swipes a panel whose pages lie one screen width apart, and marks the current page in a row of dots.
class PageSwiper final : public UiComponent, public DragHandler {
public:
    static void Describe(Type<PageSwiper>& type);

    /// From 1.
    int CurrentPage() const { return currentPage; }

    /// On the last page, moves the dots to their second place.
    void LinkDots();
    /// On the page before the last, moves them back.
    void UnlinkDots();
    void SetDotsParent(UiRect* parent);

    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnStart() override;
    Routine<> MoveToPage();
    void UpdateDots();

    float percentThreshold = 0.07f;  // of the screen's width
    float easing = 0.3f;             // seconds
    int totalPages = 1;
    int currentPage = 1;
    Ref<UiRect> _dotsTransform;
    std::vector<Ref<UiRect>> _dots;
    Color _grey;
    Ref<UiRect> _secDotsPlace, _rootTransform;
    Vec3 panelLocation;
};

}  // namespace Mirrorling
