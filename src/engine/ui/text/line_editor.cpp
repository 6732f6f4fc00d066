/*
 * Edits a line stored as code points, so that the caret counts characters rather than UTF-8 bytes.
 * Edits end in `MoveCaret`, which keeps the caret within the text and drops the selection.
 */
#include "engine/ui/text/line_editor.h"

#include <algorithm>

#include "engine/ui/text/utf8.h"

namespace Mirrorling {

std::string LineEditor::Text() const {
    return EncodeUtf8(_characters);
}

void LineEditor::SetText(std::string_view text) {
    _characters = DecodeUtf8(text);
    MoveCaret(Length());
}

void LineEditor::MoveCaret(int character) {
    _caret = std::clamp(character, 0, Length());
    _allSelected = false;
}

void LineEditor::Insert(std::string_view text, int limit) {
    std::u32string typed = DecodeUtf8(text);
    std::erase_if(typed, [](char32_t character) { return character < U' ' || character == U'\x7F'; });
    // Input of control characters alone must not delete a selected text.
    if (typed.empty()) return;
    if (_allSelected) SetText("");
    // Measured after the selection is gone, so replaced text doesn't count. With 8 characters and
    // a limit of 10, five typed ones are cut to 2.
    typed.resize(std::min<size_t>(typed.size(), std::max(0, limit - Length())));
    _characters.insert(_caret, typed);
    MoveCaret(_caret + static_cast<int>(typed.size()));
}

void LineEditor::Erase(int character) {
    if (_allSelected) return SetText("");
    // Backspace at the start asks for -1 and Delete at the end for `Length()`; both do nothing.
    if (character < 0 || character >= Length()) return;
    _characters.erase(character, 1);
    MoveCaret(character);
}

void LineEditor::Press(Key key) {
    switch (key) {
        case Key::Backspace: return Erase(_caret - 1);
        case Key::Delete: return Erase(_caret);
        case Key::Left: return MoveCaret(_allSelected ? 0 : _caret - 1);
        case Key::Right: return MoveCaret(_allSelected ? Length() : _caret + 1);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(Length());
        case Key::SelectAll: _allSelected = Length() > 0; return;
        default: return;
    }
}

}  // namespace Mirrorling
