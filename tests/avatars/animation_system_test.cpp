/*
 * Tests how an avatar rig plays moves, using a real model and a sandbox in place of the server. A
 * test selects an avatar and announces its model through two transform channels, then picks a move
 * through the selection event. The rig answers by announcing an Animator, and most checks compare
 * that animator's current clip with the clip the picked move has received. Faults set on the
 * sandbox delay or refuse the clip downloads.
 */
#include <gmock/gmock.h>

#include "avatars/rig/animation_events.h"
#include "avatars/rig/armature.h"
#include "core/files.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/humanoid_avatar.h"
#include "engine/gltf/gltf_import.h"
#include "support/sandbox.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

class AnimationSystem : public testing::Test {
protected:
    AnimationSystem() { app.AddScene("test"); }

    /// Selects a new avatar object, and then loads its model.
    Ref<Transform> ShowAvatar() {
        const Ref<Transform> avatar = &SceneObject::Create("Avatar")->GetTransform();
        // The avatar is selected while it is still empty and announced as loaded once the model
        // hangs under it, so the rig hears the two events in that order.
        Channel("testSelected")->InvokePrimary(avatar);
        app.Asset<GltfImport>("people/default/model.glb")->InstantiateMainScene(avatar);
        Channel("testLoaded")->InvokePrimary(avatar);
        app.Step(5);
        return avatar;
    }
    Ref<AnimationSettings> Pick(std::string_view name) {
        const auto move = app.Asset<RootDataAsset>("moveCatalogue")->FindNested<AnimationSettings>(name);
        app.Asset<AnimationObjectEvent>("moveEvents/animationSelect")->Invoke(move);
        return move;
    }
    Ref<TransformTwoStateEvent> Channel(std::string_view name) { return app.Asset<TransformTwoStateEvent>(name); }
    Ref<Animator> Announced() { return app.Asset<AnimatorComponentEvent>("moveEvents/animator")->Last(); }
    bool ComesToPlay(const Ref<AnimationSettings>& move) {
        // A move has no clip until it is loaded, so that is tested first; otherwise an animator
        // playing nothing could pass for one playing the move.
        return app.StepUntil([&] { return move->Clip && Announced()->CurrentClip() == move->Clip; });
    }
    bool IsSpinning() { return app.Find("ClipLoading")->IsActiveSelf(); }

    // Declared before the app, which needs its settings file at construction and is destroyed
    // first.
    Sandbox sandbox;
    TestApp app{
        {.content = {{"test.assets", "TransformTwoStateEvent testLoaded {}  TransformTwoStateEvent testSelected {}"},
                     {"test.scene", "object Rig : AvatarRig(@testLoaded, @testSelected) {}"}},
         .settingsFile = sandbox.SettingsFile()}};
};

TEST_F(AnimationSystem, RigsAllBonesOfALoadedModelAndIdlesWithoutADownload) {
    const Ref<Transform> avatar = ShowAvatar();
    for (int bone = 0; bone < Human::kBoneCount; ++bone)
        EXPECT_GE(Announced()->Avatar()->Rig().EntryOf(bone), 0) << bone;
    EXPECT_EQ(app.Asset<AnimatorComponentEvent>("moveEvents/controllerOverride")->Last(), Announced());
    EXPECT_LT(std::abs(avatar->FindDescendant("mixamorig:LeftHand")->Position().x), 0.35f) << "the arms hang";

    ASSERT_TRUE(ComesToPlay(Pick("0_Idle")));
    EXPECT_FALSE(IsSpinning());
    // The idle move plays without any request for clip content.
    EXPECT_TRUE(sandbox.Requests("/Android").empty());
}

TEST_F(AnimationSystem, TheNewestPickWinsAndAClipIsDownloadedOnce) {
    ShowAvatar();
    const Ref<AnimationSettings> known = Pick("1_Wave");
    EXPECT_TRUE(IsSpinning());
    ASSERT_TRUE(ComesToPlay(known));

    // The stall holds back the 6_Disco clip while 1_Wave, already loaded, is picked again. When
    // the stall ends the late clip still arrives, but it must not replace the newer pick.
    sandbox.Stall("/Android/files");
    const Ref<AnimationSettings> slow = Pick("6_Disco");
    Pick("1_Wave");
    app.StepSeconds(0.5);
    sandbox.ClearFaults();
    ASSERT_TRUE(app.StepUntil([&] { return bool(slow->Clip); }));
    app.StepSeconds(1);
    EXPECT_EQ(Announced()->CurrentClip(), known->Clip);
    EXPECT_FALSE(IsSpinning());

    ASSERT_TRUE(ComesToPlay(Pick("6_Disco")));
    // One request for 1_Wave and one for 6_Disco; picking either again adds none.
    EXPECT_EQ(sandbox.Requests("/Android/files").size(), 2u);
}

