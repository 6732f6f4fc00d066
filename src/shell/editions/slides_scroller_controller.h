#pragma once

#include "shell/editions/slide_cell_view.h"

namespace Vorn::ostrel {

/// Fills a list with one slide to a page, and tells content which slide has come to rest. The first slide is not
/// announced until the list returns to it.
class SlidesScrollerController final : public SceneComponent, public ScrollListSource {
public:
    using GameChangedEvent = EngineEvent<Ref<SlideSettings>>;
    using SlideChangedCellEvent = EngineEvent<Ref<ScrollCell>>;

    static void Describe(Type<SlidesScrollerController>& type);

    void ResetButtons();

    int GetNumberOfCells() override { return static_cast<int>(_data->Nested().size()); }
    float GetCellViewSize(int) override { return scroller->GetRect().Width(); }
    ScrollCell& GetCellView(ScrollList& list, int dataIndex) override;

    GameChangedEvent onDeselectSlide;
    GameChangedEvent onSelectSlide;
    SlideChangedCellEvent onSelectSlideCell;

private:
    void OnStart() override;
    void OnScrolled();
    void OnSelectSlide(int dataIndex);
    void CellViewVisibilityChanged(ScrollCell* cell);
    Ref<SlideSettings> SlideAt(int dataIndex) const { return _data->Nested().at(dataIndex).As<SlideSettings>(); }

    Ref<SlideSettingsRegistry> _data;
    Ref<ScrollList> scroller;
    Ref<ObjectTemplate> cellViewTemplate;

    int _currentCell = 0;
    std::vector<Ref<SlideCellView>> _cells;  // all that were ever shown
};

}  // namespace Vorn::ostrel
