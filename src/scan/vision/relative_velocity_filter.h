#pragma once

#include <optional>
#include <vector>

namespace Mirrorling {

/// Smooths one coordinate of a landmark: strongly while it rests, hardly at all while it moves fast.
class RelativeVelocityFilter {
public:
    /// Higher values trade steadiness for less lag.
    float velocityScale = 10;

    /// `timestamp` is in seconds. `valueScale` makes the velocity independent of the tracked object's size.
    /// Gives nothing, and changes nothing, for a timestamp that is not later than the last one.
    std::optional<float> Apply(double timestamp, float valueScale, float value);

private:
    struct Step {
        float distance = 0;
        double duration = 0;
    };

    std::vector<Step> _window;  // the oldest first
    std::optional<double> _lastTimestamp;
    float _lastScaledValue = 0;
    float _output = 0;
};

}  // namespace Mirrorling
