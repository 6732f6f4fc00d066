/*
 * Checks the try-on by three kinds of evidence: the names of what is worn, the pixels on the
 * screen and the requests that reached the sandbox. The fixture adds helpers to FittingRoom that
 * find bones, turn the avatar and count pixels. To count, a helper makes one material glow green,
 * takes a screenshot and puts the material back, so the avatar or garment must already be on the
 * screen. The tests open the main screen before the try-on, then pick cells by category, where
 * cell 0 stands for wearing nothing of that category.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "engine/render/camera.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/fitting_room.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TryingOn : public testing::Test, public FittingRoom {
protected:
    // Gives the bone's place in the current pose, so it has to be asked again after a step or a
    // turn. The avatar must be shown and must have a bone of that name.
    Vec3 Bone(const std::string& name) const {
        return ShownAvatar()->GetTransform().FindDescendant("mixamorig:" + name)->Position();
    }

    /// Lights the body up, and counts its pixels in a strip from the chest down to a bone, from the front and the back.
    int BodyPixelsDownTo(const std::string& bone) {
        // The strip reaches this far to either side of the hips, so it is 0.26 wide in the world's
        // units.
        constexpr float kHalfWidth = 0.13f;
        Material& body = *Body()->SharedMaterial();
        // A black base colour leaves only the green glow, whatever the light is. A pixel with
        // green above 200 and both red and blue below 90 is therefore body that nothing covers.
        body.EnableKeyword("EMISSION");
        body.SetColor("_EmissionColor", {0, 1, 0, 1});
        body.SetVector("_BaseColor", {0, 0, 0, 1});

        int count = 0;
        for (int side = 0; side < 2; ++side) {
            // The turn comes before the shot, so two rounds show both sides and leave the avatar
            // facing as it did before the call.
            TurnRound();
            const Bitmap screen = ui.Screenshot("tryon-skin-check");
            // The edges follow the camera's right and not the avatar's, which points the other way
            // after a half turn. That keeps low to the left of high; with the two swapped the
            // loops would visit no pixel, and the count of 0 would pass for a covered body.
            const Vec3 across = Camera::Main()->GetTransform().Right() * kHalfWidth;
            const Vec3 hips = Bone("Hips");
            const Vec3 low = Camera::Main()->WorldToScreenPoint(Vec3(hips.x, Bone(bone).y, hips.z) - across);
            const Vec3 high = Camera::Main()->WorldToScreenPoint(Vec3(hips.x, Bone("Spine2").y, hips.z) + across);
            for (int y = int(low.y); y < int(high.y); ++y) {
                for (int x = int(low.x); x < int(high.x); ++x) {
                    const std::uint8_t* pixel = screen.At(x, y);
                    count += pixel[1] > 200 && pixel[0] < 90 && pixel[2] < 90;
                }
            }
        }
        // The material is shared and keeps what is set on it, so without this the green would stay
        // in the screenshots that follow.
        body.DisableKeyword("EMISSION");
        body.SetVector("_BaseColor", Vec4(1));
        return count;
    }

    /// Lights a garment up, and counts its pixels on the screen near a bone.
    int PixelsOf(const std::string& garment, const std::string& bone) {
        // The counted area is a square of 0.4 by 0.4 in the world's units, with the bone at its
        // centre.
        constexpr float kReach = 0.2f;
        Material& material = *SkinOf(garment)->SharedMaterial();
        // A garment may have a colour of its own, so it is read before the glow and put back after
        // the screenshot.
        const Vec4 colour = material.GetVector("_BaseColor");
        material.EnableKeyword("EMISSION");
        material.SetColor("_EmissionColor", {0, 1, 0, 1});
        material.SetVector("_BaseColor", {0, 0, 0, 1});
        const Bitmap screen = ui.Screenshot("tryon-glow-check");
        material.DisableKeyword("EMISSION");
        material.SetVector("_BaseColor", colour);

        const Vec3 centre = Bone(bone), across = Camera::Main()->GetTransform().Right() * kReach;
        const Vec3 low = Camera::Main()->WorldToScreenPoint(centre - across - kUp * kReach);
        const Vec3 high = Camera::Main()->WorldToScreenPoint(centre + across + kUp * kReach);
        int count = 0;
        // The square may reach past the edge of the screen, so its bounds are cut to the rows and
        // columns that the bitmap has.
        for (int y = std::max(int(low.y), 0); y < std::min(int(high.y), screen.height); ++y) {
            for (int x = std::max(int(low.x), 0); x < std::min(int(high.x), screen.width); ++x) {
                const std::uint8_t* pixel = screen.At(x, y);
                count += pixel[1] > 200 && pixel[0] < 90 && pixel[2] < 90;
            }
        }
        return count;
    }

    // Turns the avatar by half a circle about the vertical axis and runs a frame, so that what is
    // read or drawn next belongs to the new direction. Two calls cancel out.
    void TurnRound() {
        Transform& avatar = ShownAvatar()->GetTransform();
        avatar.SetRotation(AngleAxis(180, kUp) * avatar.Rotation());
        app.Step();
    }

    void ShootBothSides(const std::string& name) {
        ui.Screenshot(name);
        TurnRound();
        ui.Screenshot(name + "-back");
        TurnRound();
    }

    // Leaves the try-on through the avatars tab, picks the account's avatar made from the given
    // sample, and opens the try-on again. The account must hold such an avatar, as the search
    // result is used directly.
    void ChangeAvatar(const std::string& sample) {
        ui.Tap("Avatars");
        WaitForAvatar();
        const auto avatars = Account().avatars;
        SelectAvatar(std::ranges::find(avatars, sample, &Sandbox::Avatar::sample)->id);
        OpenTryOn();
    }
};

TEST_F(TryingOn, ClothesCoverTwoDifferentBodiesAndComeBackAfterLeaving) {
    OpenMainScreen();
    ChangeAvatar("hana");
    // The expected lists run by name and not by category: here the bottom comes before the top,
    // and in the next list the top comes first.
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee"));

    Pick("Bottoms", 2);
    Pick("Tops", 2);
    EXPECT_THAT(Worn(), ElementsAre("sailor-top", "sand-chinos"));
    EXPECT_EQ(BodyPixelsDownTo("LeftLeg"), 0);
    ShootBothSides("tryon");
    // Kept for comparison with the second body. A width of 0.40 here would have to grow beyond
    // 0.44 there, which a mesh carried over unchanged couldn't do.
    const float slimWidth = SkinOf("sand-chinos")->SharedMesh()->GetBounds().Size().x;

    ChangeAvatar("leo");
    EXPECT_THAT(Worn(), ElementsAre("sailor-top", "sand-chinos"));
    EXPECT_EQ(CentredCell("Tops"), 2);
    EXPECT_GT(SkinOf("sand-chinos")->SharedMesh()->GetBounds().Size().x, slimWidth * 1.1f);
    EXPECT_EQ(BodyPixelsDownTo("LeftLeg"), 0);
    ShootBothSides("tryon-other-body");
    // Two bodies have worn the top by now, yet its files were asked for once: the second fitting
    // works from what was already fetched.
    EXPECT_EQ(sandbox.Requests("sailor-top/model.bin").size(), 1u);
    EXPECT_EQ(sandbox.Requests("sailor-top/idx.dat").size(), 1u);

    // With the top off, skin must be seen. This also proves the count itself, since a helper that
    // found nothing would have passed both checks for 0 above.
    Pick("Tops", 0);
    EXPECT_THAT(Worn(), ElementsAre("sand-chinos"));
    EXPECT_GT(BodyPixelsDownTo("Spine"), 1000);
}

TEST_F(TryingOn, AnOutfitAndSeparatesTakeEachOtherOff) {
    OpenMainScreen();
    OpenTryOn();

    Pick("Outfits", 2);
    EXPECT_THAT(Worn(), ElementsAre("business-suit"));
    EXPECT_EQ(CentredCell("Tops"), 0);
    EXPECT_EQ(CentredCell("Bottoms"), 0);
    EXPECT_EQ(BodyPixelsDownTo("LeftLeg"), 0);
    ShootBothSides("tryon-outfit");

    // A bottom takes the whole outfit off but brings no top back, so the jeans are all that is
    // left.
    Pick("Bottoms", 1);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans"));
    EXPECT_EQ(CentredCell("Outfits"), 0);

    Pick("Outfits", 1);
    // The first outfit cell goes by this name in the list of worn things, and obeys the same rule:
    // it replaces the jeans, and a top then replaces it.
    EXPECT_THAT(Worn(), ElementsAre("BuiltInOutfit"));
    EXPECT_EQ(BodyPixelsDownTo("LeftLeg"), 0);
    ShootBothSides("tryon-built-in-outfit");
    Pick("Tops", 1);
    EXPECT_THAT(Worn(), ElementsAre("coral-tee"));
    EXPECT_EQ(CentredCell("Outfits"), 0);
}

TEST_F(TryingOn, ClothesAndGlassesFollowADance) {
    OpenMainScreen();
    ui.Tap("Moves");
    ui.Tap("Dance");
    app.StepSeconds(0.5);
    ui.Tap("MoveRow/Cells/Cell 2");
    Settle();
    OpenTryOn();
    Pick("Glasses", 1);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee", "sunglasses"));

    // Averages the vertices as they are in the current pose and measures from that middle point to
    // the bone. A garment that moves rigidly with the bone keeps this distance, however far both
    // travel.
    const auto distanceTo = [&](const std::string& garment, const std::string& bone) {
        const std::vector<Vec3> vertices = SkinOf(garment)->BakePositions();
        return glm::distance(std::reduce(vertices.begin(), vertices.end()) / float(vertices.size()), Bone(bone));
    };
    const float glassesToHead = distanceTo("sunglasses", "Head");
    EXPECT_NEAR(glassesToHead, 0.09f, 0.04f);

    // Both corners start at the same point, so the box has no size until the hand moves.
    Bounds handTravel{Bone("RightHand"), Bone("RightHand")};
    for (int moment = 0; moment < 8; ++moment) {
        // Eight steps of 0.37 seconds sample 2.96 seconds of the dance. The hand has to cover more
        // than 0.1 in that time, or steady glasses would prove nothing about following a movement.
        app.StepSeconds(0.37);
        handTravel.Include(Bone("RightHand"));
        EXPECT_NEAR(distanceTo("sunglasses", "Head"), glassesToHead, 0.001f);
    }
    EXPECT_GT(glm::length(handTravel.Size()), 0.1f);
    for (const char* garment : {"blue-jeans", "coral-tee"}) {
        // Clothes bend with the body, so their middle has no fixed distance to one bone. Sharing
        // the body's own list of bones is what shows that they follow it.
        EXPECT_TRUE(SkinOf(garment)->Bones() == Body()->Bones()) << garment;
    }
    ui.Screenshot("tryon-dance");
}

TEST_F(TryingOn, GlassesWhoseFitFilesDontComeAreTakenOffAndTriedAgainAtTheNextTap) {
    sandbox.Fail("sunglasses/annotation.json");
    OpenMainScreen();
    OpenTryOn();
    Pick("Glasses", 1);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee"));
    EXPECT_EQ(CentredCell("Glasses"), 0);
    // The object of the glasses can still be found by its name after the failure, but it must not
    // be active.
    EXPECT_FALSE(app.Find("sunglasses")->IsActiveInHierarchy());
    ui.Screenshot("tryon-glasses-unfitted");
    // A list of one matcher also demands that no second error was logged.
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Can't get the annotations of the glasses sunglasses")));

    // The next tap fetches the files again, and fits them.
    sandbox.ClearFaults();
    Pick("Glasses", 1);
    // One request failed and one came with this tap. A failure that was remembered for good would
    // leave the count at 1.
    EXPECT_EQ(sandbox.Requests("sunglasses/annotation.json").size(), 2u);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee", "sunglasses"));
    EXPECT_EQ(CentredCell("Glasses"), 1);
    EXPECT_GT(PixelsOf("sunglasses", "Head"), 100);
    ui.Screenshot("tryon-glasses");
}

TEST_F(TryingOn, ACatalogueThatCantBeHadIsToldOfAndAskedForAgainAtEachOpening) {
    constexpr const char* kCatalogue = "/v2/assets/clothes/list";
    constexpr const char* kUnavailable = "Garments aren't available right now";
    // Only a list is a catalogue; every other reply fails as a refused or a cut request does.
    const struct {
        const char* name;
        std::optional<Sandbox::Reply> reply;  // nothing for a cut connection
    } failures[] = {
        {"failed", Sandbox::Reply{200, "<html>Sign in to this network</html>", {}}},
        {"empty", Sandbox::Reply{200, "", {}}},
        {"unreadable", Sandbox::Reply{200, "{}", {}}},
        {"null", Sandbox::Reply{200, "null", {}}},
        {"refused", Sandbox::Reply{503, "", {}}},
        {"offline", std::nullopt},
    };
    OpenMainScreen();
    // The counter starts at 1 and goes up inside the check of the requests, so the first reply
    // expects one request in all and the sixth expects six.
    for (std::size_t asked = 1; const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        sandbox.ClearFaults();
        reply ? sandbox.Answer(kCatalogue, *reply) : sandbox.Cut(kCatalogue);
        // From the second round on, the try-on is still open from the round before. It has to be
        // left, and its message must go, before a new message can show that it asked again.
        if (asked > 1) {
            ui.Tap("Avatars");
            ASSERT_TRUE(ui.WaitUntilGone(kUnavailable));
        }
        OpenTryOn();
        ASSERT_TRUE(ui.WaitFor(kUnavailable));
        EXPECT_EQ(sandbox.Requests(kCatalogue).size(), asked++);
        EXPECT_THAT(Worn(), testing::IsEmpty());
        if (std::string_view(name) != "empty" && std::string_view(name) != "null") {
            ui.Screenshot(std::string("tryon-catalogue-") + name);
        }
    }
    EXPECT_TRUE(app.Logged("Refresh factory was finished"));
    ui.Tap("Scenes");
    ASSERT_TRUE(ui.WaitUntilGone(kUnavailable));

    // The Scenes tab keeps the try-on, which asks again when it is opened from there. The first outfit goes on, as at
    // a first opening that had the garments.
    sandbox.ClearFaults();
    OpenTryOn();
    ASSERT_TRUE(ui.WaitUntilGone(kUnavailable));
    // Six failed openings and this one make seven requests.
    EXPECT_EQ(sandbox.Requests(kCatalogue).size(), std::size(failures) + 1);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee"));
    Pick("Tops", 2);
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "sailor-top"));
    ui.Screenshot("tryon-catalogue-back");
    // None of the failed replies may have been logged as an error; the message on the screen is
    // how they are told of.
    EXPECT_THAT(app.TakeErrors(), testing::IsEmpty());
}

TEST_F(TryingOn, AnAvatarWhoseModelDidntLoadIsToldOfAndComesAtTheNextOpening) {
    constexpr const char* kUnloaded = "Your avatar didn't load";
    OpenMainScreen();
    // The server stops after the main screen is up and before the try-on asks for anything, so the
    // avatar's model and the catalogue are both out of reach and both messages must appear.
    sandbox.Stop();
    ui.Tap("Try on");
    ASSERT_TRUE(ui.WaitFor(kUnloaded));
    ASSERT_TRUE(ui.WaitFor("Garments aren't available right now"));
    EXPECT_FALSE(ShownAvatar());
    app.StepSeconds(0.5);
    ui.Screenshot("tryon-avatar-unloaded");

    sandbox.Restart();
    ui.Tap("Avatars");
    ASSERT_TRUE(ui.WaitUntilGone(kUnloaded));
    OpenTryOn();
    EXPECT_FALSE(ui.Sees(kUnloaded));
    EXPECT_THAT(Worn(), ElementsAre("blue-jeans", "coral-tee"));
    app.TakeErrors();
}

}  // namespace
}  // namespace Mirrorling
