#pragma once

#include <map>
#include <vector>

#include "core/ref.h"
#include "engine/ui/pointer.h"

namespace Mirrorling {

class SceneObject;
class UiTree;
struct Touch;

/// Turns touches into the events of pointer.h. Each finger is followed by itself; an object is dragged by one at a
/// time.
class PointerRouter {
public:
    void Route(const Touch& touch, const UiTree& tree);

private:
    using Objects = std::vector<Ref<SceneObject>>;

    struct Finger {
        PointerEvent event;
        Ref<SceneObject> landedOn, pressed, dragged;
        Objects hovered;
        bool leftItsSpot = false;
    };

    void Press(Finger& finger, SceneObject* under);
    void Move(Finger& finger, Vec2 position);
    void BeginDrag(Finger& finger);
    void Lift(Finger& finger, SceneObject* under);
    void Hover(Finger& finger, SceneObject* under);
    bool IsHovered(const SceneObject* object) const;
    bool IsDragged(const SceneObject* object) const;

    std::map<int, Finger> _fingers;
};

}  // namespace Mirrorling
