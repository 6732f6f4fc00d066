#pragma once

namespace Mirrorling {

/// A scroll position that follows a finger, resists beyond its ends, and coasts or springs back when let go.
class ScrollMotion {
public:
    float Position() const { return _position; }
    /// In units a second, positive while the position grows.
    float Velocity() const { return _velocity; }
    bool IsHeld() const { return _held; }
    /// How far the position lies before 0 (negative) or behind the length (positive).
    float Overshoot() const;

    void SetLength(float length) { _length = length; }
    /// Goes to a position and stands still there.
    void Place(float position);

    void Grab();
    void Drag(float distance, float seconds);
    void Release() { _held = false; }
    /// Called once a frame, after any `Drag`.
    void Advance(float seconds);

private:
    float _position = 0, _velocity = 0, _length = 0;
    bool _held = false, _dragged = false;
};

}  // namespace Mirrorling
