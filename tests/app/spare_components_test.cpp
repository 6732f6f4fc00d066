// Components that content may use, but that none of the app's own screens does.

#include <gmock/gmock.h>

#include "backend/avatars/avatar_configurators.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "support/journey.h"
#include "support/scripted_devices.h"

namespace Mirrorling {
namespace {

// The three buttons are children of Spares, so their `parent` reaches the components that sit on
// it. Links runs a list of two actions in order, and Ask opens the sheet of the separate Popup
// object.
constexpr const char* kScene = R"(
    object Eye { Camera { enabled: false } }
    object Spares : Page(500) {
        Column { padding: 16, spacing: 8 }
        OpenURL { _url: "https://example.org/a" }
        ExternalLinks
        CustomUserPermission {
            bottomPopup: Popup/Sheet
            settings: BottomPopupSettings { title: "May we?", buttons: [{ id: "allow", text: "Yes" }] }
            message: "Nothing is sent"
        }
        object Links : PrimaryButton("Links", [parent.Open(), parent.OpenLink("https://example.org/b")]) {}
        object Ask : PrimaryButton("Ask", parent.AskPermission()) {}
        object Paint : PrimaryButton("Paint") { RandomColorTest { button: self, camera: Eye, floorMaterial: Material {} } }
    }
    object Popup : BottomSheet(600)
)";

TEST(SpareComponents, AnswerTheirButtons) {
    TestApp app({.content = {{"spares.scene", kScene}}});
    // The scripted opener is put in before the scene is added, and it keeps the opened addresses
    // for the check below.
    auto& opener =
        static_cast<Testing::ScriptedUrlOpener&>(Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>()));
    UiDriver ui(app);
    app.AddScene("spares");

    ui.Tap("Links");
    EXPECT_THAT(opener.opened, testing::ElementsAre("https://example.org/a", "https://example.org/b"));
    ui.Tap("Paint");
    // The colour is random, so the test can't name it; it compares the two places that must have
    // received the same one.
    EXPECT_EQ(app.Component<Image>("Paint")->GetColor(), app.Component<Camera>("Eye")->backgroundColor);
    ui.Tap("Ask");
    EXPECT_TRUE(ui.WaitFor("May we?"));
    ui.Tap("Yes");
    EXPECT_TRUE(app.StepUntil([&] { return app.Logged("The user allowed what the permission popup asked"); }));
}

TEST(SpareComponents, FindTheAvatarOfAScan) {
    WholeApp whole({.content = {{"scan.assets", R"(
        AvatarConfiguration found
        AvatarFromScanConfigurationReader fromScan { server: @avatarsServer, user: @user }
    )"},
                                {"from_scan.scene", R"(
        object Finder { AvatarFromScanIdConfigurator { configuration: @found, server: @avatarsServer, user: @user } }
    )"}}});
    // The account, and with it the scan ids looked up below, exists only once the app has been
    // opened.
    whole.OpenMainScreen();
    whole.app.AddScene("from_scan");
    const auto avatars = whole.Account().avatars;
    const auto found = whole.app.Asset<AvatarConfiguration>("found");

    // Both ways of searching write into the one shared `found` asset. They are given different
    // avatars, so the second check can't pass on what the first left behind.
    whole.app.Component<AvatarFromScanIdConfigurator>()->SetAvatarScanID(avatars.at(0).scanId);
    EXPECT_TRUE(whole.app.StepUntil([&] { return found->id == avatars.at(0).id; }));

    const auto reader = whole.app.Asset<ConfigurationReader>("fromScan");
    // The reader takes its scan id from its own fields, so the id is written there before the
    // read.
    Json::Overwrite(*reader, Json::Write(Value::Map({{"scanId", avatars.at(1).scanId}})));
    whole.app.Await(reader->ReadConfigFile(found));
    EXPECT_EQ(found->id, avatars.at(1).id);
}

}  // namespace
}  // namespace Mirrorling
