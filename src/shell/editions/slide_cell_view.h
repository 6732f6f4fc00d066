#pragma once

#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "shell/editions/slide_buttons.h"

namespace Vorn::ostrel {

/// The page that shows one slide.
class SlideCellView final : public ScrollCell {
public:
    static void Describe(Type<SlideCellView>& type);

    /// Leaves nothing of the slide that it showed before. Throws when a clip has no picture.
    void SetData(Ref<SlideSettings> slide);
    const Ref<SlideSettings>& Settings() const { return _settings; }
    void ClearIcons();
    /// Unmarks the icons if they play clips; a garment stays marked, since it stays on.
    void ResetButtons();

private:
    void OnCreate() override;
    void ShowText(Label& label, const std::string& text) const;
    void AddIcons();
    SlideIcon& NewIcon();

    Ref<Label> title;
    Ref<Label> body;
    Ref<SceneObject> cellRoot;
    Ref<SlideIcon> cellImageTemplate;  // inactive, and outside `cellRoot`
    Ref<SceneObject> button;
    Color animIconsColor = Color::White();

    Ref<SlideButtons> _slideButtons;
    Ref<SlideSettings> _settings;
    bool _needReset = false;
};

}  // namespace Vorn::ostrel
