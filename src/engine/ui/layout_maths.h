#pragma once

#include <optional>
#include <span>

#include "core/maths.h"

namespace Mirrorling {

/// Where an axis of a rectangle gets its size from.
enum class Sizing {
    Stretch,  // the room that the parent offers
    Fixed,
    Fit,  // the rectangle's content
};

/// One axis of a rectangle as content gives it: distances from the parent's edges, a size, an offset from the middle.
struct AxisRule {
    std::optional<float> low, high, size, offset, pivot;
    float areaLow = 0, areaHigh = 1;  // the part of the parent whose edges count
};

/// One axis of a rectangle: its size is `sizeDelta` plus the distance between its anchors (fractions of the parent),
/// and its pivot lies `position` away from the matching point between the anchors.
struct AxisAnchors {
    float anchorMin = 0, anchorMax = 1, pivot = 0.5f, position = 0, sizeDelta = 0;
    Sizing sizing = Sizing::Stretch;
};

AxisAnchors ResolveAxis(const AxisRule& rule);

struct LineItem {
    float size = 0;
    float grow = 0;  // share of the free room
    bool shrinks = false;
    float start = 0;
};

/// Puts the items one behind the other. Free room goes to those that grow; when none does, `leadingShare` of it lies
/// before the first. Missing room is taken from those that shrink, by their size.
void DistributeLine(std::span<LineItem> items, float room, float spacing, float leadingShare);

/// The upright rectangle around a transformed one.
Rect TransformedBounds(const Mat4& transform, const Rect& rect);
/// The point of the xy plane that `transform` takes to `point`, seen along z. Not finite for a flattened plane.
Vec2 ToPlane(const Mat4& transform, Vec2 point);
Rect Intersection(const Rect& a, const Rect& b);
Rect Expanded(const Rect& rect, Vec2 margin);

}  // namespace Mirrorling
