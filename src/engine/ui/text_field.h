#pragma once

#include "engine/ui/control.h"
#include "engine/ui/text/line_editor.h"

namespace Mirrorling {

class Image;
class Label;

/// A line of text that the user edits. The theme's `TextField` template has the objects that it drives.
class TextField final : public Control {
public:
    static void Describe(Type<TextField>& type);

    std::string Text() const { return _editor.Text(); }
    void SetText(const std::string& text);

    bool IsFocused() const { return _focused; }
    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEvent& event) override;
    void Arrange() override;

    EngineEvent<std::string> onValueChanged;
    /// Enter was pressed.
    EngineEvent<std::string> onSubmit;
    /// The field has lost the focus.
    EngineEvent<std::string> onEndEdit;

private:
    void OnCreate() override { ShowState(); }
    void OnUpdate() override;
    void OnDisable() override { Unfocus(); }

    void Handle(const Keystroke& keystroke);
    void UseClipboard(Key key);
    void FocusNextField();
    void ShowState();

    bool password = false;
    int characterLimit = 1000;
    Ref<Label> textLabel;  // as wide as its text, and pinned to the left of a parent that cuts it off
    Ref<SceneObject> placeholder;
    Ref<Image> caret;  // a child of the label, pinned to its left
    Ref<SceneObject> focusMark;

    LineEditor _editor;
    bool _focused = false;
    uint64_t _focusFrame = 0;
    double _lastActivity = 0;
};

}  // namespace Mirrorling
