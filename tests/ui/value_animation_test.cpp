/*
 * Runs property animations on an object called "Subject" frame by frame and compares values and
 * callbacks with numbers worked out by hand. The fixture builds a new app from a scene text for
 * every Open, and the callbacks append one letter each to a shared string, which therefore shows
 * both who was called back and in what order. The cases rely on 60 frames a second and a default
 * duration of one second. The later tests cover replays, conflicts between groups, stopping,
 * shared groups, sequences and the curve helpers.
 */
#include <gmock/gmock.h>

#include "engine/render/renderer.h"
#include "engine/scene/object_template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/test_app.h"
#include "ui/animation/curve_extensions.h"
#include "ui/animation/sequence_animator.h"
#include "ui/animation/tes_animation.h"

namespace Tessaro::Animations {
namespace {

// A target for FloatMethod, which reads the start value from the described field and writes
// through the described method. Both are looked up by the names given in Describe, so these must
// match the scene texts.
class Dial final : public SceneComponent {
public:
    static void Describe(Type<Dial>& type) { type.Field("level", &Dial::level).Method("SetLevel", &Dial::SetLevel); }
    void SetLevel(float value) { level = value; }

    float level = 2;
};
MIRRORLING_REGISTER(Dial);

class ValueAnimations : public testing::Test {
protected:
    /// "Subject" stands at x = 2 and has the given body.
    void Open(const std::string& body) {
        app.reset();
        app.emplace(TestApp::Options{.content = {{"test.scene", "object Subject { position: [2, 0, 0]\n" + body + "}"},
                                                 {"slides.assets", "PositionX slide { finish: 1, operation: Add }"}}});
        app->AddScene("test");
        animator = app->Component<TesAnimator>();
        // Tests that loop over cases compare the whole string, so marks of the case before must
        // not remain.
        calls = "";
    }
    // Puts the given animations into a single group with the id "Go"; the second argument adds
    // components or child objects to Subject.
    void OpenWithAnimation(const std::string& animation, const std::string& more = "") {
        Open("TesAnimator { animationGroups: [TesAnimationGroup { id: Go; " + animation + " }] }\n" + more);
    }

    FinishCallback Note(char mark) {
        return [this, mark] { calls += mark; };
    }
    Transform& Subject() { return app->Find("Subject")->GetTransform(); }
    float X() { return Subject().Position().x; }

