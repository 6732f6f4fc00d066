#pragma once

#include "avatars/picker/picker_row.h"
#include "avatars/rig/animation_settings.h"

namespace Mirrorling {
class Image;
class Label;
}  // namespace Mirrorling

namespace Vorn::Animations {

/// The title of a type of animation, underlined while it is in the centre.
class AnimationTypeCellView final : public PickerCell {
public:
    static void Describe(Type<AnimationTypeCellView>& type);
    static float WidthFor(std::string_view typeName);

    void SetData(std::string typeName);
    void RefreshCellView() override;

private:
    Ref<Label> title;
    Ref<UiRect> line;
};

/// The icon of an animation, larger while it is in the centre.
class AnimationCellView final : public PickerCell {
public:
    static constexpr float kWidth = 66;

    static void Describe(Type<AnimationCellView>& type);

    Routine<> SetData(Ref<AnimationSettings> settings);
    void RefreshCellView() override;

private:
    void OnCreate() override;

    Ref<Image> cellImage;
};

}  // namespace Vorn::Animations
