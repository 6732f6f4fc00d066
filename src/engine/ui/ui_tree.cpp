/*
 * Flattens the objects below the root canvases into one list in drawing order, each with the
 * transform, clip, alpha and touch flags left by its ancestors and its own components. `Collect`
 * walks depth first, parents before children, and the constructor then groups the nodes by sort
 * order. `Hit` reads the list backwards, so what is drawn last is asked first.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <set>

#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace Mirrorling {
namespace {

constexpr float kFaintestAlpha = 0.004f;

bool HearsFingers(SceneComponent* component) {
    return component->IsEnabled() && (dynamic_cast<PressHandler*>(component) || dynamic_cast<DragHandler*>(component) ||
                                      dynamic_cast<HoverHandler*>(component));
}

bool TakesTouchAt(const UiNode& node, Vec2 point) {
    if (!node.state.takesTouches || !node.state.clip.area.Contains(point)) return false;
    const Vec2 local = ToPlane(node.state.localToUi, point);
    // The rectangle counts only if an enabled component handles pointers. A part's touch area
    // counts by itself, even beyond the rectangle.
    bool takes = UiRect::Of(*node.object).LocalRect().Contains(local) &&
                 std::ranges::any_of(node.object->Components(), HearsFingers);
    ForEachUiComponent(*node.object, [&](UiComponent& part) { takes |= part.TouchArea().Contains(local); });
    return takes;
}

}  // namespace

UiTree::UiTree(std::span<Canvas* const> roots) {
    for (Canvas* root : roots) {
        const Transform* parent = root->GetTransform().Parent();
        // Only the parent's matrix, as `Collect` multiplies in the root's own.
        const Mat4 base = parent ? parent->LocalToWorld() : Mat4(1);
        Collect(root->GetObject(), {base, base});
    }

    // The set is in ascending order, and each pass keeps the tree's order: nodes A, B, C with
    // orders 0, 5, 0 become A, C, B.
    std::set<int> orders;
    for (const UiNode& node : _nodes) orders.insert(node.state.sortOrder);
    if (orders.size() <= 1) return;
    std::vector<UiNode> sorted;
    sorted.reserve(_nodes.size());
    for (const int order : orders) {
        std::ranges::copy_if(_nodes, std::back_inserter(sorted),
                             [order](const UiNode& node) { return node.state.sortOrder == order; });
    }
    _nodes = std::move(sorted);
}

// The state is passed by value, so what one child adds doesn't reach its siblings.
void UiTree::Collect(SceneObject& object, UiState state) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return;

    const Transform& transform = object.GetTransform();
    const Mat4 local = ComposeMatrix(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    state.localToUi *= local;
    state.drawnToUi *= local;
    ForEachUiComponent(object, [&](UiComponent& part) { part.Affect(state); });
    // Leaving before the push hides everything below too, and takes it out of reach of touches.
    if (state.alpha < kFaintestAlpha) return;

    _nodes.push_back({&object, state});
    // Runs after the push, so these changes reach the children but not the object's own node.
    ForEachUiComponent(object, [&](UiComponent& part) { part.AffectChildren(state); });
    ForEachActiveChild(object, [&](UiRect& child) { Collect(child.GetObject(), state); });
}

// The result points into this tree's list and must not outlive the tree.
const UiNode* UiTree::Find(const SceneObject& object) const {
    const auto found = std::ranges::find(_nodes, &object, &UiNode::object);
    return found != _nodes.end() ? &*found : nullptr;
}

const UiNode* UiTree::Hit(Vec2 point) const {
    const auto found =
        std::find_if(_nodes.rbegin(), _nodes.rend(), [point](const UiNode& node) { return TakesTouchAt(node, point); });
    return found != _nodes.rend() ? &*found : nullptr;
}

}  // namespace Mirrorling
