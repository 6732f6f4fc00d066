/*
 * Checks how scenes opened beside an avatar change it, bind timeline tracks and cameras to it,
 * copy it with its garments, and follow pivots. Scenes and avatar meet only through the channels
 * of the "cues" registry: the fixture loads the stage, gives its meshes known bind poses and
 * announces the animator, and each test opens one more scene that reacts to those channels.
 * Results are read from the avatar itself, from the copies under Anchor or from the channels' last
 * values.
 */
#include <gmock/gmock.h>

#include "engine/timeline/timeline_director.h"
#include "engine/timeline/virtual_camera.h"
#include "experiences/binding/avatar_channel.h"
#include "experiences/binding/bind_providers.h"
#include "experiences/binding/changes_providers.h"
#include "experiences/duplication/copies.h"
#include "support/test_app.h"

namespace Vorn::Experiences {
namespace {

// The two materials differ in shader, colour and metallic value, and repaint lists only the colour
// as a property to change. A repainted material therefore has paint's shader and blue, but keeps
// skin's metallic value of 0.25.
constexpr const char* kAssets = R"(
    ScriptableEventsRegistry cues {
        AnimatorComponentEvent animator; TransformTwoStateEvent avatar; TransformTwoStateEvent garment
        Vector3ObjectEvent scale; FloatObjectEvent fit; Vector3ObjectEvent position; TransformObjectEvent model
    }
    AnimatorController own; AnimatorController scripted
    Material skin { shader: @shaders/lit.shader, properties: { _BaseColor: #FF0000, _Metallic: 0.25 } }
    Material paint { shader: @shaders/unlit.shader, properties: { _BaseColor: #0000FF, _Metallic: 1 } }
    AnimatorChangesProvider dance { changedController: @scripted }
    MaterialChangesProvider repaint {
        targetObjectName: Body, changedMaterial: @paint, propertyChanges: [{ name: "_BaseColor", type: Color }]
    }
)";

// The shirt names the same bones as the body but in reverse order, so matching them by index would
// give the wrong ones. The cape has a Tail, which the avatar lacks, so it cannot be matched as a
// whole.
constexpr const char* kStage = R"(
    object Avatar { object Scene { object Armature {
        Animator { controller: @own }
        object Body { SkinnedMeshRenderer { material: @skin, bones: [Hips, Head] } }
        object Hips { object Head {} }
    } } }
    object Wardrobe {
        object Shirt { object ShirtModel {
            object ShirtCloth { SkinnedMeshRenderer { bones: [Head, Hips] } }
            object Hips { object Head {} }
        } }
        object Cape { object CapeModel {
            object CapeCloth { SkinnedMeshRenderer { bones: [Hips, Tail] } }
            object Hips { object Tail {} }
        } }
        object Unworn { active: false; object UnwornModel { object UnwornCloth { SkinnedMeshRenderer } } }
    }
)";

// The track Other must stay unbound while both Lead tracks are bound. The provider for Wing comes
// after the one for Head and drives the same camera, so it would spoil the result if a missing
// target cleared it.
constexpr const char* kOnTheOriginal = R"(
    object Show {
        TimelineDirector { timeline: Timeline {
            nested: [AnimationTrack Other {}, AnimationTrack Lead {}, AnimationTrack Lead {}]
        } }
        VirtualCamera
        ChangesDetector {
            animatorEventReference: "cues/animator", avatarChangedEventReference: "cues/avatar"
            providers: [@dance, @repaint]
        }
        Binder {
            animatorEventReference: "cues/animator"
            providers: [
                { provider: TrackBindProvider { trackName: Lead }, componentInScene: self.TimelineDirector }
                { provider: VirtualCameraBindProvider { targetObjectName: Head }, componentInScene: self.VirtualCamera }
                { provider: VirtualCameraBindProvider { targetObjectName: Wing }, componentInScene: self.VirtualCamera }
            ]
        }
    }
)";

constexpr const char* kOnACopy = R"(
    object Anchor {
        layer: 8
        AvatarDuplicator {
            animatorEventReference: "cues/animator"
            scaleEventReference: "cues/scale", localScaleEventReference: "cues/fit"
        }
        ClothesDuplicator { animatorEventReference: "cues/animator", garmentSelectEventReference: "cues/garment" }
        Binder { callOnlyOutside: true }
        ChangesDetector { callOnlyOutside: true, providers: [@dance] }
    }
    object Swatch { MeshRenderer; AvatarMaterialDublicator { animatorEventReference: "cues/animator", _renderers: [self] } }
)";

constexpr const char* kPivots = R"(
    object Mark {
        Experiences.Pivot { updateOn: Always, positionReference: "cues/position" }
        Experiences.PivotLocalScaler { transformEventsReference: ["cues/model"], localScaleEventReference: "cues/fit" }
        SimpleMover { forward: [1, 0, 0], speed: 0.5, MoveTime: 0.04, curve: { keys: [{ value: 2 }] } }
    }
    object One { MeshFilter { primitive: Cube }; MeshRenderer }
    object Two { MeshFilter { primitive: Cube }; MeshRenderer; object Part { active: false; MeshFilter { primitive: Cube } } }
)";

class Staging : public testing::Test {
protected:
    Staging() {
        app.AddScene("stage_set");
        animator = app.Component<Animator>();
        body = app.Component<SkinnedMeshRenderer>("Body");
        for (const auto& skin : SceneManager::Current().FindComponents<SkinnedMeshRenderer>()) {
            MeshData data;
            // The body gets poses that differ from each other and from those of the garments. A
            // pose found later on a copied garment thus tells which mesh and which bone it came
            // from. body has to be set before this loop for the comparison to work.
            data.bindPoses = skin == body ? std::vector{Mat4(2), Mat4(3)} : std::vector{Mat4(1), Mat4(1)};
            skin->SetSharedMesh(Create<Mesh>(data));
        }
        Announce();
    }

