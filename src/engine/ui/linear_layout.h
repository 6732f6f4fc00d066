#pragma once

#include <vector>

#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_component.h"

namespace Mirrorling {

/// In content: one number, [vertical, horizontal] or [top, right, bottom, left].
struct Padding {
    float top = 0, right = 0, bottom = 0, left = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
};

template <>
struct Coding<Padding> {
    static void Read(Padding& target, const Value& value, Reader& reader);
};

/// Lines up the active children. Along the line each takes its fixed or preferred size, or its `grow` share of what is
/// left; across it, a child without a size of its own is stretched.
class LinearLayout : public UiComponent {
public:
    static void Describe(Type<LinearLayout>& type);

    TextAnchor ChildAlignment() const { return align; }
    void SetChildAlignment(TextAnchor alignment) { align = alignment; }
    float Spacing() const { return spacing; }

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange() override;

protected:
    LinearLayout(int axis, TextAnchor alignment) : align(alignment), _axis(axis) {}

private:
    std::vector<UiRect*> Members() const;
    float Total(int axis, const std::vector<LineItem>& items) const;
    void Settle(int axis, const std::vector<UiRect*>& members, std::vector<LineItem>& items, float room) const;
    std::vector<LineItem> SettledWidths(const std::vector<UiRect*>& members, float width) const;

    Padding padding;
    float spacing = 0;
    TextAnchor align;
    int _axis;
};

class Row final : public LinearLayout {
public:
    Row() : LinearLayout(UiRect::kX, TextAnchor::MiddleCenter) {}
};

class Column final : public LinearLayout {
public:
    Column() : LinearLayout(UiRect::kY, TextAnchor::UpperCenter) {}
};

}  // namespace Mirrorling
