/*
 * Runs an editable line of text on top of a LineEditor, which holds the text and caret. Focus and
 * Unfocus pass an app-wide focus from field to field, and while a field has it OnUpdate feeds it
 * the frame's keystrokes. ShowState then copies the editor's state to the label, placeholder and
 * caret, and Arrange scrolls the label so that the caret stays in view. The frame in which the
 * focus was gained is remembered, so that its input is skipped.
 */
#include "engine/ui/text_field.h"

#include "core/app_run.h"
#include "core/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text/utf8.h"
#include "engine/ui/ui_system.h"
#include "platform/device/clipboard.h"
#include "platform/window/window.h"

namespace Mirrorling {
namespace {

constexpr double kBlinkSeconds = 1.06;
constexpr float kCaretWidth = 1.5f;
constexpr float kSelectionAlpha = 0.25f;

// Shared by all fields, so at most one of them is the holder.
struct KeyboardFocus {
    Ref<TextField> field;
};

void SetTextInput(bool active) {
    if (Window* window = FindService<Window>()) window->SetTextInput(active);
}

}  // namespace

MIRRORLING_REGISTER(TextField);

void TextField::Describe(Type<TextField>& type) {
    type.Extends<Control>();
    // Setting the property goes straight to the editor: it raises no onValueChanged, and the label
    // follows at the next ShowState.
    type.Property("text", &TextField::Text,
                  [](TextField& field, const std::string& text) { field._editor.SetText(text); });
    type.Field("password", &TextField::password).Field("characterLimit", &TextField::characterLimit);
    type.Field("textLabel", &TextField::textLabel).Field("placeholder", &TextField::placeholder);
    type.Field("caret", &TextField::caret).Field("focusMark", &TextField::focusMark);
    type.Field("onValueChanged", &TextField::onValueChanged).Field("onSubmit", &TextField::onSubmit);
    type.Field("onEndEdit", &TextField::onEndEdit);
    type.Method("SetText", &TextField::SetText).Method("Focus", &TextField::Focus);
    type.Method("Unfocus", &TextField::Unfocus);
}

void TextField::SetText(const std::string& text) {
    if (text == Text()) return;
    _editor.SetText(text);
    // Comes before the event, so listeners find the label up to date.
    ShowState();
    onValueChanged.Invoke(Text());
}

void TextField::Focus() {
    if (_focused || !IsInteractable() || !IsActiveAndEnabled()) return;
    // The holder is replaced first, so the previous field's Unfocus sees that it is no longer the
    // holder and leaves the entry alone. Its switching off of text input also comes before the
    // switching on below.
    if (TextField* previous = std::exchange(AppState<KeyboardFocus>().field, this)) previous->Unfocus();
    _focused = true;
    _focusFrame = Clock::Frame();
    _lastActivity = Clock::Now();
    SetTextInput(true);
    ShowState();
}

void TextField::Unfocus() {
    // Makes repeated calls harmless: OnDisable calls this whether or not the field has the focus,
    // and onEndEdit fires once per focus.
    if (!std::exchange(_focused, false)) return;
    if (Ref<TextField>& holder = AppState<KeyboardFocus>().field; holder == this) holder = nullptr;
    _editor.MoveCaret(_editor.Caret());
    SetTextInput(false);
    onEndEdit.Invoke(Text());
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Focus();
    if (!_focused) return;
    // Focus returns early on a field that already has the focus, so the frame is noted here too.
    // Otherwise OnUpdate would take this very touch as a reason to unfocus.
    _focusFrame = Clock::Frame();
    const float x = textLabel->GetRect().ToLocal(event.position).x - textLabel->GetRect().LocalRect().x;
    int nearest = 0;
    // Tries each caret position, including the one behind the last character. On a tie the earlier
    // one wins.
    for (int character = 1; character <= _editor.Length(); ++character) {
        if (std::abs(textLabel->CaretX(character) - x) < std::abs(textLabel->CaretX(nearest) - x)) nearest = character;
    }
    _editor.MoveCaret(nearest);
}

void TextField::OnUpdate() {
    // The touch or key that gave the focus is not meant for the text.
    if (_focused && _focusFrame != Clock::Frame()) {
        const Input& input = AppState<Input>();
        const auto begins = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
        for (const Keystroke& keystroke : input.Keystrokes()) {
            // Enter or Tab may end the focus midway; the frame's remaining keystrokes are then
            // dropped.
            if (_focused) Handle(keystroke);
        }
        // A new touch that didn't go to this field ends the edit, and so does the field's absence
        // from the UI tree.
        if (std::ranges::any_of(input.Touches(), begins) || !AppState<UiSystem>().Tree().Find(GetObject())) Unfocus();
    }
    ShowState();
}

void TextField::Handle(const Keystroke& keystroke) {
    const std::string before = Text();
    _lastActivity = Clock::Now();
    if (!keystroke.text.empty()) {
        _editor.Insert(keystroke.text, characterLimit);
    } else if (keystroke.key == Key::Enter) {
        // onEndEdit therefore fires before onSubmit, which gets the copy taken above even if a
        // listener has changed the text meanwhile.
        Unfocus();
        return onSubmit.Invoke(before);
    } else if (keystroke.key == Key::Tab) {
        return FocusNextField();
    } else {
        UseClipboard(keystroke.key);
        _editor.Press(keystroke.key);
    }
    if (Text() != before) onValueChanged.Invoke(Text());
}

void TextField::UseClipboard(Key key) {
    Clipboard* clipboard = FindService<Clipboard>();
    if (!clipboard) return;
    if (key == Key::Paste) _editor.Insert(clipboard->Text(), characterLimit);
    // Copying works only on the whole text, and a password never reaches the clipboard.
    if ((key == Key::Copy || key == Key::Cut) && _editor.IsAllSelected() && !password) {
        clipboard->SetText(Text());
        if (key == Key::Cut) _editor.SetText("");
    }
}

void TextField::FocusNextField() {
    const UiTree tree = AppState<UiSystem>().Tree();
    std::vector<TextField*> fields;
    for (const UiNode& node : tree.Nodes()) {
        TextField* field = node.object->GetComponent<TextField>();
        if (field && field->IsInteractable() && node.state.interactable) fields.push_back(field);
    }
    const auto own = std::ranges::find(fields, this);
    // Wraps from the last field to the first. The next field's Focus also takes it away from this
    // one and notes the frame, so the same Tab doesn't move on again.
    if (own != fields.end()) (std::next(own) == fields.end() ? fields.front() : *std::next(own))->Focus();
}

void TextField::ShowState() {
    // One bullet per character keeps the label's caret positions in step with the editor's.
    if (textLabel) textLabel->SetText(password ? EncodeUtf8(std::u32string(_editor.Length(), U'•')) : Text());
    if (placeholder) placeholder->SetActive(_editor.Length() == 0);
    if (focusMark) focusMark->SetActive(_focused);
    if (!caret) return;
    // Lit for the first 0.53 seconds after activity, then dark for as long: 0.7 is dark, 1.2 wraps
    // to 0.14 and is lit.
    const bool lit = std::fmod(Clock::Now() - _lastActivity, kBlinkSeconds) < kBlinkSeconds / 2;
    caret->GetObject().SetActive(_focused);
    // The caret image doubles as the selection mark, faint and steady, which Arrange stretches
    // over the text.
    caret->SetAlpha(_editor.IsAllSelected() ? kSelectionAlpha : lit);
}

void TextField::Arrange() {
    if (!textLabel || !caret) return;
    UiRect& text = textLabel->GetRect();
    const float caretX = textLabel->CaretX(_editor.Caret());
    const float room = std::max(0.0f, text.ParentRect()->Width() - kCaretWidth);
    // Changes the scroll only as far as the caret requires. With a room of 100 and the caret at
    // 130, a scroll of 0 becomes 30; moving the caret to 20 then brings it to 20.
    const float keepingCaret = std::clamp(-text.AnchoredPosition().x, caretX - room, caretX);
    const float scroll =
        _focused ? std::clamp(keepingCaret, 0.0f, std::max(0.0f, textLabel->ContentWidth() - room)) : 0;
    text.SetAnchoredPosition({-scroll, text.AnchoredPosition().y});

    UiRect& mark = caret->GetRect();
    mark.SetWidth(_editor.IsAllSelected() ? textLabel->ContentWidth() : kCaretWidth);
    mark.SetAnchoredPosition({_editor.IsAllSelected() ? 0 : caretX, mark.AnchoredPosition().y});
}

}  // namespace Mirrorling
