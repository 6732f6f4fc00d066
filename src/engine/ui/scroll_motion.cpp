/*
 * Tracks a scroll position together with its velocity. `Grab` starts from a standstill, `Drag`
 * moves the position and measures the speed, and `Advance` lets that speed run down once the
 * finger is gone, while pulling any overshoot back to the nearer end. Exponential factors keep the
 * feel alike at different frame rates.
 */
#include "engine/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Mirrorling {
namespace {

// Rates of exponential decay, per second.
constexpr float kFriction = 4;
constexpr float kBrakeBeyondEnd = 40;
constexpr float kSpring = 14;
constexpr float kVelocitySmoothing = 30;

constexpr float kDragShareBeyondEnd = 0.35f;
constexpr float kRestingSpeed = 5;
constexpr float kRestingDistance = 0.1f;

}  // namespace

float ScrollMotion::Overshoot() const {
    return _position - std::clamp(_position, 0.0f, _length);
}

void ScrollMotion::Place(float position) {
    _position = position;
    _velocity = 0;
}

void ScrollMotion::Grab() {
    _held = true;
    _velocity = 0;
}

void ScrollMotion::Drag(float distance, float seconds) {
    // The resistance applies to the finger's whole way beyond the end, so that coming back retraces it.
    const float finger = _position + Overshoot() * (1 / kDragShareBeyondEnd - 1) + distance;
    // At -35 the finger counts as 100 before the start (35 / 0.35), so dragging 100 back lands on
    // 0.
    const float inside = std::clamp(finger, 0.0f, _length);
    _position = inside + (finger - inside) * kDragShareBeyondEnd;
    if (seconds > 0) _velocity = std::lerp(distance / seconds, _velocity, std::exp(-kVelocitySmoothing * seconds));
    _dragged = true;
}

void ScrollMotion::Advance(float seconds) {
    // A velocity measured in this frame must not fade yet. A held finger that rests does fade it,
    // so a late release doesn't fling.
    if (std::exchange(_dragged, false)) return;
    if (_held) {
        _velocity *= std::exp(-kVelocitySmoothing * seconds);
        return;
    }
    _velocity *= std::exp(-(Overshoot() == 0 ? kFriction : kBrakeBeyondEnd) * seconds);
    if (std::abs(_velocity) < kRestingSpeed) _velocity = 0;
    _position += _velocity * seconds;

    const float remaining = Overshoot() * std::exp(-kSpring * seconds);
    _position = std::clamp(_position, 0.0f, _length) + (std::abs(remaining) < kRestingDistance ? 0 : remaining);
}

}  // namespace Mirrorling
