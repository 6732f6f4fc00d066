#pragma once

#include <memory>

#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_tree.h"

namespace Mirrorling {

class UiPainter;

/// Routes touches to the canvases, lays them out and draws them. The first canvas makes it with `AppState`.
class UiSystem final : public Owner {
public:
    UiSystem();
    ~UiSystem() override;

    void Add(Canvas& canvas);

    /// What can be seen now.
    UiTree Tree() const { return UiTree(Roots()); }
    void LayOut();

private:
    /// The active canvases that lie in no other, oldest first.
    std::vector<Canvas*> Roots() const;
    void RouteTouches();
    void Paint(glm::ivec2 targetPixels);

    std::vector<Ref<Canvas>> _canvases;
    PointerRouter _router;
    std::unique_ptr<UiPainter> _painter;
};

}  // namespace Mirrorling
