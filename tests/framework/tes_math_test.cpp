#include "framework/math/tes_math.h"

#include <gtest/gtest.h>

namespace Mirrorling {
namespace {

TEST(TesMath, EveryStoredEasingNumberGivesItsCurve) {
    constexpr float kTimes[] = {0, 0.2f, 0.45f, 0.8f, 1};
    // Worked out from the closed formulas in double precision.
    constexpr double kValues[][std::size(kTimes)] = {
        {0, 0.2, 0.45, 0.8, 1},                      // Linear
        {0, 0.2, 0.45, 0.8, 1},                      // Curve
        {0, 0.5573, 1.0004, 0.97236, 1},             // Spring
        {0, 0.04, 0.2025, 0.64, 1},                  // InQuad
        {0, 0.36, 0.6975, 0.96, 1},                  // OutQuad
        {0, 0.08, 0.405, 0.92, 1},                   // InOutQuad
        {0, 0.008, 0.09113, 0.512, 1},               // InCubic
        {0, 0.488, 0.83362, 0.992, 1},               // OutCubic
        {0, 0.032, 0.3645, 0.968, 1},                // InOutCubic
        {0, 0.0016, 0.04101, 0.4096, 1},             // InQuart
        {0, 0.5904, 0.90849, 0.9984, 1},             // OutQuart
        {0, 0.0128, 0.32805, 0.9872, 1},             // InOutQuart
        {0, 0.00032, 0.01845, 0.32768, 1},           // InQuint
        {0, 0.67232, 0.94967, 0.99968, 1},           // OutQuint
        {0, 0.00512, 0.29525, 0.99488, 1},           // InOutQuint
        {0, 0.04894, 0.23959, 0.69098, 1},           // InSine
        {0, 0.30902, 0.64945, 0.95106, 1},           // OutSine
        {0, 0.09549, 0.42178, 0.90451, 1},           // InOutSine
        {0.00098, 0.00391, 0.0221, 0.25, 1},         // InExpo
        {0, 0.75, 0.95581, 0.99609, 0.99902},        // OutExpo
        {0.00049, 0.00781, 0.25, 0.99219, 0.99951},  // InOutExpo
        {0, 0.0202, 0.10697, 0.4, 1},                // InCirc
        {0, 0.6, 0.83516, 0.9798, 1},                // OutCirc
        {0, 0.04174, 0.28206, 0.95826, 1},           // InOutCirc
        {0, 0.06, 0.24984, 0.6975, 1},               // InBounce
        {0, 0.3025, 0.81891, 0.94, 1},               // OutBounce
        {0, 0.11375, 0.46219, 0.88625, 1},           // InOutBounce
        {0, -0.04645, -0.09839, 0.2942, 1},          // InBack
        {0, 0.7058, 1.0653, 1.0465, 1},              // OutBack
        {0, -0.09256, 0.25941, 1.0926, 1},           // InOutBack
        {0, -0.00195, 0.01105, -0.125, 1},           // InElastic
        {0, 1.125, 1.0442, 1.0019, 1},               // OutElastic
        {0, 0.00781, -0.125, 0.99219, 1},            // InOutElastic
    };
    for (int type = 0; type < std::ssize(kValues); ++type) {
        for (int i = 0; i < std::ssize(kTimes); ++i) {
            EXPECT_NEAR(TesMath::Ease(EasingType(type), kTimes[i]), kValues[type][i], 1e-4)
                << type << " at " << kTimes[i];
        }
    }
    EXPECT_THROW(TesMath::Ease(EasingType(std::size(kValues)), 0), std::out_of_range);
    EXPECT_EQ(TesMath::Spring(2), 1);
}

TEST(TesMath, RemapStaysInsideTheNewRange) {
    EXPECT_EQ(TesMath::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(TesMath::Remap(20, 0, 10, 100, 200), 200);
    EXPECT_EQ(TesMath::Remap(-3, 0, 10, 100, 200), 100);
    EXPECT_EQ(TesMath::Remap(5, 1, 1, 100, 200), 100);
}

}  // namespace
}  // namespace Mirrorling
