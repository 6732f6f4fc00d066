#pragma once

#include "avatars/picker/animation_scroller_controller.h"

namespace Vorn::Animations {

/// The row of type titles. It makes one row of icons for each type of the catalogue, and shows that of the centred
/// title.
class AnimationTypesScrollerController final : public PickerRow {
public:
    static void Describe(Type<AnimationTypesScrollerController>& type);

    /// Only for the picker's own menu id.
    void Show(const std::string& menuId);
    /// For the id of any menu.
    void Hide();

    int GetNumberOfCells() override { return static_cast<int>(_types.size()); }
    float GetCellViewSize(int dataIndex) override;

private:
    struct TypeRow {
        std::string name;
        Ref<AnimationScrollerController> list;
    };

    void OnStart() override { BuildMenu(); }
    Routine<> BuildMenu();
    Routine<> CreateAnimationMenu(Ref<AnimationSettings> settings);
    void FillCell(ScrollCell& cell) override;
    void RefreshSells() override;
    void OnSelect(int dataIndex) override;
    AnimationScrollerController* CurrentList() const {
        return _currentCell < 0 ? nullptr : _types[_currentCell].list.Get();
    }

    Ref<AnimationSettingsRegistry> data;
    Ref<ObjectTemplate> listTemplate;
    Ref<StringTwoStateEvent> menuAppearance;

    std::vector<TypeRow> _types;
    int _currentCell = -1;
};

}  // namespace Vorn::Animations
