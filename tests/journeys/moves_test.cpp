/*
 * Plays the moves and face screens as a user would, then checks live scene objects as well as
 * texts: bone heights, the music source, a blend shape's weight and the address of the loaded
 * model. The face tests that need a model have the sandbox finish one first, and set up any fault
 * before the screen opens. What they tell apart is a face that loaded, one that failed to load and
 * one that doesn't exist.
 */
#include <gmock/gmock.h>

#include "avatars/factory/self_fabricate.h"
#include "avatars/loading/gltf_custom_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/journey.h"

namespace Mirrorling {
namespace {

class Moves : public Journey {
protected:
    float HeightOf(std::string_view bone) { return ShownAvatar()->GetTransform().FindDescendant(bone)->Position().y; }
    // The margin keeps a hand level with the head from counting: with the head at 1.60, the hand
    // must be above 1.75.
    bool PointsToTheSky() { return HeightOf("mixamorig:LeftHand") > HeightOf("mixamorig:Head") + 0.15f; }

    /// What a Face-ready GLB export leaves at the backend.
    void ComputeFaceReadyModel(const std::string& avatarId) {
        const Sandbox::Reply reply = sandbox.Send("POST", "/v2/user_avatars/compute_addon?avatar_id=" + avatarId, "",
                                                  {{"Authorization", "Bearer " + Account().accessToken}});
        // A failed ASSERT returns from this helper only, so the calling test goes on without a
        // finished model.
        ASSERT_EQ(reply.status, 200) << reply.body;
        // Sets the computation's result directly, so no test has to wait for it.
        sandbox.SetAddonStatus(avatarId, "calc_ok");
    }
    /// The address of the model that the face screen shows.
    std::string FaceModelUrl() const {
        // The cast gives null for any other kind of importer, and the address is then empty.
        const auto* importer =
            dynamic_cast<AvatarGltfImport*>(app.Component<GltfCustomAsset>("FaceModel")->GetImporter());
        return importer ? importer->Url() : "";
    }
};

TEST_F(Moves, APickedDancePlaysWithMusicOnWhicheverAvatarIsSelected) {
    OpenMainScreen();
    ui.Tap("Moves");
    ui.Tap("Dance");
    app.StepSeconds(0.6);
    ui.Tap("MoveRow/Cells/Cell 2");
    // The raised hand shows that the dance is moving the skeleton; one frame with it is enough.
    ASSERT_TRUE(app.StepUntil([&] { return PointsToTheSky(); }));
    app.Step(3);
    ui.Screenshot("animations");
    EXPECT_TRUE(app.Component<AudioSource>("Music")->IsPlaying());

    ui.Tap("Avatars");
    ASSERT_TRUE(ui.WaitUntilGone("Dance"));
    EXPECT_FALSE(ui.Sees("Face"));
    SelectAvatar(ListedAvatars().at(1));
    // No move is picked after the switch, so this pose shows that the dance carried over to the
    // other avatar.
    ASSERT_TRUE(app.StepUntil([&] { return PointsToTheSky(); }));

    ui.Tap("Moves");
    ui.Tap("MoveRow/Cells/Cell 0");
    app.StepSeconds(1.5);
    // The wait has to run out: a single look could fall on a moment when the dance has the hand
    // low.
    EXPECT_FALSE(app.StepUntil([&] { return PointsToTheSky(); }, 10));
    EXPECT_FALSE(app.Component<AudioSource>("Music")->IsPlaying());
}

TEST_F(Moves, TheMusicGivesWayToAScan) {
    OpenMainScreen();
    ui.Tap("Moves");
    ui.Tap("MoveRow/Cells/Cell 1");
    const Ref<AudioSource> music = app.Component<AudioSource>("Music");
    ASSERT_TRUE(app.StepUntil([&] { return music->IsPlaying(); }));

    ui.Tap("Scan");
    ASSERT_TRUE(ui.WaitFor("HeadScan"));
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(Moves, TheFaceScreenShowsTheAvatarsOwnFaceAndMovesItWithItsSliders) {
    OpenMainScreen();
    const std::string avatarId = SelectedAvatarId();
    // The built-in avatar shows a sample face, which has the same sliders and would hide a missing
    // model.
    ASSERT_NE(avatarId, kEmbeddedAvatarId);
    ComputeFaceReadyModel(avatarId);
    ui.Tap("Moves");
    ui.Tap("Face");
    ASSERT_TRUE(ui.WaitFor("Eye_Blink_L"));
    EXPECT_THAT(FaceModelUrl(), testing::HasSubstr("model_face.glb"));
    EXPECT_THAT(sandbox.Requests("model_face.glb"), testing::SizeIs(1));
    EXPECT_FALSE(ui.Sees("The built-in avatar's face"));
    EXPECT_FALSE(ui.Sees("Empty/Badge"));
    ui.Drag("Eye_Squint_L", {0, 500}, 1);
    // The row's height is looked up after the scroll above, which moves the rows. The drag must
    // reach the slider's end, as the weight of 100 below shows.
    ui.DragFrom({250, ui.Locate("Mouth_Smile").y}, {120, 0});
    ui.Screenshot("face");
    EXPECT_FALSE(ui.Sees("Dance"));

    const Ref<SkinnedMeshRenderer> face = app.Component<SkinnedMeshRenderer>("Body.001");
    // Found by name, so the test doesn't depend on the order of the shapes in the model.
    EXPECT_EQ(face->BlendShapeWeight(face->SharedMesh()->Data().BlendShapeIndex("Mouth_Smile")), 100);

    ui.Back();
    EXPECT_TRUE(ui.WaitFor("Dance"));
    EXPECT_TRUE(ui.WaitUntilGone("Mouth_Smile"));
}

TEST_F(Moves, TheFaceScreenSaysSoWhenTheFaceReadyModelCantBeLookedUp) {
    OpenMainScreen();
    ComputeFaceReadyModel(SelectedAvatarId());
    // A reply that can't be read, a time-out and a rate limit say nothing of whether the model is there.
    for (const Sandbox::Reply& reply : std::vector<Sandbox::Reply>{{200, "{"}, {408, ""}, {429, ""}}) {
        SCOPED_TRACE(reply.status);
        sandbox.Answer("format=glb_body_without_face_blendshapes", reply, 1);
        ui.Tap("Moves");
        ui.Tap("Face");
        ASSERT_TRUE(ui.WaitFor("Your avatar's face didn't load."));
        // The model does exist, so saying there is none would be false, and a loading text would
        // mean that the screen still waits.
        EXPECT_FALSE(ui.Sees("No face-ready model yet"));
        EXPECT_FALSE(ui.Sees("Loading your avatar's face"));
        EXPECT_FALSE(ui.Sees("Eye_Blink_L"));
        EXPECT_TRUE(app.Logged("can't be looked up now"));
        // Leaving the screen lets the next round open it afresh and meet its own reply.
        ui.Back();
    }
    // The failed lookups must not have been logged as errors.
    EXPECT_THAT(app.TakeErrors(), testing::IsEmpty());
}

TEST_F(Moves, OfflineTheFaceScreenSaysThatTheFaceDidntLoadAndNotThatThereIsNone) {
    OpenMainScreen();
    ComputeFaceReadyModel(SelectedAvatarId());
    sandbox.Cut("format=glb_body_without_face_blendshapes");
    ui.Tap("Moves");
    ui.Tap("Face");
    ASSERT_TRUE(ui.WaitFor("Your avatar's face didn't load."));
    EXPECT_FALSE(ui.Sees("No face-ready model yet"));
    EXPECT_FALSE(ui.Sees("Loading your avatar's face"));
    ui.Screenshot("face-offline");

    sandbox.ClearFaults();
    // Reopening the screen must be enough to recover, with no restart: a failed lookup may not be
    // remembered.
    ui.Back();
    ui.Tap("Face");
    EXPECT_TRUE(ui.WaitFor("Eye_Blink_L"));
}

TEST_F(Moves, TheFaceScreenShowsTheSamplePersonOnlyForTheBuiltInAvatar) {
    OpenMainScreen();
    ui.Tap("Moves");
    ui.Tap("Face");
    // No model was computed in this test, so here the text is true.
    ASSERT_TRUE(ui.WaitFor("No face-ready model yet"));
    EXPECT_TRUE(ui.Sees("Empty/Badge"));
    ui.Screenshot("face-not-ready");
    EXPECT_FALSE(ui.Sees("Eye_Blink_L"));
    // Checks the scene too, since a sample face could be loaded without its sliders showing.
    EXPECT_FALSE(app.Component<GltfCustomAsset>("FaceModel")->CurrentScene());
    EXPECT_THAT(app.TakeErrors(), testing::IsEmpty());

    ui.Back();
    ui.Tap("Avatars");
    SelectAvatar(kEmbeddedAvatarId);
    ui.Tap("Moves");
    ui.Tap("Face");
    ASSERT_TRUE(ui.WaitFor("Eye_Blink_L"));
    EXPECT_TRUE(ui.Sees("The built-in avatar's face"));
    EXPECT_FALSE(ui.Sees("Empty/Badge"));
    ui.Screenshot("face-built-in");
}

}  // namespace
}  // namespace Mirrorling
