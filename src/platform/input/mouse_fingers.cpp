/*
 * Plays the mouse as one or two fingers, so that the rest of the program sees only touches. A held
 * button drives the first finger and, if asked, a second one; the wheel drives a pinch that `Step`
 * eases along and finally releases. Both use the same two finger ids, so a press ends a pinch and
 * the wheel is ignored during a press.
 */
#include "platform/input/mouse_fingers.h"

#include <algorithm>
#include <cmath>

namespace Mirrorling {
namespace {

constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;
constexpr float kFingerGap = 0.12f;  // of the screen's shorter side
constexpr float kSpreadPerNotch = 1.15f;
constexpr float kPinchEasing = 0.4f;
constexpr int kPinchIdleFrames = 4;

float FingerGap(Vec2 screenSize) {
    return std::min(screenSize.x, screenSize.y) * kFingerGap;
}

}  // namespace

void MouseFingers::ButtonDown(Input& input, Vec2 position, SecondFinger second, Vec2 screenSize) {
    // Lifts whatever is still down, since the ids are about to be used again.
    Cancel(input);
    _pressed = true;
    _position = position;
    _second = second;
    _screenSize = screenSize;
    input.TouchDown(kFirstFinger, position);
    if (_second != SecondFinger::None) input.TouchDown(kSecondFinger, SecondPosition());
}

void MouseFingers::Move(Input& input, Vec2 position) {
    if (!_pressed) return;
    _position = position;
    input.TouchMove(kFirstFinger, position);
    if (_second != SecondFinger::None) input.TouchMove(kSecondFinger, SecondPosition());
}

void MouseFingers::ButtonUp(Input& input, Vec2 position) {
    if (!_pressed) return;
    _position = position;
    // A gesture of two fingers is canceled, not lifted, so that neither finger counts as a tap.
    if (_second != SecondFinger::None) return Cancel(input);
    _pressed = false;
    input.TouchUp(kFirstFinger, position);
}

void MouseFingers::Wheel(Input& input, float notches, Vec2 position, Vec2 screenSize) {
    if (_pressed) return;
    if (!_pinching) {
        _pinching = true;
        _pinchCenter = position;
        _spread = _targetSpread = FingerGap(screenSize);
        input.TouchDown(kFirstFinger, _pinchCenter - Vec2(_spread, 0));
        input.TouchDown(kSecondFinger, _pinchCenter + Vec2(_spread, 0));
    }
    // Each notch multiplies the spread, so opposite notches undo each other: 120 pixels become 138
    // and then 120 again, within the limits. The lower limit of 1 keeps the fingers apart.
    _targetSpread = std::clamp(_targetSpread * std::pow(kSpreadPerNotch, notches), 1.0f, screenSize.x);
    _idleFrames = 0;
}

void MouseFingers::Step(Input& input) {
    if (!_pinching) return;
    if (std::abs(_targetSpread - _spread) > 0.5f) {
        _spread = Lerp(_spread, _targetSpread, kPinchEasing);
        input.TouchMove(kFirstFinger, _pinchCenter - Vec2(_spread, 0));
        // Turning the wheel resets the count, so the pinch ends on the fifth step in a row without
        // movement.
        input.TouchMove(kSecondFinger, _pinchCenter + Vec2(_spread, 0));
    } else if (++_idleFrames > kPinchIdleFrames) {
        EndPinch(input);
    }
}

void MouseFingers::Cancel(Input& input) {
    EndPinch(input);
    if (!_pressed) return;
    _pressed = false;
    input.TouchCancel(kFirstFinger, _position);
    if (_second != SecondFinger::None) input.TouchCancel(kSecondFinger, SecondPosition());
}

// Mirrored means through the screen's center: on 1000 x 600, a pointer at (300, 200) puts the
// second finger at (700, 400). Otherwise it keeps a fixed distance to the right.
Vec2 MouseFingers::SecondPosition() const {
    return _second == SecondFinger::Mirrored ? _screenSize - _position : _position + Vec2(FingerGap(_screenSize), 0);
}

void MouseFingers::EndPinch(Input& input) {
    if (!_pinching) return;
    _pinching = false;
    input.TouchCancel(kFirstFinger, _pinchCenter - Vec2(_spread, 0));
    input.TouchCancel(kSecondFinger, _pinchCenter + Vec2(_spread, 0));
}

}  // namespace Mirrorling