    // The constructor calls this before any further scene is open, so such a scene has to pick up
    // the avatar announced earlier. Calling it again tests that a repeated announcement does no
    // harm.
    void Announce() { app.Asset<AnimatorChannel>("cues/animator")->Invoke(animator); }
    void Open(const char* scene) {
        app.AddScene(scene);
        app.Step(8);
    }
    // Lists the names in child order, so the tests check the order of the copies as well as their
    // number.
    std::vector<std::string> Copies() const {
        std::vector<std::string> names;
        for (const Transform* copy : app.Find("Anchor")->GetTransform().Children()) names.push_back(copy->Name());
        return names;
    }

    TestApp app{{.content = {{"cues.assets", kAssets},
                             {"stage_set.scene", kStage},
                             {"on_original.scene", kOnTheOriginal},
                             {"on_copy.scene", kOnACopy},
                             {"pivots.scene", kPivots}}}};
    Ref<Animator> animator;
    Ref<SkinnedMeshRenderer> body;
};

TEST_F(Staging, ChangesAreTakenBackWithTheSceneHoweverOftenTheyWereApplied) {
    animator->GetTransform().SetLocalPosition({1, 0, 1});
    Open("on_original");
    // The second announcement applies the changes to an avatar that already has them. If the
    // provider then noted "scripted" as the controller to go back to, the unload below could not
    // bring back "own".
    Announce();
    EXPECT_EQ(animator->Controller()->Name(), "scripted");
    EXPECT_EQ(animator->GetTransform().LocalPosition(), Vec3(0));
    // Read only before the unload, after which the body has its old material again.
    const Material& changed = *body->SharedMaterial();
    EXPECT_EQ(changed.GetShader(), app.Asset<Material>("paint")->GetShader());
    EXPECT_EQ(changed.GetColor("_BaseColor"), Color(0, 0, 1, 1));
    EXPECT_EQ(changed.GetFloat("_Metallic"), 0.25f);

    SceneManager::Current().Unload("on_original");
    app.Step();
    EXPECT_EQ(animator->Controller()->Name(), "own");
    EXPECT_EQ(body->SharedMaterial(), app.Asset<Material>("skin").Get());
    // The skin asset is still red, so the blue went to another material and not into the shared
    // asset.
    EXPECT_EQ(body->SharedMaterial()->GetColor("_BaseColor"), Color(1, 0, 0, 1));
}

TEST_F(Staging, ARestoreLeavesWhatOthersChangedAndForgetsNothingWithoutAnAvatar) {
    Open("on_original");
    const auto replaced = app.Asset<TransformChannel>("cues/avatar");
    const auto foreign = Create<Material>();
    body->SetSharedMaterial(foreign);
    // A restore without an avatar only logs. What the providers remember must survive it, because
    // the next call still has to bring back "own".
    replaced->InvokeSecondary(nullptr);
    EXPECT_TRUE(app.Logged("AnimatorChangesProvider:Restore - obj == null"));

    replaced->InvokeSecondary(&app.Find("Avatar")->GetTransform());
    EXPECT_EQ(animator->Controller()->Name(), "own");
    // The body no longer had the material that the provider gave it, so the restore leaves the
    // foreign one in place.
    EXPECT_EQ(body->SharedMaterial(), foreign.Get());
}

TEST_F(Staging, EveryTrackOfTheNameIsBoundAndAMissingTargetChangesNoCamera) {
    Open("on_original");
    const auto director = app.Component<TimelineDirector>();
    const auto boundTo = [&] {
        std::vector<Object*> targets;
        for (const auto& track : director->GetTimeline().Outputs()) targets.push_back(director->Binding(*track));
        return targets;
    };
    EXPECT_THAT(boundTo(), testing::ElementsAre(nullptr, animator.Get(), animator.Get()));
    // The body's bones are Hips and Head, so index 1 is the Head that the first camera provider
    // looks for.
    EXPECT_EQ(app.Component<VirtualCamera>()->LookAt(), body->Bones()[1].Get());

    const auto authored = Create<TrackBindProvider>();
    authored->Bind(animator->GetTransform(), *director);
    // There is no Animator anywhere under Wardrobe, and after the replacement no track has a
    // target, not even the two that the scene had bound.
    authored->ReplaceTarget(app.Find("Wardrobe")->GetTransform(), *director);
    EXPECT_THAT(boundTo(), testing::Each(nullptr));
}

TEST_F(Staging, ThereIsOneSetOfCopiesAndOnlyAMatchingGarmentIsRebound) {
    const auto garments = app.Asset<TransformChannel>("cues/garment");
    // Selected before the duplicators exist, yet the shirt has to be among the copies. The cape is
    // selected later, with the scene already running.
    garments->InvokePrimary(&app.Find("Shirt")->GetTransform());
    Open("on_copy");
    Announce();
    app.Step();
    garments->InvokePrimary(&app.Find("Cape")->GetTransform());
    app.Step(4);
    ASSERT_THAT(Copies(), testing::ElementsAre("Armature", "ShirtModel", "CapeModel"));

    const Transform& anchor = app.Find("Anchor")->GetTransform();
    const auto skins = anchor.GetObject().GetComponentsInChildren<SkinnedMeshRenderer>();
    // The shirt's first bone is Head, so it must now be the Head of the copied armature. In the
    // body's mesh Head has index 1 and the pose Mat4(3), and the shirt takes over that pose
    // together with the bone.
    EXPECT_EQ(skins[1]->Bones()[0].Get(), anchor.Find("Armature/Hips/Head"));
    EXPECT_EQ(skins[1]->SharedMesh()->Data().bindPoses[0], Mat4(3));
    // Hips exists in the avatar too, but as Tail does not, the cape keeps all its own bones and
    // poses instead of being rebound in part.
    EXPECT_EQ(skins[2]->Bones()[0].Get(), anchor.Find("CapeModel/Hips"));
    EXPECT_EQ(skins[2]->SharedMesh()->Data().bindPoses[0], Mat4(1));
    EXPECT_TRUE(app.Logged("Can't copy rig, naming not equal"));

    for (const auto& skin : skins) EXPECT_EQ(skin->GetObject().Layer(), 8);
    // The detector sits on Anchor, so its change reaches the copy while the original avatar keeps
    // its own controller.
    EXPECT_EQ(anchor.Child(0).GetComponent<Animator>()->Controller()->Name(), "scripted");
    EXPECT_EQ(animator->Controller()->Name(), "own");
    const Material* swatch = app.Component<Renderer>("Swatch")->SharedMaterial();
    EXPECT_NE(swatch, body->SharedMaterial());
    EXPECT_EQ(swatch->GetColor("_BaseColor"), Color(1, 0, 0, 1));
}

TEST_F(Staging, AHiddenAvatarIsCopiedOnlyWhenAnnouncedAndTheAnchorFollowsBothScales) {
    app.Find("Avatar")->SetActive(false);
    Open("on_copy");
    // The constructor has already announced the avatar, but a hidden one is not picked up on
    // opening. Only a fresh announcement makes the copy.
    EXPECT_THAT(Copies(), testing::IsEmpty());
    Announce();
    EXPECT_THAT(Copies(), testing::ElementsAre("Armature"));

    const Transform& anchor = app.Find("Anchor")->GetTransform();
    EXPECT_EQ(anchor.LocalScale(), Vec3(1));
    app.Asset<FloatObjectEvent>("cues/fit")->Invoke(2);
    EXPECT_EQ(anchor.LocalScale(), Vec3(2));
    app.Asset<Vector3ObjectEvent>("cues/scale")->Invoke({1, 2, 3});
    // The two scales multiply: the fit of 2 times {1, 2, 3} gives {2, 4, 6}. With only the fit
    // announced, the other counts as 1.
    EXPECT_EQ(anchor.LocalScale(), Vec3(2, 4, 6));
}

TEST_F(Staging, APivotPublishesAfterTheFramesMoveAndFitsOnlyASingleMesh) {
    std::vector<float> places;
    // Added before the scene is loaded, so that the first published position is caught as well.
    app.Asset<Vector3ObjectEvent>("cues/position")->OnEvent.Add(nullptr, [&](Vec3 at) { places.push_back(at.x); });
    app.AddScene("pivots");
    app.Step(3);
    EXPECT_THAT(places, testing::ElementsAre(0, 0.5f, 1, 0, 0.5f));
    EXPECT_EQ(app.Find("Mark")->GetTransform().LocalScale(), Vec3(2));

    const auto models = app.Asset<TransformObjectEvent>("cues/model");
    const auto fit = app.Asset<FloatObjectEvent>("cues/fit");
    // The second mesh of Two belongs to an inactive part and still counts. This model goes first,
    // so that a fit of 0 shows that nothing was published for it.
    models->Invoke(&app.Find("Two")->GetTransform());
    EXPECT_TRUE(app.Logged("We need only one meshFilter. In this model:2"));
    EXPECT_EQ(fit->Last(), 0);
    models->Invoke(&app.Find("One")->GetTransform());
    EXPECT_FLOAT_EQ(fit->Last(), 1.8f);
}

}  // namespace
}  // namespace Vorn::Experiences
