/*
 * Turns one axis of a layout rule into anchors, shares out the room along a line of items, and
 * does rectangle arithmetic. Nothing is kept between calls. DistributeLine changes the items it is
 * given, while the other functions answer with a new value.
 */
#include "engine/ui/layout_maths.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

namespace Mirrorling {

AxisAnchors ResolveAxis(const AxisRule& rule) {
    const float low = rule.low.value_or(0);
    const float high = rule.high.value_or(0);
    const bool stretches = !rule.size && !rule.offset && rule.low.has_value() == rule.high.has_value();
    if (stretches) {
        const float pivot = rule.pivot.value_or(0.5f);
        // With low 10, high 30 and pivot 0.5 the position is -10 and the size delta -40: in a
        // parent of 100 that spans 10 to 70.
        return {rule.areaLow, rule.areaHigh, pivot, std::lerp(low, -high, pivot), -low - high, Sizing::Stretch};
    }

    // A fitted rectangle keeps its pivot on the pinned edge, so that it grows away from it.
    const float side = rule.low ? 0 : (rule.high ? 1 : 0.5f);
    const float anchor = std::lerp(rule.areaLow, rule.areaHigh, side);
    const float pivot = rule.pivot.value_or(rule.size ? 0.5f : side);
    const float size = rule.size.value_or(0);
    // The last term leads from the pinned edge to the pivot: high 20, size 100 and pivot 0.5 give
    // -20 - 50 = -70.
    const float position = (rule.low ? low : -high) + rule.offset.value_or(0) + (pivot - side) * size;
    return {anchor, anchor, pivot, position, size, rule.size ? Sizing::Fixed : Sizing::Fit};
}

void DistributeLine(std::span<LineItem> items, float room, float spacing, float leadingShare) {
    // One spacing is added up front because the loop takes one per item, though n items have n - 1
    // gaps.
    float free = room + spacing;
    float totalGrow = 0, shrinkable = 0;
    for (const LineItem& item : items) {
        free -= item.size + spacing;
        totalGrow += item.grow;
        if (item.shrinks) shrinkable += item.size;
    }
    const float grown = totalGrow > 0 ? std::max(0.0f, free) : 0;
    const float shrunk = std::clamp(-free, 0.0f, shrinkable);
    float next = std::max(0.0f, free - grown) * leadingShare;
    for (LineItem& item : items) {
        // A positive `shrunk` implies a positive `shrinkable`, so this never divides by zero. With
        // 30 missing, sizes 40 and 20 lose 20 and 10.
        if (shrunk > 0 && item.shrinks) item.size -= shrunk * item.size / shrinkable;
        if (grown > 0) item.size += grown * item.grow / totalGrow;
        item.start = next;
        next += item.size + spacing;
    }
}

Rect TransformedBounds(const Mat4& transform, const Rect& rect) {
    // Absolute values let both turned sides add up: 4 by 2 after a quarter turn becomes 2 by 4.
    const Vec2 size = glm::abs(Vec2(transform[0]) * rect.width) + glm::abs(Vec2(transform[1]) * rect.height);
    const Vec2 corner = Vec2(transform * Vec4(rect.Center(), 0, 1)) - size / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

Vec2 ToPlane(const Mat4& transform, Vec2 point) {
    return glm::inverse(glm::mat2(transform)) * (point - Vec2(transform[3]));
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 corner = glm::max(a.Min(), b.Min());
    const Vec2 size = glm::max(glm::min(a.Max(), b.Max()) - corner, 0.0f);
    return {corner.x, corner.y, size.x, size.y};
}

Rect Expanded(const Rect& rect, Vec2 margin) {
    return {rect.x - margin.x, rect.y - margin.y, rect.width + 2 * margin.x, rect.height + 2 * margin.y};
}

}  // namespace Mirrorling
