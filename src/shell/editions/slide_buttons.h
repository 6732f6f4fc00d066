#pragma once

#include "shell/editions/slide_icon.h"

namespace Mirrorling {

/// A slide's row of icons, of which the pressed one is bigger and marked.
class SlideButtons final : public SceneComponent {
public:
    static void Describe(Type<SlideButtons>& type);

    void Add(SlideIcon& icon);
    /// Destroys everything in the row, also what was never added.
    void Clear();

    void ButtonClick(std::size_t index) { Highlight(index); }
    void ResetButtons() { Highlight(std::nullopt); }

    /// Taps the second icon, which shows that icons can be tapped. Only the first call that finds one does so.
    void ScriptClickOnce();
    void ForgetScriptClick() { _isClicked = false; }

private:
    void Highlight(std::optional<std::size_t> pressed);

    float sizeNormal = 60;
    float sizeBig = 80;

    std::vector<Ref<SlideIcon>> _buttons;
    bool _isClicked = false;
};

}  // namespace Mirrorling
