#include "engine/audio/audio_source.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/journey.h"

namespace Mirrorling {
namespace {

class Moves : public Journey {
protected:
    float HeightOf(std::string_view bone) { return ShownAvatar()->GetTransform().FindDescendant(bone)->Position().y; }
    bool PointsToTheSky() { return HeightOf("mixamorig:LeftHand") > HeightOf("mixamorig:Head") + 0.15f; }
};

TEST_F(Moves, APickedDancePlaysWithMusicOnWhicheverAvatarIsSelected) {
    OpenMainScreen();
    ui.Tap("Moves");
    ui.Tap("Dance");
    app.StepSeconds(0.6);
    ui.Tap("MoveRow/Cells/Cell 2");
    ASSERT_TRUE(app.StepUntil([&] { return PointsToTheSky(); }));
    app.Step(3);
    ui.Screenshot("animations");
    EXPECT_TRUE(app.Component<AudioSource>("Music")->IsPlaying());

    ui.Tap("Avatars");
    ASSERT_TRUE(ui.WaitUntilGone("Dance"));
    EXPECT_FALSE(ui.Sees("Face"));
    SelectAvatar(ListedAvatars().at(1));
    ASSERT_TRUE(app.StepUntil([&] { return PointsToTheSky(); }));

    ui.Tap("Moves");
    ui.Tap("MoveRow/Cells/Cell 0");
    app.StepSeconds(1.5);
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

TEST_F(Moves, TheFaceScreenMovesBlendShapesWithItsSliders) {
    OpenMainScreen();
    ui.Tap("Moves");
    ui.Tap("Face");
    ui.Drag("Eye_Squint_L", {0, 500}, 1);
    ui.DragFrom({250, ui.Locate("Mouth_Smile").y}, {120, 0});
    ui.Screenshot("face");
    EXPECT_FALSE(ui.Sees("Dance"));

    const Ref<SkinnedMeshRenderer> face = app.Component<SkinnedMeshRenderer>("Body.001");
    EXPECT_EQ(face->BlendShapeWeight(face->SharedMesh()->Data().BlendShapeIndex("Mouth_Smile")), 100);

    ui.Back();
    EXPECT_TRUE(ui.WaitFor("Dance"));
    EXPECT_TRUE(ui.WaitUntilGone("Mouth_Smile"));
}

}  // namespace
}  // namespace Mirrorling