    std::optional<TestApp> app;
    Ref<TesAnimator> animator;
    std::string calls;
};

TEST_F(ValueAnimations, TimingModesAndOperationsGiveTheRightValueAtTheRightFrame) {
    // Without a start the run begins at the current x = 2, so finish 6 gives 2 + 4 * 15/60 = 3
    // after 15 frames. A finished run needs slightly more than 60 frames because the callback
    // comes a frame after the last value. Add aims at 2 + 6 = 8. Multiply with constant Start
    // keeps the start at 10 and aims at 2 * 3 = 6, so halfway is 8.
    const struct {
        const char* fields;
        int frames;
        // Constant Speed covers the range 0 to 4 in one second but sets out from the current 2, so
        // only half a second is left: 3 after 15 frames, done by 32. Loop at 135 frames is a
        // quarter into its third run, and swing at 105 is on its way back with a quarter left;
        // both give 3. The Curve easing is at 0.15625 after a quarter, hence 2.625, and the
        // undershoot of InBack is cut off at the start value.
        float x;
        // A zero duration without a delay calls back without having moved x; with a delay of 0.1,
        // which is six frames, the finish value is written once the delay is over.
        bool finished;
    } cases[] = {
        {"finish: 6", 15, 3, false},
        {"finish: 6", 62, 6, true},
        {"finish: 6, delay: 0.5", 29, 2, false},
        {"finish: 6, delay: 0.5", 60, 4, false},
        {"finish: 6, operation: Add", 62, 8, true},
        {"start: 10, finish: 3, operation: Multiply, constant: Start", 30, 8, false},
        {"start: 0, finish: 4, constant: Speed", 15, 3, false},
        {"start: 0, finish: 4, constant: Speed", 32, 4, true},
        {"finish: 6, loop: true", 135, 3, false},
        {"finish: 6, swing: true", 105, 3, false},
        {"finish: 6, easing: Curve", 15, 2.625f, false},
        {"finish: 6, easing: InBack", 15, 2, false},
        {"finish: 6, duration: 0", 1, 2, true},
        // These would divide zero by zero.
        {"finish: 6, duration: 0, delay: 0.1", 3, 2, false},
        {"finish: 6, duration: 0, delay: 0.1", 8, 6, true},
        {"start: 2, finish: 2, constant: Speed, delay: 0.1", 8, 2, true},
        {"start: 6, finish: 6, constant: Speed", 62, 6, true},
        {"start: 4, finish: 5, constant: Speed, easing: InCirc", 62, 5, true},
    };
    for (const auto& [fields, frames, x, finished] : cases) {
        // Names the row in a failure message, as all rows share the same checks.
        SCOPED_TRACE(fields);
        OpenWithAnimation(fmt::format("PositionX {{ {} }}", fields));
        animator->Play("Go", Note('a'));
        app->Step(frames);
        EXPECT_NEAR(X(), x, 1e-3);
        EXPECT_EQ(calls, finished ? "a" : "");
    }
}

TEST_F(ValueAnimations, EachKindWritesItsOwnProperty) {
    // The animations without a targetObjectName find their component on Subject or on an object
    // below it. PositionY has two targets of the same name, one of them under an inactive parent.
    OpenWithAnimation(R"(
        Rotation { finish: [0, 60, 0], operation: Add, targetObjectName: Turned }
        PositionY { finish: 4, multiComponents: true, excludeSelf: true, targetObjectName: Lifted }
        RectScale { finish: [30, 50] }
        GraphicColor { finish: #FF000000 }
        RendererColor { finish: #00FF00 }
        RendererShaderFloatProperty { property: _Glow, finish: 3, targetObjectName: Glowing }
        FloatMethod { componentType: Dial, method: SetLevel, property: level, finish: 3, operation: Multiply })",
                      R"(Dial {}
        object Turned { rotation: [0, 20, 0] }
        object Lifted { position: [1, 0, 0] }
        object Inner { active: false; object Lifted { position: [5, 0, 7] } }
        object Picture { UiRect { width: 10, height: 10 }; Image { color: #FFFFFF } }
        object Tinted { MeshRenderer { material: Material { shader: @shaders/unlit.shader } } }
        object Glowing { MeshRenderer { material: Material { properties: { _Glow: 1 } } } })");
    animator->Play("Go");
    // Half of the default second, so the values should be midway: the angle 20 + 60 / 2 = 50, the
    // height from 10 to 50 is 30, _Glow from 1 to 3 is 2, and the level from 2 to 2 * 3 = 6 is 4.
    app->Step(30);
    EXPECT_NEAR(Subject().Find("Turned")->EulerAngles().y, 50, 0.01f);
    // World position: Subject's x of 2 adds to the local 5. Only y may change, from 0 halfway to
    // 4, while x and z stay as they were.
    EXPECT_LT(glm::distance(Subject().Find("Inner/Lifted")->Position(), Vec3(7, 2, 7)), 1e-3);
    EXPECT_NEAR(app->Component<UiRect>("Picture")->Height(), 30, 0.01f);
    EXPECT_NEAR(app->Component<Image>()->GetColor().g, 0.5f, 1e-3);
    EXPECT_NEAR(app->Component<Renderer>("Tinted")->SharedMaterial()->MainColor().r, 0.5f, 1e-3);
    EXPECT_NEAR(app->Component<Renderer>("Glowing")->SharedMaterial()->GetFloat("_Glow"), 2, 1e-3);
    EXPECT_NEAR(app->Component<Dial>()->level, 4, 1e-3);
}

TEST_F(ValueAnimations, WhatCannotBeAnimatedIsLoggedAndCallsBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"GroupAlpha fade {}", "Can't get UiGroup of animation \"fade\""},
        {"FloatMethod odd { componentType: Nothing }", "Can't get Component Type of animation \"odd\""},
        {"FloatMethod { componentType: Dial, method: Spin, property: level }",
         "Can't find \"Spin\" Method in component"},
        {"FloatMethod { componentType: Dial, method: SetLevel, property: size }", "No \"size\" Property in component"},
    };
    for (const auto& [animation, line] : cases) {
        OpenWithAnimation(animation, "Dial {}");
        // An animation that finds no target still calls back, so that whoever waits for it can go
        // on; an unknown group id is logged but its callback is never run.
        animator->Play("Go", Note('a'));
        animator->Play("Unknown", Note('b'));
        app->Step();
        EXPECT_EQ(calls, "a");
        EXPECT_TRUE(app->Logged(line)) << app->LogText();
        EXPECT_TRUE(app->Logged("Can't find animation. Please check animation id"));
        app->TakeErrors();
    }
}

TEST_F(ValueAnimations, AReplayReplacesTheCallbackAndRestartsOnlyWithPlayOver) {
    for (const bool playOver : {false, true}) {
        OpenWithAnimation(fmt::format("PositionX {{ finish: 4, operation: Add, playOver: {} }}", playOver));
        animator->Play("Go", Note('a'));
        app->Step(30);
        // The first run has brought x from 2 to 4 by now. Without playOver it goes on to 6; with
        // it, a new run adds 4 to the current 4 and ends at 8. Either way only the second callback
        // is called.
        animator->Play("Go", Note('b'));
        app->Await(animator->Wait());
        EXPECT_NEAR(X(), playOver ? 8 : 6, 1e-3);
        EXPECT_EQ(calls, "b");
    }
}

// A play under an animator not yet searched takes over the callback only once it has found its targets, a frame later.
// A run that ends in that frame calls back whoever played it, and the new run calls back the new player.
TEST_F(ValueAnimations, APlayThatLooksForTargetsTakesOverTheCallbackOnlyOnceItHasThem) {
    Open("object Other {}");
    const Ref<TesAnimation> slide = app->Asset<TesAnimation>("slide");
    const Ref<SceneObject> other = app->Find("Other");
    // The asset is played directly, without a TesAnimator, and looks for its targets on the object
    // passed in. Adding 1 takes x from 2 to 3, the value the next line waits for.
    slide->Play(app->Find("Subject"), Note('a'));
    ASSERT_TRUE(app->StepUntil([&] { return X() == 3; }));
    // The run has written its last value and ends at the next frame.
    slide->Play(other, Note('b'));
    EXPECT_EQ(calls, "");
    app->Step();
    EXPECT_EQ(calls, "a");
    app->Await(slide->Wait(false, nullptr));
    EXPECT_EQ(calls, "ab");
    // Targets accumulate, and a run goes on from the first one's value.
    EXPECT_NEAR(X(), 4, 1e-3);
}

TEST_F(ValueAnimations, AGroupStopsThoseThatAnimateTheSamePropertyEvenBeforeTheyHaveBegun) {
    // With 0 frames Slow has been asked to play but has not yet moved anything; with 10 it is
    // under way.
    for (const int frames : {0, 10}) {
        Open(R"(TesAnimator { animationGroups: [
            TesAnimationGroup { id: Slow; PositionX { finish: 9, duration: 2 } }
            TesAnimationGroup { id: Fast; PositionX { finish: -1, duration: 0.2 } }
            TesAnimationGroup { id: Rise; PositionY { finish: 5 } }] })");
        animator->Play("Slow", Note('s'));
        animator->Play("Rise", Note('r'));
        app->Step(frames);
        animator->Play("Fast", Note('f'));
        // Stopping a rival calls its callback at once, inside Play. Rise animates another property
        // and is left alone.
        EXPECT_EQ(calls, "s");
        // Longer than the 2 seconds of Slow, so a run that had not really stopped would show in x.
        app->StepSeconds(3);
        EXPECT_EQ(calls, "sfr");
        EXPECT_EQ(Subject().Position(), Vec3(-1, 5, 0));
    }
}

TEST_F(ValueAnimations, StoppingAndDestroyingEndARunWithoutItsCallback) {
    OpenWithAnimation("PositionX { finish: 6 }");
    animator->Play("Go", Note('a'));
    app->Step(30);
    animator->Stop(false);
    app->Step(60);
    EXPECT_NEAR(X(), 4, 1e-3);

    animator->Play("Go", Note('b'));
    // The task is taken before the object is destroyed and must still complete afterwards, or the
    // Await below would not return normally. Neither "a" nor "b" may be called back.
    const Task<> waiting = animator->Wait();
    app->Step(5);
    Destroy(app->Find("Subject"));
    app->Await(waiting);
    EXPECT_EQ(calls, "");
}

TEST_F(ValueAnimations, AnimatorsThatShareAGroupFadeTheirOwnTargetsAndLockThemMeanwhile) {
    Open(R"(object A { UiGroup {}; TesAnimator { animationGroups: $FadeGroups } })");
    // A group without animations has nothing to run, and its callback is not called.
    animator->Add(Create<TesAnimationGroup>("Empty"));
    animator->Play("Empty", Note('e'));
    const Ref<UiGroup> group = app->Component<UiGroup>("A");
    animator->Play("Hide");
    app->Step();
    EXPECT_FALSE(group->IsInteractable());

    // The copy is made one frame into Hide, while the original's UiGroup is locked. Playing Appear
    // on the copy must unlock the copy and leave the original at alpha 0, although both take their
    // groups from $FadeGroups.
    const Ref<SceneObject> twin = Instantiate(animator->GetObject());
    app->Await(animator->Wait());
    EXPECT_EQ(group->Alpha(), 0);
    twin->GetComponent<TesAnimator>()->Play("Appear");
    app->StepSeconds(0.5);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(twin->GetComponent<UiGroup>()->IsInteractable());
    EXPECT_EQ(calls, "");
}

TEST_F(ValueAnimations, ASequenceLoopsUntilStoppedAndThenPlaysOnce) {
    Open(R"(SequenceAnimator { playOnStart: true, loop: true, animationGroups: [
        TesAnimationGroup { PositionX { finish: 1, operation: Add, duration: 0.5 } }
        TesAnimationGroup { PositionY { finish: 1, operation: Add, duration: 0.5 } }] })");
    // One pass adds 1 to x and then 1 to y. Above 4.5, x is in its third pass and y has had two,
    // so after Stop y has to stay at 2.
    ASSERT_TRUE(app->StepUntil([&] { return X() > 4.5f; }));
    const Ref<SequenceAnimator> sequence = app->Component<SequenceAnimator>();
    sequence->Stop();
    app->StepSeconds(2);
    EXPECT_NEAR(Subject().Position().y, 2, 1e-3);
    // The loop setting is still on, yet this play ends after one pass, with y going from 2 to 3.
    app->Await(Task<>(sequence->Play()));
    EXPECT_NEAR(Subject().Position().y, 3, 1e-3);
}

TEST(CurveExtensions, MeasureCheckAndClampCurves) {
    using namespace CurveExtensions;
    // Times run from 0.5 to 2.5 and values from -3 to -1, so neither starts at zero and a maximum
    // search beginning at 0 would give the wrong answer. The middle, at time 1.5, has the value
    // -2.
    AnimationCurve curve = AnimationCurve::EaseInOut(0.5f, -3, 2.5f, -1);
    EXPECT_EQ(GetMaxValue(curve), -1);
    EXPECT_EQ(EvaluateBackward(curve, 0.5f), -2);
    // Surplus curves are ignored: a Vec2 uses two of the three. With fewer curves than components
    // there is no result at all.
    EXPECT_EQ(Evaluate<Vec2>(std::vector{curve, curve, curve}, 1.5f), Vec2(-2));
    EXPECT_FALSE(Evaluate<Vec3>(std::vector{curve}, 0));
    EXPECT_FALSE(CheckCurve01(curve));
    ClampCurve01(curve);
    EXPECT_TRUE(CheckCurve01(curve));
}

}  // namespace
}  // namespace Tessaro::Animations
