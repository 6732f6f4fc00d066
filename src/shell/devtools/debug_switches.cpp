/*
 * Holds two small components for content. One turns its object off at start. The other polls the
 * input on each update and invokes its event when its key went down, while its ClickButton stays
 * outside that polling and runs when something calls it.
 */
#include "shell/devtools/debug_switches.h"

#include "core/app_run.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "platform/input/input.h"

namespace Mirrorling {
namespace {

constexpr int kEscape = 27;

}  // namespace

MIRRORLING_REGISTER(DebugEnabler);
MIRRORLING_REGISTER(DebugInvokeByKey);

void DebugEnabler::OnStart() {
    GetObject().SetActive(false);
}

void DebugInvokeByKey::Describe(Type<DebugInvokeByKey>& type) {
    using Self = DebugInvokeByKey;
    type.Field("_event", &Self::_event).Field("_key", &Self::_key).Field("_button", &Self::_button);
    type.Method("ClickButton", &Self::ClickButton);
}

bool DebugInvokeByKey::KeyWentDown() const {
    const Input& input = AppState<Input>();
    // Escape is matched as the Back key and never reaches the text comparison below.
    if (_key == kEscape) return input.WasPressed(Key::Back);
    // The comparison is exact, so the default code 97 matches "a" but not "A".
    const std::string letter(1, static_cast<char>(_key));
    return std::ranges::any_of(input.Keystrokes(), [&](const Keystroke& stroke) { return stroke.text == letter; });
}

void DebugInvokeByKey::OnUpdate() {
    if (!KeyWentDown()) return;
    Log::Message("Back click");
    _event.Invoke();
}

void DebugInvokeByKey::ClickButton() {
    _button->onClick.Invoke();
}

}  // namespace Mirrorling
