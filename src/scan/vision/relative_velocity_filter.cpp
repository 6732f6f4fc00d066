/*
 * Blends each new value with the previous output, weighted by the recent speed of the scaled
 * value.
 */
#include "scan/vision/relative_velocity_filter.h"

#include <cmath>

namespace Mirrorling {
namespace {

constexpr size_t kWindowSize = 5;
constexpr double kAssumedFrameDuration = 1.0 / 30;

}  // namespace

std::optional<float> RelativeVelocityFilter::Apply(double timestamp, float valueScale, float value) {
    // Keeps the durations positive, so the division by their sum is defined.
    if (_lastTimestamp && timestamp <= *_lastTimestamp) return std::nullopt;

    float weight = 1;
    if (_lastTimestamp) {
        const Step step{value * valueScale - _lastScaledValue, timestamp - *_lastTimestamp};
        // The limit grows with the history: with five earlier steps it is 6 / 30 = 0.2 seconds.
        const double longest = double(_window.size() + 1) * kAssumedFrameDuration;
        Step sum = step;
        for (const Step& earlier : _window) {
            if (sum.duration + earlier.duration > longest) break;
            sum.distance += earlier.distance;
            sum.duration += earlier.duration;
        }
        _window.push_back(step);
        if (_window.size() > kWindowSize) _window.erase(_window.begin());
        // At rest the weight is 0 and the old output stays. With velocityScale 10 and a speed of
        // 0.9 it is 1 - 1 / 10 = 0.9.
        weight = 1 - 1 / (1 + velocityScale * std::abs(float(sum.distance / sum.duration)));
    }
    _lastTimestamp = timestamp;
    _lastScaledValue = value * valueScale;
    _output = weight * value + (1 - weight) * _output;
    return _output;
}

}  // namespace Mirrorling
