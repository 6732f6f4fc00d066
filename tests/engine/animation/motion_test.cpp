/*
 * Covers the way from score text to joint positions: ParseScore reads the text, Motion samples a
 * pose from its tracks, and HumanRig turns that pose into transforms for one particular skeleton.
 * The first tests check single values and error messages. The rig tests compare joints in root
 * space, because local rotations differ between skeletons even when the pose looks the same.
 */
#include <gmock/gmock.h>

#include "engine/animation/score_parser.h"
#include "support/test_skeleton.h"

namespace Mirrorling {
namespace {

using namespace Human;

Motion Parse(std::string_view text) {
    return Motion(ParseScore(text, "test.clip"));
}

Vec3 JointAt(const HumanRig& rig, const Motion& motion, float time, int bone) {
    // Column 3 of the root space matrix is the joint's position. The bone must exist in the rig,
    // since a missing one has a negative entry.
    return rig.ToRootSpace(rig.Retarget(motion.SamplePose(time)))[rig.EntryOf(bone)][3];
}

TEST(Track, PassesThroughItsKeysHoldsBetweenEqualOnesAndRepeats) {
    // Keys repeat every 4 and are delayed by 0.5. Time 402 becomes 401.5, which wraps to 1.5,
    // halfway between the keys at 1 and 2, so 5. Time 4.5 becomes 4, halfway from the key at 3 to
    // the first key's return at 5, so 5 again.
    const Track track({{1, Vec3(0)}, {2, Vec3(10)}, {3, Vec3(10)}}, 4, 0.5f);
    const std::pair<float, float> cases[] = {{1.5f, 0}, {2, 5},    {2.5f, 10}, {3, 10},
                                             {4.5f, 5}, {0.5f, 5}, {-2.5f, 0}, {402, 5}};
    for (const auto& [time, value] : cases) EXPECT_NEAR(track.Sample(time).x, value, 1e-3) << "at " << time;
}

TEST(Score, MirrorsAlternatesAndAddsTracks) {
    const Motion motion = Parse(R"(tempo 120 length 4
        hips.move mirrored: 0 = 0.1 -0.2 0  # right, then left
        hips.move: 0 0 0.3
        alternate.foot.roll: 0 = 30 | 2 = 0
        shape.jawOpen every 2: 0 = 0
            | 1 = 80)");
    // At tempo 120 a beat lasts half a second, so 4 beats make 2 seconds.
    EXPECT_FLOAT_EQ(motion.Length(), 2);
    // Second 1 is beat 2, half the loop, where the mirrored track plays with x negated: 0.1
    // becomes -0.1. The second hips.move track adds its 0.3 on z.
    EXPECT_EQ(motion.SamplePose(1).hipsOffset, Vec3(-0.1f, -0.2f, 0.3f));
    // The left foot runs half a loop behind the right, so at beat 2 it is at the key of beat 0,
    // while the right has reached its own key at 2.
    EXPECT_EQ(motion.SamplePose(1).feet[kLeftSide].roll, 30);
    EXPECT_EQ(motion.SamplePose(1).feet[kRightSide].roll, 0);
    // Second 1.5 is beat 3, which is beat 1 of the second two-beat repeat.
    EXPECT_EQ(motion.SampleShape(0, 1.5f), 80);
}

TEST(Score, RefusesBadTextWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "test.clip:1: expected 'length'"},
        {"length 0", "test.clip:1: a duration"},
        {"tempo 0 length 1", "tempo"},
        {"length 4\n\ntail.wag: 1", "test.clip:3: 'tail.wag' is not a control"},
        {"length 4\nhips.move: 0 nan 0", "test.clip:2: expected a number"},
        {"length 4\nhips.move: 0 = 1 2", "expected a number"},
        {"length 4\nboth.elbow: 2 = 1 | 1 = 5", "key times must rise"},
        {"length 4\nboth.elbow: 4 = 1", "key times must rise"},
        {"length 4\nboth.elbow every 3: 1", "not a multiple"},
        {"length 4\nleft.step: 0 = 0", "a step takes some time"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_THAT([&] { Parse(text); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(reason)));
    }
}

TEST(HumanRig, GivesTheSamePoseWhateverTheRestPoseAxesAndUnits) {
    const Motion motion = Parse(R"(length 1
        hips.move: 0.05 -0.2 0   hips.turn: 10 20 5   chest.turn: 20 -10 0
        right.arm: 0.5 1 0.3     right.elbow: 70      left.foot.move: 0.1 0.2 0.1)");
    const HumanRig plain(MakeTestSkeleton());
    const SkeletonShape shapes[] = {{.armsDown = 45, .elbowBend = 40, .legsApart = 8},
                                    {.skewedAxes = true},
                                    {.size = 100, .armsDown = 60, .orientation = FromEuler({-90, 180, 0})}};
    for (const SkeletonShape& shape : shapes) {
        const HumanRig rig(MakeTestSkeleton(shape));
        for (int bone = 0; bone < kBoneCount; ++bone) {
            if (rig.EntryOf(bone) < 0) continue;
            // Dividing by the size brings the skeleton that is 100 times larger back to the units
            // of the plain one.
            const Vec3 miss = JointAt(rig, motion, 0, bone) / shape.size - JointAt(plain, motion, 0, bone);
            EXPECT_LT(glm::length(miss), 1e-3) << NameOf(bone);
        }
    }
    // Agreement alone would also hold if the score moved nothing, so this checks that the arm
    // really is raised.
    EXPECT_GT(JointAt(plain, motion, 0, Bone(kRightSide, kHand)).y, JointAt(plain, motion, 0, kHead).y);
}

TEST(HumanRig, KeepsStandingFeetPlantedOnAnyLegsWhileTheRootWalksACurve) {
    const Motion walk = Parse(R"(length 2
        root.speed: 0 0 0.45   root.turn: 25   alternate.step: 1.2 = 0.8
        hips.turn mirrored: 0 = 0 -8 4)");
    for (const float legLength : {0.7f, 1.0f, 1.2f}) {
        const HumanRig rig(MakeTestSkeleton({.legLength = legLength}));
        const auto onFloor = [&](float time) {
            const Placement root = walk.RootTravel(0, time);
            // Root travel is scaled to the rig's legs before the joint is added; without that,
            // feet would slide on legs of other lengths.
            return root.position * rig.Scale() + root.Rotation() * JointAt(rig, walk, time, Bone(kRightSide, kToes));
        };
        // The right foot steps from 1.2 to 2 in each loop of 2, so it stands from 2 to 3.2. By
        // time 4 it has taken its next step.
        for (const float time : {2.3f, 2.7f, 3.2f}) EXPECT_LT(glm::distance(onFloor(time), onFloor(2)), 1e-3) << time;
        EXPECT_NEAR(onFloor(2).y, 0.02f, 1e-3);
        EXPECT_GT(glm::distance(onFloor(4), onFloor(2)), 0.7f * legLength);
    }
}

TEST(HumanRig, NamesTheBoneThatIsMissing) {
    HumanDescription description = MakeTestSkeleton();
    // Removes only the mapping; the bone itself stays in the skeleton.
    std::erase_if(description.human, [](const HumanBone& bone) { return bone.humanName == "LeftLowerLeg"; });
    EXPECT_THAT([&] { HumanRig{description}; },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("LeftLowerLeg")));
}

}  // namespace
}  // namespace Mirrorling
