#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/object_template.h"
#include "engine/ui/scroll_list.h"
#include "export/game_settings.h"

namespace Vorn::GamesExport {

/// The carousel of export targets, one to a page.
class GamesScrollerController final : public SceneComponent, public ScrollListSource {
public:
    /// With the target's `GameName`.
    using GameChangedEvent = EngineEvent<std::string>;

    static void Describe(Type<GamesScrollerController>& type);

    int GetNumberOfCells() override { return static_cast<int>(_targets.size()); }
    float GetCellViewSize(int /*dataIndex*/) override { return scroller->GetRect().Width(); }
    ScrollCell& GetCellView(ScrollList& list, int dataIndex) override;

    GameChangedEvent OnDeselectExport, OnSelectExport;

private:
    void OnStart() override;
    void OnScrolled();
    void OnCellVisibilityChanged(ScrollCell* cell);
    void Select(int dataIndex);

    Ref<GamesSettingsRegistry> _data;
    Ref<ScrollList> scroller;
    Ref<ObjectTemplate> cellViewTemplate;
    /// Keeps every cell. Needed when they hold an `ExportProcess`, which stays with its first target.
    bool preloadCells = false;
    Ref<IntObjectEvent> currentExport;

    std::vector<Ref<GameSettings>> _targets;
};

}  // namespace Vorn::GamesExport