TEST_F(AnimationSystem, AClipThatCannotBeHadIsReported) {
    ShowAvatar();
    sandbox.Fail("/Android/files", 500);
    Pick("7_Twist");
    // The loading sign has to go away after a failure too.
    ASSERT_TRUE(app.StepUntil([&] { return !IsSpinning(); }));
    EXPECT_THAT(app.TakeErrors(), testing::Contains("Can't get clip 7_Twist"));
}

TEST_F(AnimationSystem, AWalkingAvatarReturnsToItsPlaceAndTheMoveFollowsTheSelection) {
    const Ref<Transform> first = ShowAvatar();
    const Ref<Animator> firstAnimator = Announced();
    const Ref<AnimationSettings> walk = Pick("4_Catwalk");
    ASSERT_TRUE(app.StepUntil([&] { return FindArmature(first)->LocalPosition().z > 0.3f; }));

    ASSERT_TRUE(ComesToPlay(Pick("1_Wave")));
    app.StepSeconds(1);
    // The walk moved the armature along z; another move has to put it back at the origin exactly.
    EXPECT_EQ(FindArmature(first)->LocalPosition(), Vec3());

    Pick("4_Catwalk");
    // No move is picked for the new avatar: it has to take over the walk from the selection event.
    ShowAvatar();
    EXPECT_NE(Announced(), firstAnimator);
    ASSERT_TRUE(ComesToPlay(walk));
    Channel("testSelected")->InvokePrimary(first);
    // Nothing is stepped in between, so the animator is announced within the selection call
    // itself.
    EXPECT_EQ(Announced(), firstAnimator);
    EXPECT_TRUE(ComesToPlay(walk));
}

TEST_F(AnimationSystem, AModelThatArrivesLateLeavesTheMovesWithTheSelectedAvatar) {
    const Ref<Transform> late = &SceneObject::Create("Late")->GetTransform();
    // Late is selected without a model and loses the selection before its model comes. Its loading
    // must then not announce its animator; selecting it again does.
    Channel("testSelected")->InvokePrimary(late);
    ShowAvatar();
    const Ref<Animator> shown = Announced();

    app.Asset<GltfImport>("people/default/model.glb")->InstantiateMainScene(late);
    Channel("testLoaded")->InvokePrimary(late);
    const Ref<AnimationSettings> wave = Pick("1_Wave");
    EXPECT_TRUE(ComesToPlay(wave));
    EXPECT_EQ(Announced(), shown);

    Channel("testSelected")->InvokePrimary(late);
    EXPECT_NE(Announced(), shown);
    EXPECT_TRUE(ComesToPlay(wave));
}

TEST_F(AnimationSystem, EveryMoveOfTheCatalogueIsSmoothStaysAboveTheFloorAndEndsWhereItBegan) {
    constexpr float kStep = 1 / 120.0f;   // seconds
    constexpr float kFastestTurn = 1000;  // degrees a second, which only a punch comes near
    ShowAvatar();
    const HumanRig& rig = Announced()->Avatar()->Rig();
    for (const auto& move : app.Asset<AnimationSettingsRegistry>("moveCatalogue")->Animations()) {
        SCOPED_TRACE(move->Name());
        const Ref<AnimationSettings> picked = Pick(move->Name());
        ASSERT_TRUE(ComesToPlay(picked));
        const Motion& motion = picked->Clip->GetMotion();
        EXPECT_EQ(motion.MovesRoot(), move->applyRootMotion);
        EXPECT_LT(glm::length(motion.RootTravel(0, motion.Length()).position), 1e-3);

        float lowestToe = 1, fastest = 0;
        // Sampling starts one step before zero, so the pose at time 0 is compared with a
        // predecessor as well.
        std::vector<HumanRig::LocalPose> before = rig.Retarget(motion.SamplePose(-kStep));
        for (float time = 0; time < motion.Length(); time += kStep) {
            const std::vector<HumanRig::LocalPose> pose = rig.Retarget(motion.SamplePose(time));
            for (size_t i = 0; i < pose.size(); ++i) {
                // A quaternion and its negative are the same rotation, hence the absolute value.
                // Rounding can lift the dot product just above 1, where acos gives no number,
                // hence the limit.
                const float cosine = std::min(std::abs(glm::dot(pose[i].rotation, before[i].rotation)), 1.0f);
                // The angle between two rotations is twice the arc cosine of their dot product. At
                // 120 samples a second, 8 degrees in one step make 960 degrees a second, just
                // within the limit.
                fastest = std::max(fastest, glm::degrees(2 * std::acos(cosine)) / kStep);
            }
            for (const Human::Side side : Human::kSides) {
                // Column 3 of the matrix is the joint's position, so its y is the height.
                lowestToe = std::min(lowestToe, rig.ToRootSpace(pose)[rig.EntryOf(Bone(side, Human::kToes))][3].y);
            }
            before = pose;
        }
        EXPECT_LT(fastest, kFastestTurn);
        // This admits heights from 0 to 0.06: neither through the floor nor hovering above it.
        EXPECT_NEAR(lowestToe, 0.03f, 0.03f);
    }
}

}  // namespace
}  // namespace Mirrorling
