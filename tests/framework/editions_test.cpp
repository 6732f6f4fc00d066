/*
 * Follows the current vendor and edition to what they decide: which objects show, which actions
 * run and whether the screen turns. The fixture serves a table of switches from a sandbox and
 * loads a lobby whose objects look themselves up in it by id. Tests raise visit or an edition
 * event, wait until the switches have arrived and then look at the scene or the greetings. Some
 * restart the app on the same sandbox to see what was remembered.
 */
#include <gmock/gmock.h>

#include "framework/assets/screen_rotator.h"
#include "framework/editions/customization_pre_build_settings.h"
#include "platform/preferences/preferences.h"
#include "support/sandbox.h"
#include "support/test_app.h"

namespace Vorn::Customization {
namespace {

// A vendor entry without isActive counts as switched off, so banner is hidden for vorn-pro and
// shown for quillo. An id that is missing altogether, such as unlisted, leaves its object visible.
constexpr const char* kSwitches = R"({
    "UI": [{"id": "banner", "vendors": [{"vendorId": "vorn-pro"}, {"vendorId": "quillo", "isActive": true}]}],
    "actions": [{"id": "greet", "vendors": [{"vendorId": "vorn"}, {"vendorId": "quillo", "isActive": true}]}],
    "experiences": [{"id": "wide", "vendors": [{"vendorId": "vorn", "horizontal": true}]},
                    {"id": "tall", "vendors": [{"vendorId": "vorn", "isActive": true}]}]
})";

// Greeting is a template that answers visit by sending its own word to greeted. Once and Later
// differ only in the limit each adds to it.
constexpr const char* kScene = R"(
    let Greeting(ran) = ActionsContent {
        id: "greet", contentVendorSettings: @vendorContent, vendorChangedEvent: @editionEvents/vendorChanged
        trigger: @visit, onActive: @greeted.Invoke($ran)
    }
    object Editions : Editions
    object Banner { $ShownForVendor("banner") }
    object Unlisted { $ShownForVendor("unlisted") }
    object Once { $Greeting("once") { triggerOnce: true } }
    object Later { $Greeting("later") { skipFirst: 2 } }
)";

class Editions : public testing::Test {
protected:
    Editions() { sandbox.ServeFile("/vendorContent.json", kSwitches); }

    // Kept out of the constructor so that a test can stall the server first, and called again
    // after a restart to load the lobby and listen anew.
    void Open() {
        app.AddScene("lobby");
        app.Asset<StringObjectEvent>("greeted")->OnEvent.Add(nullptr, [this](auto ran) { greetings.push_back(ran); });
    }
    void WaitForSwitches() {
        // The empty id matches no switch and the result is dropped; the call serves to wait until
        // the table has been loaded.
        app.Await(app.Asset<VendorContentSettingsRegistry>("vendorContent")->GetUISettings({}, ""));
    }
    void Raise(const char* channel, const char* text = "") { app.Asset<StringObjectEvent>(channel)->Invoke(text); }

    // Must stay above app, whose settings file it supplies during construction.
    Sandbox sandbox;
    TestApp app{
        {.content = {{"lobby.scene", kScene}, {"lobby.assets", "StringObjectEvent visit; StringObjectEvent greeted"}},
         .settingsFile = sandbox.SettingsFile()}};
    std::vector<std::string> greetings;
};

TEST_F(Editions, AVendorFallsBackOnItsPlainIdAndThenOnTheEdition) {
    const struct {
        const char* edition;
        std::optional<std::string> vendor;
        std::vector<std::string> tried;
    } cases[] = {
        {"pro", "quillo", {"quillo-pro", "quillo", "vorn-pro"}},
        {"lite", "quillo", {"quillo", "vorn-lite"}},
        {"pro", std::nullopt, {"vorn-pro", "vorn"}},
    };
    for (const auto& [edition, vendor, expected] : cases) {
        CustomizationPreBuildSettings::SetAppVersion(edition);
        ContentSettings content{.vendors = {{"vorn"}, {"vorn-lite"}, {"vorn-pro"}, {"quillo"}, {"quillo-pro"}}};
        std::vector<std::string> tried;
        // Taking out each match and asking again lays bare the order of fallback. For quillo in
        // pro it is quillo-pro, quillo, vorn-pro and then nothing, although vorn is still listed;
        // in lite there is no quillo-lite, so quillo comes first.
        while (const auto found = content.GetContent(vendor)) {
            tried.push_back(found->vendorId);
            std::erase_if(content.vendors, [&](const auto& entry) { return entry.vendorId == found->vendorId; });
        }
        EXPECT_EQ(tried, expected);
    }
}

TEST_F(Editions, ChangesShowAndHideContentAndAreRestoredAtTheNextStart) {
    Open();
    WaitForSwitches();
    EXPECT_FALSE(app.Find("Banner")->IsActiveSelf());
    EXPECT_TRUE(app.Find("Unlisted")->IsActiveSelf());
    // Starting up stores no vendor; the key is absent until a vendor has been raised.
    EXPECT_FALSE(Preferences::Current().HasKey("vendor"));

    Raise("editionEvents/vendorChanged", "quillo");
    Raise("editionEvents/versionChanged", "lite");
    EXPECT_TRUE(app.Find("Banner")->IsActiveSelf());

    app.Restart();
    Open();
    EXPECT_EQ(app.Asset<StringObjectEvent>("editionEvents/vendorChanged")->Last(), "quillo");
    EXPECT_EQ(CustomizationPreBuildSettings::AppVersion(), "lite");
    // The prefix does not follow the restored edition: it still says pro_ while the version is
    // lite.
    EXPECT_EQ(CustomizationPreBuildSettings::VersionPrefix(), "pro_");
}

TEST_F(Editions, AOneShotActionRunsOnceEverEvenWhenChecksPileUp) {
    // Holds the switches back so that the raises below arrive before any check can be answered. Of
    // the three visits Once may greet for one, and Later skips two and greets for the third.
    sandbox.Stall("/vendorContent.json");
    Open();
    Raise("visit");
    Raise("editionEvents/vendorChanged", "quillo");
    Raise("visit");
    Raise("visit");
    sandbox.ClearFaults();
    WaitForSwitches();
    EXPECT_THAT(greetings, testing::ElementsAre("once", "later"));

    app.Restart();
    Open();
    Raise("visit");
    WaitForSwitches();
    // The visit after the restart adds nothing: Once has had its single run, which outlives the
    // app, and Later has visits to skip again.
    EXPECT_EQ(greetings.size(), 2u);
}

TEST_F(Editions, TheScreenTurnsOnlyForHorizontalExperiences) {
    Open();
    const auto rotator = app.Asset<ScreenRotator>("screenRotator");
    std::vector<ScreenOrientation> turns;
    rotator->OnRotate.Add(nullptr, [&](ScreenOrientation turn) { turns.push_back(turn); });

    // tall is active but not horizontal, and unlisted has no entry, so neither turns the screen.
    // wide turns it without being marked active.
    for (const char* scene : {"tall", "unlisted"}) app.Await(rotator->TryRotateHorizontal(scene));
    EXPECT_TRUE(turns.empty());
    // Repeating a turn is silent: two calls each way give one landscape and one portrait event.
    for (int i = 0; i < 2; ++i) app.Await(rotator->TryRotateHorizontal("wide"));
    for (int i = 0; i < 2; ++i) rotator->RotateVertical();
    EXPECT_THAT(turns, testing::ElementsAre(ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait));
}

}  // namespace
}  // namespace Vorn::Customization
