#pragma once

#include <string>
#include <string_view>

#include "platform/input/input.h"

namespace Mirrorling {

/// One line of text with a caret, which is either somewhere in the text or selects all of it.
class LineEditor {
public:
    std::string Text() const;
    int Length() const { return static_cast<int>(_characters.size()); }
    int Caret() const { return _caret; }
    bool IsAllSelected() const { return _allSelected; }

    /// Leaves the caret at the end.
    void SetText(std::string_view text);
    void MoveCaret(int character);
    /// Drops control characters, and whatever would make the text longer than `limit`.
    void Insert(std::string_view text, int limit);
    /// Carries out a key that deletes, selects or moves the caret; ignores the others.
    void Press(Key key);

private:
    void Erase(int character);

    std::u32string _characters;
    int _caret = 0;
    bool _allSelected = false;
};

}  // namespace Mirrorling
