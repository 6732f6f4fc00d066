#pragma once

#include "engine/ui/scroll_list.h"
#include "framework/events/channels.h"

namespace Vorn::Animations {

/// A cell whose button raises `pressed` with its data index.
class PickerCell : public ScrollCell {
public:
    static void Describe(Type<PickerCell>& type);

protected:
    void OnStart() override;
    /// From `atCentre` to `aside`, by how far the cell is from where it rests, `restingPlace` from the list's left
    /// edge.
    float ByDistance(float restingPlace, float atCentre, float aside) const;

private:
    void Press() { pressed->Invoke(DataIndex()); }

    Ref<PressScrollButtonEvent> pressed;
};

/// How many characters a title has.
float CharacterCount(std::string_view title);

/// What the rows of the animation and garment pickers share: each feeds a snapping list and fades in and out.
class PickerRow : public SceneComponent, public ScrollListSource {
public:
    static void Describe(Type<PickerRow>& type);

    ScrollCell& GetCellView(ScrollList& list, int dataIndex) final {
        return list.TakeCell(*cellViewTemplate, dataIndex);
    }
    /// Scrolls the cell to the centre, which selects it.
    void SnapToButton(int dataIndex);

protected:
    /// Sets the look-ahead and subscribes the three hooks below.
    void ConnectScroller(float preloadLookAhead = 1000);
    void SetShown(bool shown);

    virtual void FillCell(ScrollCell& cell) = 0;
    virtual void RefreshSells() { scroller->RefreshCells(); }
    virtual void OnSelect(int dataIndex) = 0;

    Ref<ScrollList> scroller;
    Ref<PressScrollButtonEvent> pressed;

private:
    void CellViewVisibilityChanged(ScrollCell* cell);

    Ref<ObjectTemplate> cellViewTemplate;
    bool preloadCells = false;
};

}  // namespace Vorn::Animations
