#pragma once

#include "platform/input/input.h"

namespace Mirrorling {

/// Plays fingers with a mouse: the button is one finger, the wheel is a pinch, and a modifier adds a second finger.
class MouseFingers {
public:
    enum class SecondFinger {
        None,
        Mirrored,   ///< Opposite the pointer, across the middle of the screen: pinches and twists.
        Alongside,  ///< Beside the pointer: drags with two fingers.
    };

    void ButtonDown(Input& input, Vec2 position, SecondFinger second, Vec2 screenSize);
    void Move(Input& input, Vec2 position);
    void ButtonUp(Input& input, Vec2 position);
    /// Positive notches spread the fingers.
    void Wheel(Input& input, float notches, Vec2 position, Vec2 screenSize);
    /// Call once a frame: plays the wheel's pinch.
    void Step(Input& input);
    void Cancel(Input& input);

private:
    Vec2 SecondPosition() const;
    void EndPinch(Input& input);

    bool _pressed = false;
    Vec2 _position;
    Vec2 _screenSize;
    SecondFinger _second = SecondFinger::None;

    bool _pinching = false;
    Vec2 _pinchCenter;
    float _spread = 0;  // pixels from the centre to each finger
    float _targetSpread = 0;
    int _idleFrames = 0;
};

}  // namespace Mirrorling
