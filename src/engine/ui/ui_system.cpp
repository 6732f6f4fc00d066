/*
 * Hooks touch routing, layout and painting into the frame and hands each of them the outermost
 * active canvases. The roots are gathered afresh at each step, so a canvas switched off in one is
 * gone from the next.
 */
#include "engine/ui/ui_system.h"

#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_painter.h"
#include "platform/input/input.h"

namespace Mirrorling {

UiSystem::UiSystem() {
    // The render system comes first, since it reads the frame's input.
    AppState<RenderSystem>().onOverlay.Add(this, &UiSystem::Paint);
    Runtime::Current().On(Phase::Input).Add(this, &UiSystem::RouteTouches);
    Runtime::Current().On(Phase::Layout).Add(this, &UiSystem::LayOut);
}

// Defined here because the `unique_ptr` needs the complete `UiPainter` to delete it.
UiSystem::~UiSystem() = default;

void UiSystem::Add(Canvas& canvas) {
    // Dead entries are dropped only here; until then `Roots` skips them.
    std::erase_if(_canvases, [](const Ref<Canvas>& known) { return !known; });
    _canvases.emplace_back(&canvas);
}

std::vector<Canvas*> UiSystem::Roots() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : _canvases) {
        if (!canvas || !canvas->GetObject().IsActiveInHierarchy()) continue;
        // The search starts at the parent, so a canvas can't count as its own container.
        const Transform* parent = canvas->GetTransform().Parent();
        if (!parent || !parent->GetObject().GetComponentInParent<Canvas>()) roots.push_back(canvas);
    }
    return roots;
}

void UiSystem::LayOut() {
    for (Canvas* root : Roots()) root->GetRect().LayOut();
}

void UiSystem::RouteTouches() {
    // A tree for each touch, since handling one may change what the next can hit.
    for (const Touch& touch : AppState<Input>().Touches()) _router.Route(touch, Tree());
}

void UiSystem::Paint(glm::ivec2 targetPixels) {
    if (!_painter) _painter = std::make_unique<UiPainter>();
    _painter->Paint(Tree(), targetPixels);
}

}  // namespace Mirrorling
