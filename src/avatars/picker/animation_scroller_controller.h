#pragma once

#include "avatars/picker/picker_row.h"
#include "avatars/rig/animation_events.h"

namespace Vorn::Animations {

/// The row of icons of one type of animation. The one that comes to rest in the centre is announced.
class AnimationScrollerController final : public PickerRow {
public:
    static void Describe(Type<AnimationScrollerController>& type);

    /// It follows taps only while shown, since all rows share their `pressed` channel.
    void Show();
    void Hide();
    void AddSettings(Ref<AnimationSettings> settings) { _data.push_back(std::move(settings)); }
    /// Shows what was added, with the selected animation in the centre if it is here.
    Routine<> SnapToCurrent();

    int GetNumberOfCells() override { return static_cast<int>(_data.size()); }
    float GetCellViewSize(int dataIndex) override;

private:
    void OnStart() override;
    void FillCell(ScrollCell& cell) override;
    void OnSelect(int dataIndex) override;
    void Reset(const Ref<AnimationSettings>& selected);
    bool IsOfAnotherType(const Ref<AnimationSettings>& settings) const;

    Ref<AnimationObjectEvent> animationSelectEvent;

    std::vector<Ref<AnimationSettings>> _data;
};

}  // namespace Vorn::Animations
