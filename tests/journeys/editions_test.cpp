/*
 * Drives the app through its partner editions, which a vendor link selects at launch or while the
 * app runs. The fixture sends links to the running app and reads back which parts of the main
 * screen are showing, so a test recognises an edition by its set of tabs. The tests check that the
 * choice survives a restart, that links work from other screens, and that the app falls back to
 * its own edition when the vendor is unknown or the configuration fails.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_screen.h"
#include "platform/links/dynamic_links.h"
#include "platform/preferences/preferences.h"
#include "shell/editions/slide_icon.h"
#include "support/fitting_room.h"

namespace Mirrorling {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kFirstSlide = "Made for one. You.";
constexpr const char* kQuilloWelcome = "Welcome to Quillo";

std::string VendorLink(const std::string& id) {
    return "https://example.org/deeplink/vendor?id=" + id;
}

class Editions : public testing::Test, public FittingRoom {
protected:
    // Raises the service's event directly, so the app has to be running already. Settling after
    // the avatar has loaded lets a test read the screen at once.
    void FollowLink(const std::string& vendor) {
        Service<DynamicLinks>().onLinkReceived(VendorLink(vendor));
        WaitForAvatar();
        Settle();
    }

    /// Those of the main screen's parts that differ between the editions and are on the screen.
    Names Offered() const {
        // Each name must belong to an existing object, active or not, since the result of Find is
        // dereferenced unchecked. The names come back in this list's order, which expected values
        // must follow.
        Names seen;
        for (const char* name : {"Quillo", "Ostrel", "ShowcaseTab", "MovesTab", "TryOnTab", "ExportTab", "Ar"}) {
            if (app.Find(name)->IsActiveInHierarchy()) seen.push_back(name);
        }
        return seen;
    }

    void NextSlide() {
        ui.DragFrom({280, 480}, {-120, 0});
        app.StepSeconds(1);
        Settle();
    }

    Animator& Catwalker() const { return *app.Find("Catwalker")->GetComponentInChildren<Animator>(); }
};

TEST_F(Editions, AVendorLinkOpensThePartnerEditionWhichOutlastsARestart) {
    RestartToMainScreen({VendorLink("ostrel")});
    ASSERT_TRUE(ui.WaitFor(kFirstSlide));

    // No link this time, so the edition can come only from what the first launch stored.
    RestartToMainScreen();
    ASSERT_TRUE(ui.WaitFor(kFirstSlide));
    WaitForAvatar();
    Settle();
    EXPECT_EQ(Offered(), (Names{"Ostrel", "ShowcaseTab", "TryOnTab"}));
    ui.Screenshot("showcase-welcome");
    const float closeDistance = Camera::Main()->GetTransform().Position().z;

    NextSlide();
    EXPECT_GT(Camera::Main()->GetTransform().Position().z, 2 * closeDistance);
    EXPECT_EQ(Worn(), Ids{"evening-dress"});
    for (const auto& icon : app.Find("Slides")->GetComponentsInChildren<SlideIcon>()) {
        EXPECT_TRUE(icon->GetImage().GetSprite()) << icon->Name();
    }
    // The camera stands at positive z, so the figure must first turn its back to it and then face
    // it. A figure that stands still fails one of the two waits.
    EXPECT_TRUE(app.StepUntil([&] { return Catwalker().GetTransform().Forward().z < -0.9f; }));
    EXPECT_TRUE(app.StepUntil([&] { return Catwalker().GetTransform().Forward().z > 0.99f; }));
    app.StepSeconds(1.2);
    ui.Screenshot("showcase");
    ui.Tap("Cell 1/Text/Icons/Icon 0");
    Settle();
    EXPECT_EQ(Worn(), Ids{"business-suit"});

    NextSlide();
    ui.Tap("Cell 2/Text/Icons/Icon 2");
    Settle();
    EXPECT_TRUE(Catwalker().CurrentClip()->Name().find("Wave") != std::string::npos);
    ui.Screenshot("showcase-moves");

    NextSlide();
    // Exact equality relies on both positions being read after Settle: the camera must land on the
    // first slide's distance, not merely near it.
    EXPECT_EQ(Camera::Main()->GetTransform().Position().z, closeDistance);
    ui.Screenshot("showcase-craft");
    NextSlide();
    ui.Screenshot("showcase-right-to-left");
    NextSlide();
    ui.Screenshot("showcase-finale");

    ui.Tap("Open the fitting room");
    EXPECT_TRUE(ui.WaitFor("Outfits"));
    EXPECT_FALSE(app.Find("Slides"));
    EXPECT_EQ(Worn(), Ids{"business-suit"});
}

TEST_F(Editions, LinksSwitchTheEditionFromWhereverTheUserIs) {
    OpenMainScreen();
    const Names makersOwn{"MovesTab", "TryOnTab", "ExportTab", "Ar"};
    EXPECT_EQ(Offered(), makersOwn);

    ui.Tap("Account");
    app.StepSeconds(0.5);
    FollowLink("ostrel");
    EXPECT_TRUE(ui.CanTap("Showcase"));
    EXPECT_TRUE(ui.Sees(kFirstSlide));

    ui.Tap("Account");
    app.StepSeconds(0.5);
    ui.Back();
    EXPECT_TRUE(ui.WaitFor(kFirstSlide));

    // No edition goes by this name, so the app's own parts return and the slides are removed.
    FollowLink("somebody");
    EXPECT_EQ(Offered(), makersOwn);
    EXPECT_FALSE(app.Find("Slides"));
}

TEST_F(Editions, TheShowcaseOpensUprightAfterALandscapeSceneAndCanBePhotographed) {
    OpenMainScreen();
    ui.Tap("Scenes");
    for (const char* scene : {"Runway", "Aurora"}) {
        ui.Tap(scene);
        Settle();
    }
    // Without a landscape start the test would prove nothing about opening upright.
    ASSERT_GT(UiScreen::Size().x, UiScreen::Size().y);

    FollowLink("ostrel");
    NextSlide();
    EXPECT_TRUE(ui.CanTap("Cell 1/Text/Icons/Icon 3"));
    ui.Tap("Share");
    ui.Tap("Photo");
    EXPECT_TRUE(ui.WaitFor("PhotoPreview"));
}

TEST_F(Editions, EachPartnerHasItsOwnScenes) {
    // Counts the welcome as seen, so that it can't cover the tabs when the loop reaches quillo.
    Preferences::Current().SetInt("quilloWelcome", 1);
    OpenMainScreen();
    for (const auto& [vendor, offered, withheld] :
         {std::array{"ostrel", "Runway", "Disco"}, std::array{"quillo", "Disco", "Runway"}}) {
        FollowLink(vendor);
        ui.Tap("Scenes");
        EXPECT_TRUE(ui.WaitFor(offered)) << vendor;
        EXPECT_FALSE(ui.Sees(withheld)) << vendor;
    }
}

TEST_F(Editions, QuilloWelcomesAUserOnce) {
    OpenMainScreen();
    FollowLink("quillo");
    EXPECT_EQ(Offered(), (Names{"Quillo", "MovesTab", "ExportTab", "Ar"}));
    ASSERT_TRUE(ui.WaitFor(kQuilloWelcome));
    ui.Screenshot("quillo");
    ui.Tap("Let's play");

    RestartToMainScreen();
    // Absence needs a wait, here with a limit of 2. The next check shows that the edition is still
    // quillo, so the welcome isn't missing for want of it.
    EXPECT_FALSE(ui.WaitFor(kQuilloWelcome, 2));
    EXPECT_TRUE(ui.Sees("quillo"));
}

TEST_F(Editions, WithoutItsConfigurationTheAppShowsNoPartner) {
    sandbox.Fail("/vendorContent.json", 500);
    OpenMainScreen();
    EXPECT_EQ(Offered(), (Names{"MovesTab", "TryOnTab", "ExportTab", "Ar"}));
}

}  // namespace
}  // namespace Mirrorling
