/*
 * Holds what the picker's cells and rows have in common. A pressed cell raises its data index on a
 * channel, and a row that subscribes SnapToButton to it scrolls there. The list then reports back
 * through the hooks set in ConnectScroller, which lead to OnSelect, RefreshSells and FillCell.
 */
#include "avatars/picker/picker_row.h"

#include "framework/math/tes_math.h"
#include "ui/animation/tes_animator.h"

namespace Vorn::Animations {
namespace {

constexpr float kJumpSeconds = 0.15f;
/// A cell looks centred up to the first distance, and fully aside from the second.
constexpr float kCentredDistance = 10;
constexpr float kAsideDistance = 40;

bool BeginsCharacter(char byte) {
    // Skips UTF-8 continuation bytes, which look like 10xxxxxx: "é" is 0xC3 0xA9 and counts as
    // one.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

float CharacterCount(std::string_view title) {
    return static_cast<float>(std::ranges::count_if(title, BeginsCharacter));
}

void PickerCell::Describe(Type<PickerCell>& type) {
    type.Extends<ScrollCell>().Field("pressed", &PickerCell::pressed);
}

void PickerCell::OnStart() {
    if (Button* button = GetButton()) button->onClick.Add(this, &PickerCell::Press);
}

float PickerCell::ByDistance(float restingPlace, float atCentre, float aside) const {
    return TesMath::Remap(std::abs(PositionInList() - restingPlace), kCentredDistance, kAsideDistance, atCentre, aside);
}

void PickerRow::Describe(Type<PickerRow>& type) {
    type.Field("scroller", &PickerRow::scroller).Field("cellViewTemplate", &PickerRow::cellViewTemplate);
    type.Field("preloadCells", &PickerRow::preloadCells).Field("pressed", &PickerRow::pressed);
}

void PickerRow::SnapToButton(int dataIndex) {
    scroller->JumpAndSnap(dataIndex, ScrollTween::EaseInOutQuad, kJumpSeconds);
}

void PickerRow::ConnectScroller(float preloadLookAhead) {
    // Without preloading, a parent 400 wide gives a look-ahead of 200 on either side.
    const float lookAhead = preloadCells ? preloadLookAhead : scroller->GetRect().ParentRect()->Width() / 2;
    scroller->SetLookAhead(lookAhead, lookAhead);
    scroller->onSnapped.Add(this, &PickerRow::OnSelect);
    scroller->onScrolled.Add(this, &PickerRow::RefreshSells);
    scroller->onCellVisibilityChanged.Add(this, &PickerRow::CellViewVisibilityChanged);
}

void PickerRow::SetShown(bool shown) {
    // Only plays an animation, which needs a TesAnimator on this object. Subscriptions stay, so a
    // row that must not hear taps while hidden has to remove its own.
    GetComponent<TesAnimator>()->Play(shown ? "Appear" : "Hide");
}

void PickerRow::CellViewVisibilityChanged(ScrollCell* cell) {
    if (cell->IsShown()) FillCell(*cell);
}

}  // namespace Vorn::Animations
