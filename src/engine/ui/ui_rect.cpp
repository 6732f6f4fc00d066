/*
 * Positions and sizes a rectangle relative to its parent through anchors, pivot, anchored position
 * and size delta. The described fields are resolved into these per axis on first use. The
 * transform holds the resulting place, and _placedAt remembers what was last written there, so a
 * move made directly on the transform can be recognised and turned into an anchored position.
 * LayOut works from the top down: a rectangle settles its size and place before its components
 * arrange the children and these lay themselves out.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/ui_screen.h"

namespace Mirrorling {

MIRRORLING_REGISTER(UiRect);

void UiRect::Describe(Type<UiRect>& type) {
    using Self = UiRect;
    type.Field("left", &Self::left).Field("right", &Self::right).Field("top", &Self::top);
    type.Field("bottom", &Self::bottom).Field("width", &Self::width).Field("height", &Self::height);
    type.Field("x", &Self::x).Field("y", &Self::y).Field("pivot", &Self::pivot).Field("area", &Self::area);
    type.Field("minWidth", &Self::minWidth).Field("minHeight", &Self::minHeight);
    type.Field("maxWidth", &Self::maxWidth).Field("maxHeight", &Self::maxHeight);
    type.Field("grow", &Self::grow).Field("floating", &Self::floating);
    type.Method("SetAnchoredPosition", &Self::SetAnchoredPosition);
    type.Method("SetWidth", &Self::SetWidth).Method("SetHeight", &Self::SetHeight);
}

UiRect& UiRect::Of(SceneObject& object) {
    for (SceneComponent* component : object.Components()) {
        if (&component->GetType() == &TypeOf<UiRect>()) return static_cast<UiRect&>(*component);
    }
    // Adds the missing component, so callers get a rectangle for any object.
    return *object.AddComponent<UiRect>();
}

UiRect* UiRect::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    if (UiRect* rect = parent->GetComponent<UiRect>()) return rect;
    // Below a Canvas a parent without a rectangle is given one. Elsewhere the result is null, and
    // ParentArea falls back to the screen.
    return parent->GetObject().GetComponentInParent<Canvas>() ? &Of(parent->GetObject()) : nullptr;
}

AxisAnchors& UiRect::Axis(int axis) {
    // While _axes is set, the fields are not read again, so later changes have to go through the
    // setters.
    if (!_axes) {
        const auto pivotOn = [this](int index) { return pivot ? std::optional((*pivot)[index]) : std::nullopt; };
        _axes = {ResolveAxis({left, right, width, x, pivotOn(kX), area.x, area.z}),
                 ResolveAxis({bottom, top, height, y, pivotOn(kY), area.y, area.w})};
    }
    return (*_axes)[axis];
}

void UiRect::Scatter(float AxisAnchors::* member, Vec2 values) {
    Axis(kX).*member = values.x;
    Axis(kY).*member = values.y;
}

Vec2 UiRect::AnchoredPosition() {
    TakeOverTransformMove();
    return Gather(&AxisAnchors::position);
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    // A pending move of the transform needs no taking over here, as the position is replaced
    // anyway.
    Scatter(&AxisAnchors::position, position);
    PlaceTransform();
}

Vec2 UiRect::SizeDelta() {
    return Gather(&AxisAnchors::sizeDelta);
}

void UiRect::SetSizeDelta(Vec2 sizeDelta) {
    for (const int axis : {kX, kY}) {
        // Compared before the new values are stored. An axis that changes stops fitting its
        // content; an unchanged one keeps its sizing.
        if (Axis(axis).sizeDelta != sizeDelta[axis]) Axis(axis).sizing = Sizing::Fixed;
    }
    Scatter(&AxisAnchors::sizeDelta, sizeDelta);
}

Vec2 UiRect::Pivot() {
    return Gather(&AxisAnchors::pivot);
}

void UiRect::SetPivot(Vec2 value) {
    // The anchor point depends on the pivot, so an outside move has to be measured against the old
    // one first. SetAnchors needs the same order.
    TakeOverTransformMove();
    Scatter(&AxisAnchors::pivot, value);
    PlaceTransform();
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    TakeOverTransformMove();
    Scatter(&AxisAnchors::anchorMin, min);
    Scatter(&AxisAnchors::anchorMax, max);
    PlaceTransform();
}

Vec2 UiRect::Size() {
    const Vec2 span = Gather(&AxisAnchors::anchorMax) - Gather(&AxisAnchors::anchorMin);
    // Anchors from 0 to 1 in a parent 400 wide with a size delta of -20 give 380. When the anchors
    // coincide, the parent isn't asked at all.
    return span == Vec2(0) ? SizeDelta() : SizeDelta() + span * ParentArea().Size();
}

void UiRect::SetLength(int axis, float length) {
    // The part that the anchors contribute: for a length of 300 where they span 400, the size
    // delta becomes -100.
    const float betweenAnchors = Size()[axis] - Axis(axis).sizeDelta;
    Axis(axis).sizeDelta = length - betweenAnchors;
    Axis(axis).sizing = Sizing::Fixed;
}

Rect UiRect::LocalRect() {
    const Vec2 size = Size();
    // The origin is the pivot, so 100 by 40 with a centred pivot starts at (-50, -20).
    const Vec2 corner = -Pivot() * size;
    return {corner.x, corner.y, size.x, size.y};
}

Rect UiRect::WorldRect() {
    return TransformedBounds(GetTransform().LocalToWorld(), LocalRect());
}

Vec2 UiRect::ToLocal(Vec2 point) {
    return ToPlane(GetTransform().LocalToWorld(), point);
}

Rect UiRect::ParentArea() const {
    if (UiRect* parent = ParentRect()) return parent->LocalRect();
    const Vec2 screen = UiScreen::Size();
    return {0, 0, screen.x, screen.y};
}

Vec2 UiRect::AnchorPoint() {
    const Rect parent = ParentArea();
    // Between spread anchors the pivot picks the point: anchors 0 and 1 with pivot 0.5 give the
    // parent's middle.
    const Vec2 anchor = glm::mix(Gather(&AxisAnchors::anchorMin), Gather(&AxisAnchors::anchorMax), Pivot());
    return parent.Min() + parent.Size() * anchor;
}

void UiRect::TakeOverTransformMove() {
    const Vec2 local(GetTransform().LocalPosition());
    // Before the first placement there is nothing to compare with, so the anchored position counts
    // and not the transform's.
    if (!_placedAt || local == *_placedAt) return;
    Scatter(&AxisAnchors::position, local - AnchorPoint());
    _placedAt = local;
}

void UiRect::PlaceTransform() {
    const Vec3 current = GetTransform().LocalPosition();
    _placedAt = AnchorPoint() + Gather(&AxisAnchors::position);
    // Keeps z, and leaves a transform that is already in place untouched.
    if (Vec2(current) != *_placedAt) GetTransform().SetLocalPosition(Vec3(*_placedAt, current.z));
}

void UiRect::Sync() {
    // The other way round, placing would overwrite the outside move.
    TakeOverTransformMove();
    PlaceTransform();
}

float UiRect::PreferredWidth() {
    if (SizingOf(kX) == Sizing::Fixed) return Axis(kX).sizeDelta;
    float preferred = minWidth;
    ForEachUiComponent(GetObject(), [&](UiComponent& part) { preferred = std::max(preferred, part.ContentWidth()); });
    // The maximum wins over both content and minimum: content of 120 with a maximum of 100 gives
    // 100.
    return std::min(preferred, maxWidth);
}

float UiRect::PreferredHeight(float atWidth) {
    if (SizingOf(kY) == Sizing::Fixed) return Axis(kY).sizeDelta;
    float preferred = minHeight;
    ForEachUiComponent(GetObject(),
                       [&](UiComponent& part) { preferred = std::max(preferred, part.ContentHeight(atWidth)); });
    return std::min(preferred, maxHeight);
}

// Here the offset runs down from the parent's upper left corner, while anchored positions run up.
// Offset (10, 20) and size (100, 40) with a centred pivot give (60, -40). The sizing mode stays as
// it was.
void UiRect::Occupy(Vec2 offset, Vec2 size) {
    Scatter(&AxisAnchors::anchorMin, {0, 1});
    Scatter(&AxisAnchors::anchorMax, {0, 1});
    Scatter(&AxisAnchors::sizeDelta, size);
    SetAnchoredPosition(Vec2(offset.x, -offset.y - size.y) + Pivot() * size);
}

void UiRect::FitToContent() {
    if (SizingOf(kX) != Sizing::Fit && SizingOf(kY) != Sizing::Fit) return;
    const Transform* parent = GetTransform().Parent();
    const LinearLayout* layout = parent ? parent->GetComponent<LinearLayout>().Get() : nullptr;
    // An enabled layout on the parent takes care of its children's sizes, except for floating
    // ones.
    if (layout && layout->IsEnabled() && !floating) return;
    if (SizingOf(kX) == Sizing::Fit) Axis(kX).sizeDelta = PreferredWidth();
    // Comes after the width, because the height of the content can depend on it.
    if (SizingOf(kY) == Sizing::Fit) Axis(kY).sizeDelta = PreferredHeight(Width());
}

void UiRect::LayOut() {
    // The size comes first, as Arrange and the children's anchors read this rectangle.
    FitToContent();
    Sync();
    ForEachUiComponent(GetObject(), [](UiComponent& part) { part.Arrange(); });
    ForEachActiveChild(GetObject(), [](UiRect& child) { child.LayOut(); });
}

}  // namespace Mirrorling
