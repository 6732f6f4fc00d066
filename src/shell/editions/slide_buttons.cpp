/*
 * Keeps a row of icons in step with one pressed index. Each added icon's click handler carries its
 * place in the list, so the order of the Add calls decides the numbers, and a refill has to go
 * through Clear to count from zero again.
 */
#include "shell/editions/slide_buttons.h"

namespace Mirrorling {

MIRRORLING_REGISTER(SlideButtons);

void SlideButtons::Describe(Type<SlideButtons>& type) {
    type.Field("sizeNormal", &SlideButtons::sizeNormal).Field("sizeBig", &SlideButtons::sizeBig);
}

void SlideButtons::Add(SlideIcon& icon) {
    // The size before the icon is appended is its index: the first gets 0.
    icon.GetButton().onClick.Add(this, [this, index = _buttons.size()] { ButtonClick(index); });
    _buttons.emplace_back(&icon);
}

void SlideButtons::Clear() {
    _buttons.clear();
    const std::vector<Transform*> children = GetTransform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // The row may be filled again before the frame ends.
        (*child)->GetObject().SetActive(false);
        Destroy(&(*child)->GetObject());
    }
}

void SlideButtons::ScriptClickOnce() {
    if (_isClicked || _buttons.size() < 2) return;
    // Goes through the click event rather than ButtonClick, so that the icon's own action runs
    // too.
    _buttons[1]->GetButton().onClick.Invoke();
    _isClicked = true;
}

void SlideButtons::Highlight(std::optional<std::size_t> pressed) {
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        // An empty optional equals no index, so a reset gives all icons the normal size and no
        // mark.
        const float size = index == pressed ? sizeBig : sizeNormal;
        _buttons[index]->SetSize(size, size);
        _buttons[index]->ProgressVisible(index == pressed);
    }
}

}  // namespace Mirrorling
