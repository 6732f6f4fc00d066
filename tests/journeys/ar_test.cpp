/*
 * Walks the AR view once from the main screen and back, each step starting from the state the
 * previous one left.
 */
#include "support/journey.h"

namespace Mirrorling {
namespace {

class Ar : public Journey {};

TEST_F(Ar, TheAvatarIsPlacedOnTheFloorResizedAndBackWhereItWasAfterwards) {
    OpenMainScreen();
    // Bound by reference, so the later reads show the avatar's current transform.
    const Transform& avatar = ShownAvatar()->GetTransform();
    const Quat facing = avatar.Rotation();
    ui.Tap("Ar");
    ASSERT_TRUE(ui.WaitFor("Point at the floor"));
    ASSERT_TRUE(ui.WaitUntilGone("Point at the floor"));

    // The wall carries no cursor.
    ui.DragFrom({180, 500}, {0, -240});
    EXPECT_TRUE(ui.Sees("Point at the floor"));
    ui.Tap("Place here");
    EXPECT_FALSE(ui.Sees("Reposition"));

    ui.DragFrom({180, 260}, {0, 240});
    ui.Tap("Place here");
    const Vec3 eye = app.Find("Phone")->GetTransform().Position();
    const float scale = avatar.LossyScale().y;
    EXPECT_NEAR(avatar.Position().y, 0, 1e-3);
    // The scale follows the distance: an avatar 2 units from the phone gets 0.6.
    EXPECT_NEAR(scale, 0.3f * glm::distance(eye, avatar.Position()), 1e-3);
    app.StepSeconds(1);
    ui.Screenshot("ar");

    ui.Pinch({187, 300}, 100, 150);
    EXPECT_NEAR(avatar.LossyScale().y, scale * 1.5f, 0.01);

    ui.Back();
    ASSERT_TRUE(ui.WaitUntilGone("ArControls"));
    EXPECT_TRUE(ui.CanTap("Avatars"));
    EXPECT_EQ(avatar.Position(), Vec3(0));
    EXPECT_NEAR(avatar.LossyScale().y, 1, 1e-4);
    // A quaternion and its negative are the same turn, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(avatar.Rotation(), facing)), 1, 1e-4);
}

}  // namespace
}  // namespace Mirrorling
