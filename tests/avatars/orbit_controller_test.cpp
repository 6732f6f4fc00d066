/*
 * Feeds made-up touches to an orbit camera and checks its angle, height and distance. The scene
 * string sets the speeds and limits, and the fixture lets the camera come to rest and enters the
 * touch zone before a test begins. Move plays one whole gesture and settles again, so the results
 * of successive gestures add up.
 */
#include "avatars/views/orbit_controller.h"

#include <gtest/gtest.h>

#include "core/app_run.h"
#include "engine/render/camera.h"
#include "platform/input/input.h"
#include "support/test_app.h"

namespace Vorn::OrbitView {
namespace {

constexpr const char* kScene = R"(
    object Eye {
        position: [0, 0, -2]
        Camera {}
        OrbitController { _touchRect: Zone, xSpeed: 12, ySpeed: 1, yMinLimit: -1 }
        FrustrumSet { yShift: 0.4 }
    }
    object Zone { TouchRectZone {} }
)";

class Orbit : public testing::Test {
protected:
    Orbit() {
        app.AddScene("test_orbit");
        Settle();
        app.Component<TouchRectZone>()->OnZoneEnter(true);
    }

    void Settle() { app.StepSeconds(3); }
    Transform& Eye() { return app.Find("Eye")->GetTransform(); }
    float Distance() { return glm::distance(Eye().Position(), {0, app.Component<OrbitController>()->TargetY(), 0}); }

    /// Fingers 200 pixels apart, each of which moves that far in one frame.
    void Move(const std::vector<Vec2>& ways) {
        Input& input = AppState<Input>();
        const auto start = [](int finger) { return Vec2(100 + 200 * finger, 400); };
        for (int i = 0; i < std::ssize(ways); ++i) input.TouchDown(i, start(i));
        // The controller needs a frame with the fingers at their start, so that the next one shows
        // a movement.
        app.Step();
        for (int i = 0; i < std::ssize(ways); ++i) input.TouchMove(i, start(i) + ways[i]);
        app.Step();
        for (int i = 0; i < std::ssize(ways); ++i) input.TouchUp(i, start(i) + ways[i]);
        Settle();
    }

    TestApp app{{.content = {{"test_orbit.scene", kScene}}}};
};

TEST_F(Orbit, StartsAtTheClampedDistanceWithItsPictureShifted) {
    // The eye is placed 2 away from the origin, which is too near, and is brought out to 3.5.
    EXPECT_NEAR(Distance(), 3.5f, 0.001f);
    EXPECT_NEAR(app.Component<Camera>()->WorldToViewportPoint({}).y, 0.3f, 0.001f);
}

TEST_F(Orbit, OneFingerTurnsButOnlyInsideTheZone) {
    Move({{100, 0}});
    EXPECT_NEAR(Eye().EulerAngles().y, 72, 0.01f);
    // Three fingers turn nothing, and neither does one after the zone has been left.
    Move({{50, 0}, {50, 0}, {50, 0}});
    app.Component<TouchRectZone>()->OnZoneEnter(false);
    Move({{100, 0}});
    EXPECT_NEAR(Eye().EulerAngles().y, 72, 0.01f);
}

TEST_F(Orbit, TwoFingersShiftTheHeightWhenTheyMoveAlike) {
    Move({{0, 10}, {0, 12}});
    EXPECT_NEAR(Eye().Position().y, -0.6f, 0.001f);
    // Travels of 10 and 12 pixels pass as alike; 10 and 15 don't, and change nothing.
    Move({{0, 10}, {0, 15}});
    EXPECT_NEAR(Eye().Position().y, -0.6f, 0.001f);
    // The first gesture of about ten pixels brought 0.6, so twenty would lead beyond yMinLimit;
    // the height stops at -1.
    Move({{0, 20}, {0, 20}});
    EXPECT_NEAR(Eye().Position().y, -1, 0.001f);
}

TEST_F(Orbit, APinchZoomsForAsLongAsTheFingersMove) {
    Move({{-50, 0}, {50, 0}});
    const float oneFrameOfEasing = 1.0f / 12;
    // The goal is 3.5 * exp(-0.8), about 1.57, but a twelfth of the way there gives about 3.34.
    // The three seconds of Settle add nothing, since the fingers have stopped.
    EXPECT_NEAR(Distance(), Lerp(3.5f, 3.5f * std::exp(-0.8f), oneFrameOfEasing), 0.001f);
}

}  // namespace
}  // namespace Vorn::OrbitView
