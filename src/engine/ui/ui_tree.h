#pragma once

#include <span>
#include <vector>

#include "core/ref.h"
#include "engine/ui/ui_state.h"

namespace Mirrorling {

class Canvas;
class SceneObject;

struct UiNode {
    SceneObject* object = nullptr;
    UiState state;
};

/// The UI objects that can be seen at one moment, from back to front. Good until the end of the frame.
class UiTree {
public:
    explicit UiTree(std::span<Canvas* const> roots);

    const std::vector<UiNode>& Nodes() const { return _nodes; }
    /// Null when the object is hidden.
    const UiNode* Find(const SceneObject& object) const;
    /// The frontmost node that takes a touch at this point, or null.
    const UiNode* Hit(Vec2 point) const;

private:
    void Collect(SceneObject& object, UiState state);

    std::vector<UiNode> _nodes;
};

}  // namespace Mirrorling
