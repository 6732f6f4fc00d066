/*
 * Feeds hand-made landmarks to a BodyAssistant and checks what it reports about visibility,
 * position and limb angles. Figure and Posed build the landmarks, and Record collects the statuses
 * that a callback list sends. The assistant carries smoothed values and past frames from call to
 * call, so each case starts with a new one.
 */
#include "scan/body/body_assistant.h"

#include <gmock/gmock.h>

namespace Vorn::BodyAssistance {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kSeen = 5, kHidden = -5;

/// A figure whose landmarks fill a box of the given size round `centre`.
Landmarks Figure(Vec2 centre, Vec2 size, float visibility = kSeen) {
    Landmarks landmarks;
    // All landmarks start at the centre, and two are then pushed to opposite corners to span the
    // box: centre 0.5, 0.5 with size 0.5, 0.8 puts Nose at 0.75, 0.9 and LeftAnkle at 0.25, 0.1.
    landmarks.fill(Vec4(centre, 0, visibility));
    landmarks[Nose] += Vec4(size / 2.0f, 0, 0);
    landmarks[LeftAnkle] -= Vec4(size / 2.0f, 0, 0);
    return landmarks;
}

Landmarks Posed(float leftArm, float rightArm, float leftLeg, float rightLeg) {
    Landmarks landmarks = Figure({0.5, 0.5}, {0, 0});
    landmarks[LeftShoulder].y = landmarks[RightShoulder].y = 0.8f;
    // At 0 degrees the tip is one unit straight below its root, and a positive angle swings it
    // towards greater x. The right limbs get negated angles, so that equal arguments make a
    // mirrored pose.
    const auto hang = [&](Landmark root, Landmark tip, float degrees) {
        landmarks[tip] =
            landmarks[root] + Vec4(std::sin(glm::radians(degrees)), -std::cos(glm::radians(degrees)), 0, 0);
    };
    hang(LeftShoulder, LeftWrist, leftArm);
    hang(RightShoulder, RightWrist, -rightArm);
    hang(LeftHip, LeftAnkle, leftLeg);
    hang(RightHip, RightAnkle, -rightLeg);
    return landmarks;
}

template <class Status>
void Record(CallbackList<Status>& list, std::vector<Status>& heard) {
    // The callback refers to the caller's vector, which must still exist whenever the list is
    // invoked.
    list.Add(nullptr, [&heard](Status status) { heard.push_back(status); });
}

TEST(BodyChecks, EveryPartMustStayVisibleForFiveFrames) {
    BodyAssistant checks;
    std::vector<bool> legReports;
    checks.OnVisibleStatus.Add(nullptr, [&](Body part, bool visible) {
        if (part == Body::LLeg) legReports.push_back(visible);
    });
    const Landmarks whole = Figure({0.5, 0.5}, {1, 1});
    Landmarks oneFootHidden = whole;
    oneFootHidden[30].w = oneFootHidden[32].w = kHidden;

    // Whole and hidden frames alternate, so no run of whole frames is longer than one. The ten
    // hidden frames each report false, and the whole ones report nothing.
    for (int frame = 0; frame < 20; ++frame) checks.CheckVisibilities(frame % 2 ? oneFootHidden : whole);
    EXPECT_EQ(legReports, std::vector(10, false));
    legReports.clear();
    // The last frame above was a hidden one, so counting starts afresh: four whole frames are too
    // few, and the fifth gives the single report of true.
    for (int frame = 0; frame < 4; ++frame) checks.CheckVisibilities(whole);
    EXPECT_FALSE(checks.IsVisible);
    checks.CheckVisibilities(whole);
    EXPECT_TRUE(checks.IsVisible);
    EXPECT_THAT(legReports, ElementsAre(true));
}

TEST(BodyChecks, PositionIsJudgedByAreaAndCentre) {
    // The boxes' areas are 0.4, 0.28, 0.4 and 0.585, of which only 0.28 is too small. The third
    // and fourth have a good area but lie off centre, by 0.12 across and 0.17 down, so advice and
    // areaOk can disagree.
    const struct {
        Landmarks landmarks;
        BodyPos advice;
        bool areaOk;
    } cases[] = {
        {Figure({0.5, 0.5}, {0.5, 0.8}), BodyPos::Ok, true},
        {Figure({0.5, 0.5}, {0.35, 0.8}), BodyPos::Closer, false},
        {Figure({0.62, 0.5}, {0.5, 0.8}), BodyPos::Closer, true},
        {Figure({0.5, 0.33}, {0.9, 0.65}), BodyPos::Further, true},
        {Figure({0.5, 0.5}, {0.5, 0.8}, 0.7f), BodyPos::Closer, false},  // no landmark is confident
    };
    for (const auto& [landmarks, advice, areaOk] : cases) {
        BodyAssistant checks;
        std::vector<BodyPos> heard;
        Record(checks.OnBodyPos, heard);
        for (int frame = 0; frame < 40; ++frame) checks.CheckBodyPosition(landmarks);
        EXPECT_EQ(heard.front(), BodyPos::Closer) << "the area is smoothed from 0";
        EXPECT_EQ(heard.back(), advice);
        EXPECT_EQ(checks.IsAreaOk, areaOk);
    }
}

TEST(BodyChecks, ArmsAndLegsAreJudgedByTheirAngles) {
    using enum HandsStatus;
    using enum LegsStatus;
    // The last case separates the two rules. Arms at 50 and 10 average 30, just like the accepted
    // 21 and 39, yet are refused, so each arm counts by itself. Legs at 28 and 1 pass because they
    // are 29 degrees apart, between the refused 9 and 31.
    const std::tuple<Landmarks, HandsStatus, LegsStatus> cases[] = {
        {Posed(21, 39, 5, 6), ArmsOk, LegsOk},
        {Posed(30, 19, 4, 5), ArmsHigher, LegsWider},
        {Posed(41, 30, 16, 15), ArmsLower, LegsCloser},
        {Posed(50, 10, 28, 1), ArmsHigher, LegsOk},
    };
    for (const auto& [landmarks, arms, legs] : cases) {
        BodyAssistant checks;
        std::vector<HandsStatus> armReports;
        std::vector<LegsStatus> legReports;
        Record(checks.OnHandsStatus, armReports);
        Record(checks.OnLegsStatus, legReports);
        checks.CalcAngles(landmarks);
        checks.ChangeHandsAngleStatus();
        checks.ChangeLegsAngleStatus();
        EXPECT_THAT(armReports, ElementsAre(arms));
        EXPECT_THAT(legReports, ElementsAre(legs));
        EXPECT_EQ(checks.IsAngleArmsOk, arms == ArmsOk);
        EXPECT_EQ(checks.IsAngleLegsOk, legs == LegsOk);
    }
}

TEST(BodyChecks, AMovingArmIsNotJudgedUntilTheMovementIsSevenFramesOld) {
    BodyAssistant checks;
    std::vector<HandsStatus> heard;
    Record(checks.OnHandsStatus, heard);
    // The right arm's jump from 60 to 25 degrees silences the next six frames. At the seventh, the
    // 60 no longer counts, and the remaining swings between 25 and 35 are not taken for movement.
    checks.CalcAngles(Posed(30, 60, 8, 8));
    for (float angle : {25, 30, 35, 25, 30, 35}) {
        checks.CalcAngles(Posed(angle, angle, 8, 8));
        checks.ChangeHandsAngleStatus();
    }
    EXPECT_THAT(heard, IsEmpty());
    checks.CalcAngles(Posed(30, 30, 8, 8));
    checks.ChangeHandsAngleStatus();
    EXPECT_THAT(heard, ElementsAre(HandsStatus::ArmsOk));
}

}  // namespace
}  // namespace Vorn::BodyAssistance
