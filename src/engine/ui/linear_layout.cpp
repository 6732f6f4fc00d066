/*
 * Measures and places the children of a row or column, widths first and heights second, because a
 * height is asked for with the width already settled. The item lists run parallel to the list from
 * Members, index by index. Settle fits the items to the room on one axis, Total adds them up to a
 * content size, and Arrange hands the results to the children.
 */
#include "engine/ui/linear_layout.h"

#include <algorithm>

namespace Mirrorling {
namespace {

constexpr int kX = UiRect::kX, kY = UiRect::kY;

std::vector<LineItem> PreferredWidths(const std::vector<UiRect*>& members) {
    std::vector<LineItem> widths;
    for (UiRect* member : members) widths.push_back({member->PreferredWidth()});
    return widths;
}

std::vector<LineItem> PreferredHeights(const std::vector<UiRect*>& members, const std::vector<LineItem>& widths) {
    std::vector<LineItem> heights;
    for (size_t i = 0; i < members.size(); ++i) heights.push_back({members[i]->PreferredHeight(widths[i].size)});
    return heights;
}

}  // namespace

MIRRORLING_REGISTER(Row);
MIRRORLING_REGISTER(Column);

void Coding<Padding>::Read(Padding& target, const Value& value, Reader&) {
    const std::vector<Value> sides = value.IsNumber() ? std::vector{value} : value.AsList();
    // The empty test comes first, since a remainder by zero is undefined. Three sides fail as 4 %
    // 3 is 1, five as 4 % 5 is 4.
    if (sides.empty() || 4 % sides.size() != 0) value.Refuse("expected one, two or four numbers");
    // The index wraps round: [5, 10] gives top 5, right 10, bottom 5, left 10.
    const auto side = [&](size_t index) { return static_cast<float>(sides[index % sides.size()].AsNumber()); };
    target = {side(0), side(1), side(2), side(3)};
}

void LinearLayout::Describe(Type<LinearLayout>& type) {
    type.Field("padding", &LinearLayout::padding).Field("spacing", &LinearLayout::spacing);
    type.Field("align", &LinearLayout::align);
}

std::vector<UiRect*> LinearLayout::Members() const {
    std::vector<UiRect*> members;
    ForEachActiveChild(GetObject(), [&](UiRect& child) {
        if (!child.IsFloating()) members.push_back(&child);
    });
    return members;
}

float LinearLayout::Total(int axis, const std::vector<LineItem>& items) const {
    // Starting at -spacing leaves one gap fewer than items: 30 and 40 with spacing 10 add up to
    // 80.
    float total = axis == _axis && !items.empty() ? -spacing : 0;
    for (const LineItem& item : items) total = axis == _axis ? total + spacing + item.size : std::max(total, item.size);
    return total + padding.Total()[axis];
}

void LinearLayout::Settle(int axis, const std::vector<UiRect*>& members, std::vector<LineItem>& items,
                          float room) const {
    room = std::max(0.0f, room - padding.Total()[axis]);
    const float share = LeadingShare(align)[axis];
    for (size_t i = 0; i < members.size(); ++i) {
        LineItem& item = items[i];
        const Sizing sizing = members[i]->SizingOf(axis);
        if (axis != _axis) {
            // Across the line a fitted child is cut to the room, while a fixed one keeps its size
            // even if it sticks out.
            if (sizing != Sizing::Fixed) item.size = sizing == Sizing::Fit ? std::min(item.size, room) : room;
            item.start = (room - item.size) * share;
        } else {
            item.grow = members[i]->Grow();
            // Heights do not shrink, as they were measured for widths that are already settled.
            item.shrinks = axis == kX && sizing != Sizing::Fixed;
            // A growing child gives up its preferred size, so that its share of the free room is
            // its whole size.
            if (item.grow > 0) item.size = 0;
        }
    }
    if (axis == _axis) DistributeLine(items, room, spacing, share);
}

std::vector<LineItem> LinearLayout::SettledWidths(const std::vector<UiRect*>& members, float width) const {
    std::vector<LineItem> widths = PreferredWidths(members);
    Settle(kX, members, widths, width);
    return widths;
}

float LinearLayout::ContentWidth() {
    return Total(kX, PreferredWidths(Members()));
}

float LinearLayout::ContentHeight(float width) {
    const std::vector<UiRect*> members = Members();
    return Total(kY, PreferredHeights(members, SettledWidths(members, width)));
}

void LinearLayout::Arrange() {
    const std::vector<UiRect*> members = Members();
    const Vec2 size = GetRect().Size();
    // The widths come from the same steps as in ContentHeight, so that at equal width both work
    // with the same heights.
    const std::vector<LineItem> widths = SettledWidths(members, size.x);
    std::vector<LineItem> heights = PreferredHeights(members, widths);
    Settle(kY, members, heights, size.y);
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->Occupy({padding.left + widths[i].start, padding.top + heights[i].start},
                           {widths[i].size, heights[i].size});
    }
}

}  // namespace Mirrorling
