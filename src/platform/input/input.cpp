/*
 * Turns events fed at any time into a steady picture of each frame. `BeginFrame` swaps in the
 * waiting keystrokes, retires lifted fingers and applies the touch changes that fit, keeping the
 * rest queued in order.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <utility>

namespace Mirrorling {

bool Input::WasPressed(Key key) const {
    return std::ranges::any_of(_keystrokes,
                               [key](const Keystroke& stroke) { return stroke.text.empty() && stroke.key == key; });
}

// Removes every press of that key in this frame, not just the first, and leaves typed text alone.
bool Input::TakePress(Key key) {
    return std::erase_if(_keystrokes, [key](const Keystroke& each) { return each.text.empty() && each.key == key; }) >
           0;
}

void Input::TypeText(std::string utf8) {
    if (!utf8.empty()) _fedKeystrokes.push_back({.text = std::move(utf8)});
}

void Input::BeginFrame() {
    _keystrokes = std::exchange(_fedKeystrokes, {});

    std::erase_if(_touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    for (const Touch& change : std::exchange(_fed, {})) {
        // Once one change of a finger waits, its later ones must wait too, or a lift could
        // overtake the touch before it.
        const bool earlierChangeWaits = std::ranges::count(_fed, change.id, &Touch::id) > 0;
        if (earlierChangeWaits || !Apply(change)) _fed.push_back(change);
    }
}

bool Input::Apply(const Touch& change) {
    const auto touch = std::ranges::find(_touches, change.id, &Touch::id);
    if (touch == _touches.end()) {
        if (change.phase == TouchPhase::Began) _touches.push_back(change);
        // A move or lift of an unknown finger is dropped.
        return true;
    }
    if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
    // A finger that moved in this frame is lifted in the next, so the movement is seen first.
    if (change.IsOver() && touch->phase == TouchPhase::Moved) return false;

    // Several moves in one frame add up: 3 and then 4 pixels give a delta of 7.
    touch->delta += change.position - touch->position;
    touch->position = change.position;
    if (change.IsOver()) {
        touch->phase = change.phase;
    } else if (touch->delta != Vec2(0)) {
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

}  // namespace Mirrorling
