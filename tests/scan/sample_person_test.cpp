#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "scan/camera/sample_camera.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using Act = SamplePerson::Act;

/// The sample person as the sample camera shows it: how far the left arm and leg hang out from straight down, in
/// degrees, and how far the hips are from the camera, in metres.
struct Stance {
    float arm = 0, leg = 0, distance = 0;
};

class SamplePersonInTheRoom : public testing::Test {
protected:
    SamplePersonInTheRoom() {
        app.SetFrameSeconds(0.25);
        app.Await(camera.StartRunning({.portrait = true}));
    }

    /// Asks, and lets the person act for that long.
    Stance After(Act act, double seconds) {
        camera.Ask(act);
        for (double time = 0; time < seconds; time += 0.25) {
            app.Step();
            camera.LatestFrame();
        }
        const auto at = [&](const char* bone) {
            return app.Find("SampleRoom")->GetTransform().FindDescendant(std::string("mixamorig:") + bone)->Position();
        };
        const auto fromDown = [](Vec3 from, Vec3 to) {
            return glm::degrees(std::acos(glm::dot(glm::normalize(to - from), -kUp)));
        };
        const Vec3 viewpoint = app.Find("SampleRoom")->GetComponentInChildren<Camera>()->GetTransform().Position();
        return {fromDown(at("LeftArm"), at("LeftHand")), fromDown(at("LeftUpLeg"), at("LeftFoot")),
                glm::length(Vec2(at("Hips").x, at("Hips").z) - Vec2(viewpoint.x, viewpoint.z))};
    }

    TestApp app;
    SampleCamera& camera = *SampleCamera::Shared();
};

// What the body scan asks for a little of is done a little, and once more after a pause while the request stands;
// what doesn't concern a limb leaves it where it was.
TEST_F(SamplePersonInTheRoom, AnswersEachRequestOfTheBodyScan) {
    const Stance far = After(Act::StandBack, 3);
    const Stance closer = After(Act::ComeCloser, 2);
    EXPECT_LT(closer.distance, far.distance - 0.3f);
    const Stance closerStill = After(Act::ComeCloser, 3);
    EXPECT_LT(closerStill.distance, closer.distance - 0.3f);
    const Stance back = After(Act::StepBack, 2);
    EXPECT_GT(back.distance, closerStill.distance + 0.1f);

    const Stance armsOut = After(Act::HoldArmsOut, 2);
    EXPECT_GT(armsOut.arm, far.arm + 2);
    const Stance raised = After(Act::RaiseArms, 2);
    EXPECT_GT(raised.arm, armsOut.arm + 5);
    const Stance lowered = After(Act::LowerArms, 2);
    EXPECT_LT(lowered.arm, raised.arm - 3);
    const Stance loweredAgain = After(Act::LowerArms, 3);
    EXPECT_LT(loweredAgain.arm, lowered.arm - 3);

    const Stance apart = After(Act::StandApart, 2);
    const Stance wider = After(Act::FeetWider, 2);
    EXPECT_GT(wider.leg, apart.leg + 1);
    const Stance narrower = After(Act::FeetCloser, 2);
    EXPECT_LT(narrower.leg, wider.leg - 1);

    const Stance still = After(Act::HoldStill, 4);
    EXPECT_NEAR(still.arm, narrower.arm, 0.5f);
    EXPECT_NEAR(still.leg, narrower.leg, 0.5f);
    EXPECT_NEAR(still.distance, back.distance, 0.05f);
}

}  // namespace
}  // namespace Mirrorling
