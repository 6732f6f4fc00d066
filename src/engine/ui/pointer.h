#pragma once

#include "core/maths.h"

/// A component hears a finger by implementing these interfaces. Its object then takes touches in its whole rectangle,
/// and also those that land on the objects below it and that none of them wants.
namespace Mirrorling {

/// Positions are UI units from the bottom left of the screen.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the last event of this drag
};

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Comes wherever the finger is lifted, and when another object takes it over for a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Follows `OnPointerUp` when the finger was lifted over the object and dragged nothing.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    /// Asked once the finger has moved a little. A refused drag is offered further up.
    virtual bool AcceptsDrag(const PointerEvent&) { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    /// Comes in each frame in which the finger moved.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class HoverHandler {
public:
    /// The first finger has come onto the object or one below it.
    virtual void OnPointerEnter(const PointerEvent&) {}
    /// The last finger has left or was lifted.
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

inline bool IsMostlyHorizontal(const PointerEvent& event) {
    const Vec2 way = glm::abs(event.position - event.pressPosition);
    return way.x >= way.y;
}

}  // namespace Mirrorling
