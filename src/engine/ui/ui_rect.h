#pragma once

#include <array>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_maths.h"

namespace Mirrorling {

/// The rectangle of a UI object, anchored in its parent's. The object's transform sits at the pivot; moving the
/// transform moves the rectangle, and the other way round. docs/ui.md tells how content places one.
class UiRect final : public SceneComponent {
public:
    static constexpr int kX = 0, kY = 1;

    static void Describe(Type<UiRect>& type);

    /// The object's rectangle. An object without one gets one that fills its parent.
    static UiRect& Of(SceneObject& object);

    /// Null at the top of a canvas, whose parent is the screen.
    UiRect* ParentRect() const;

    /// From the anchors to the pivot, y up.
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the distance between the anchors.
    Vec2 SizeDelta();
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Pivot();
    /// Keeps the anchored position, so the rectangle shifts.
    void SetPivot(Vec2 pivot);
    /// As fractions of the parent. Keeps the anchored position and the size delta.
    void SetAnchors(Vec2 min, Vec2 max);

    Vec2 Size();
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    void SetWidth(float width) { SetLength(kX, width); }
    void SetHeight(float height) { SetLength(kY, height); }

    /// Relative to the pivot.
    Rect LocalRect();
    /// The upright rectangle around this one on the screen, in UI units.
    Rect WorldRect();
    /// From UI units on the screen to the frame of `LocalRect`.
    Vec2 ToLocal(Vec2 point);

    /// Fits, places and arranges this rectangle and all below it. Every frame does so before it draws.
    void LayOut();

    // For layouts.
    Sizing SizingOf(int axis) { return Axis(axis).sizing; }
    float Grow() const { return grow; }
    bool IsFloating() const { return floating; }
    /// The fixed size, or that of the content.
    float PreferredWidth();
    float PreferredHeight(float width);
    /// Takes the place that the parent's layout gives it; `offset` leads right and down from the top left corner.
    void Occupy(Vec2 offset, Vec2 size);

private:
    void OnCreate() override { Sync(); }

    AxisAnchors& Axis(int axis);
    Vec2 Gather(float AxisAnchors::* member) { return {Axis(kX).*member, Axis(kY).*member}; }
    void Scatter(float AxisAnchors::* member, Vec2 values);
    void SetLength(int axis, float length);
    Rect ParentArea() const;
    Vec2 AnchorPoint();
    void TakeOverTransformMove();
    void PlaceTransform();
    void Sync();
    void FitToContent();

    std::optional<float> left, right, top, bottom, width, height, x, y;
    std::optional<Vec2> pivot;
    Vec4 area{0, 0, 1, 1};
    float minWidth = 0, minHeight = 0;
    float maxWidth = INFINITY, maxHeight = INFINITY;
    float grow = 0;
    bool floating = false;

    std::optional<std::array<AxisAnchors, 2>> _axes;  // resolved from the fields above on first use
    std::optional<Vec2> _placedAt;                    // the local position written last
};

}  // namespace Mirrorling
