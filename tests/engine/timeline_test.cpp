/*
 * Plays a timeline from a scene text and checks one camera and one light at chosen times. The
 * tracks count in beats and the test in seconds: at tempo 120 a beat lasts half a second, so the 8
 * beats take 4 seconds and then start over.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

// Shot positions are an angle in degrees, a height and a distance, so [90, 2, 3] is the point (3,
// 2, 0). Front aims at Subject and Side at its resting aim. Misbound is tied to an object with
// only a Light and Unbound to nothing; the other tracks must play regardless.
constexpr const char* kShow = R"(
    object Lens { Camera }
    object Subject { position: [0, 1, 0] }
    object Front { VirtualCamera { camera: Lens, lookAt: Subject } }
    object Side { VirtualCamera { camera: Lens, restingAim: [0, 2, 0] } }
    object Lamp { Light }
    object Show {
        TimelineDirector {
            bindings: { Front: Front, Side: Side, Lamp: Lamp, Misbound: Lamp }
            timeline: Timeline {
                tempo: 120, length: 8
                ShotTrack Front { shots: [{ start: 0, end: 4, from: [0, 1, 6], to: [0, 1, 2], fieldOfView: 30 }] }
                ShotTrack Side { shots: [{ start: 4, end: 8, from: [90, 2, 3], to: [90, 2, 3], fieldOfView: 50 }] }
                LightTrack Lamp { every: 4, colors: [#FF0000, #0000FF] }
                AnimationTrack Misbound; BeatTrack Unbound
            }
        }
    }
)";

TEST(Timeline, CutsBetweenViewsOnTheBeatAndLoops) {
    struct Moment {
        double seconds;
        Vec3 position, forward;
        float fieldOfView, red;
    };
    // One second is beat 2, halfway through the first shot, so the distance is 4, between 6 and 2.
    // At 2.1 seconds beat 4 has passed, which brings the side view and the blue light. Five
    // seconds is beat 10, and 10 - 8 = 2 repeats the second moment.
    constexpr Moment kMoments[] = {
        {0, {0, 1, 6}, {0, 0, -1}, 30, 1},
        {1, {0, 1, 4}, {0, 0, -1}, 30, 1},
        {2.1, {3, 2, 0}, {-1, 0, 0}, 50, 0},
        {5, {0, 1, 4}, {0, 0, -1}, 30, 1},
    };
    TestApp app({.content = {{"show.scene", kShow}}});
    app.AddScene("show");
    const Ref<Camera> camera = app.Component<Camera>();
    double now = 0;
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.seconds);
        // Steps by the difference from the previous moment, since the app's time runs on through
        // the loop.
        app.StepSeconds(moment.seconds - std::exchange(now, moment.seconds));
        // The first shot moves 4 units in 2 seconds, so 0.1 allows for a time that is 0.05 seconds
        // off.
        EXPECT_LT(glm::distance(camera->GetTransform().Position(), moment.position), 0.1f);
        EXPECT_LT(glm::distance(camera->GetTransform().Forward(), moment.forward), 1e-3f);
        EXPECT_EQ(camera->fieldOfView, moment.fieldOfView);
        EXPECT_NEAR(app.Component<Light>()->color.r, moment.red, 0.01f);
    }
}

}  // namespace
}  // namespace Mirrorling
