/*
 * Plays small text clips on a generated skeleton and reads the result from the height of the hips
 * or the position of the root. The fixture builds the model, lets it settle in the Stand state and
 * records that height, so each test measures movement relative to Stand and not to the rest pose.
 * Time advances only through the app's steps, 60 to a second.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/humanoid_avatar.h"
#include "engine/scene/object_template.h"
#include "support/test_app.h"
#include "support/test_skeleton.h"

namespace Mirrorling {
namespace {

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        const HumanDescription description = MakeTestSkeleton();
        std::vector<Transform*> made;
        // A parent is looked up in `made` by index, so the description must list each parent
        // before its children.
        for (const SkeletonBone& bone : description.skeleton) {
            made.push_back(
                &SceneObject::Create(bone.name, bone.parent < 0 ? nullptr : made[bone.parent])->GetTransform());
            made.back()->SetLocalPosition(bone.position);
        }
        animator = made.front()->GetObject().AddComponent<Animator>();
        animator->SetAvatar(Create<HumanoidAvatar>(description));
        animator->SetController(app.Asset<AnimatorController>("testController"));
        // The pose reaches the transforms during a step, so the standing height has to be read
        // after it.
        app.Step();
        standing = HipsHeight(*animator);
    }

    static float HipsHeight(const Animator& of) { return of.GetTransform().Find("Hips")->Position().y; }
    float Crouch() const { return standing - HipsHeight(*animator); }

    // Wraps whatever controller is set at the moment, so a second call puts an override on top of
    // the first one.
    void PlayInSlot(const char* clip) {
        const auto replaced = Create<AnimatorOverrideController>(*animator->Controller());
        replaced->SetClip("Stand", app.Asset<AnimationClip>(clip));
        animator->SetController(replaced);
    }

    // Declared before `animator`, so the app exists before the handle and is destroyed after it.
    TestApp app{{.content = {{"stand.clip", "length 1  hips.move: 0 -0.1 0"},
                             {"crouch.clip", "length 1  hips.move: 0 -0.3 0"},
                             {"sink.clip", "length 2  hips.move: 0 = 0 -0.1 0 | 1 = 0 -0.5 0"},
                             {"walk.clip", "length 0.7  root.speed: 0 0 1"},
                             {"test.assets", R"(AnimatorController testController {
                                 states: [{ name: Stand, clip: @stand.clip }, { name: Crouch, clip: @crouch.clip }]
                                 transitions: [{ trigger: down, to: Crouch, duration: 1 }, { trigger: up, to: Stand }]
                             })"}}}};
    Ref<Animator> animator;
    float standing = 0;
};

TEST_F(AnimatorTest, ATriggerCrossFadesAndAnInterruptedFadeDoesNotJump) {
    animator->SetTrigger("down");
    app.Step(30);
    // 30 steps are half of the one-second fade: the hips are midway between -0.1 and -0.3, at
    // -0.2, which is 0.1 below Stand.
    EXPECT_NEAR(Crouch(), 0.1f, 1e-3);

    animator->SetTrigger("up");
    app.Step();
    EXPECT_NEAR(Crouch(), 0.1f, 0.01f);
    app.StepSeconds(0.3);
    EXPECT_NEAR(Crouch(), 0, 1e-4);
}

TEST_F(AnimatorTest, AnOverrideReplacesTheSlotAndACopyOfTheModelPlaysByItself) {
    PlayInSlot("crouch.clip");
    const Ref<Animator> copy = Instantiate(animator->GetObject())->GetComponent<Animator>();
    PlayInSlot("stand.clip");
    app.StepSeconds(0.5);
    EXPECT_NEAR(Crouch(), 0, 1e-4);
    // The copy was made while the slot held the crouch clip, so it stays at -0.3, 0.2 below Stand,
    // whatever the original plays later.
    EXPECT_NEAR(standing - HipsHeight(*copy), 0.2f, 1e-4);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAcrossLoopsOnlyWhenApplied) {
    PlayInSlot("walk.clip");
    app.StepSeconds(1);
    EXPECT_EQ(animator->GetTransform().Position(), Vec3());

    animator->GetTransform().SetLocalEulerAngles({0, 90, 0});
    animator->SetApplyRootMotion(true);
    app.Step(120);
    // The quarter turn sends the walk's z onto x, and 120 steps at speed 1 give 2 units. The 0.7 s
    // clip wraps at least twice on the way, so a jump back at the loop would show.
    EXPECT_LT(glm::distance(animator->GetTransform().Position(), Vec3(2, 0, 0)), 1e-3);
}

TEST_F(AnimatorTest, ADirectorHoldsAMomentUntilItReleasesTheAnimator) {
    animator->Direct(app.Asset<AnimationClip>("sink.clip"), 1, 0);
    app.StepSeconds(0.5);
    // At time 1 the sink clip has the hips at -0.5, 0.4 below Stand. Had the clip run on for the
    // half second, they would be rising again.
    EXPECT_NEAR(Crouch(), 0.4f, 1e-4);
    animator->Release();
    app.StepSeconds(0.5);
    EXPECT_NEAR(Crouch(), 0, 1e-4);
}

}  // namespace
}  // namespace Mirrorling
