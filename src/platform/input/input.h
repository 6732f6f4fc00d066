#pragma once

#include <string>
#include <vector>

#include "core/maths.h"

namespace Mirrorling {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger. Positions are screen pixels from the bottom left.
struct Touch {
    int id = 0;
    Vec2 position;
    Vec2 delta;  ///< Movement during this frame.
    TouchPhase phase = TouchPhase::Began;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// `Back` is the phone's back button. The last four are the keyboard's editing shortcuts.
enum class Key { Back, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, SelectAll, Copy, Cut, Paste };

/// A key press, or typed text when `text` is not empty.
struct Keystroke {
    Key key = Key::Enter;
    std::string text;
};

/// The input of the current frame. The window, or a test, feeds it at any time; what was fed shows from the next
/// `BeginFrame` on. A finger changes phase once a frame, so the quickest tap still begins and ends in two frames.
class Input {
public:
    /// The fingers that are down or were lifted during this frame, oldest first.
    const std::vector<Touch>& Touches() const { return _touches; }
    /// What was pressed and typed during this frame, in order.
    const std::vector<Keystroke>& Keystrokes() const { return _keystrokes; }
    bool WasPressed(Key key) const;
    /// The same, and nobody who asks later in this frame sees the press.
    bool TakePress(Key key);

    void TouchDown(int id, Vec2 position) { _fed.push_back({id, position, {}, TouchPhase::Began}); }
    void TouchMove(int id, Vec2 position) { _fed.push_back({id, position, {}, TouchPhase::Moved}); }
    void TouchUp(int id, Vec2 position) { _fed.push_back({id, position, {}, TouchPhase::Ended}); }
    /// Ends a touch that must not count as a tap.
    void TouchCancel(int id, Vec2 position) { _fed.push_back({id, position, {}, TouchPhase::Canceled}); }
    void Press(Key key) { _fedKeystrokes.push_back({key, {}}); }
    void TypeText(std::string utf8);

    void BeginFrame();

private:
    /// False when the change has to wait for a later frame.
    bool Apply(const Touch& change);

    std::vector<Touch> _touches;
    std::vector<Touch> _fed;
    std::vector<Keystroke> _keystrokes;
    std::vector<Keystroke> _fedKeystrokes;
};

}  // namespace Mirrorling
