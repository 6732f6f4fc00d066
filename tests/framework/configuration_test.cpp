/*
 * Fills a settings asset from JSON that comes from a local server, from a folder or from a
 * vendor's name. In the main fixture a controller has its reader fill the shop asset and then
 * raises shopRead, whose handler notes the vendor. The announced list therefore shows both how
 * many reads ended with an announcement and which value they left. Tests choose the server's reply
 * first, then read, then compare the asset, the list and the requests.
 */
#include <gmock/gmock.h>

#include "core/settings.h"
#include "framework/config/configurable_controller.h"
#include "framework/config/web_configuration_reader.h"
#include "framework/events/channels.h"
#include "support/test_app.h"
#include "support/test_server.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The defaults serve as markers: a vendor of "first" or a staging of true after a read means that
// the JSON did not touch that field.
class ShopSettings final : public DataAsset {
public:
    static void Describe(Type<ShopSettings>& type) {
        type.Field("staging", &ShopSettings::staging).Field("vendor", &ShopSettings::vendor);
    }
    bool staging = true;
    std::string vendor = "first";
};
class ShopEvent final : public ObjectEvent<Ref<ShopSettings>> {};
class ShopConfigurator final : public ConfigurableController<ShopSettings> {};
MIRRORLING_REGISTER(ShopSettings);
MIRRORLING_REGISTER(ShopEvent);
MIRRORLING_REGISTER(ShopConfigurator);

class Configuration : public testing::Test {
protected:
    Configuration() {
        app.AddScene("shop");
        app.Asset<ShopEvent>("shopRead")->OnEvent.Add(nullptr, [this](ShopSettings* read) {
            announced.push_back(read->vendor);
        });
    }

    Task<> Read() { return app.Component<ShopConfigurator>()->ReadConfiguration(); }

    TestServer server;
    TestApp app{{.content = {{"shop.assets", R"(
                     ShopSettings shop
                     ShopSettings otherShop
                     ShopEvent shopRead
                     StringObjectEvent shopVendor
                     WebConfigurationReader shopReader { urlToHost: "{PreBuildSettings.CDNDomainName}" }
                     VendorMobileServerConfigurationReader shopVendorReader { vendorChangedEvent: @shopVendor }
                 )"},
                             {"shop.scene", R"(object Shop {
                     ShopConfigurator { reader: @shopReader, configuration: @shop, scriptableEvent: @shopRead }
                 })"},
                             {"shops.scene", R"(object Shops {
                     ListConfigurator { reader: @shopVendorReader, list: [@shop, @otherShop] }
                 })"}},
                 .settings = {{"content.host", server.Url().substr(std::size("http://") - 1)}}}};
    Ref<ShopSettings> shop = app.Asset<ShopSettings>("shop");
    std::vector<std::string> announced;
};

TEST_F(Configuration, CallsShareOneReadAndEachAnnouncesItsResult) {
    server.Serve("/shop.json", {R"({"vendor": "served", "unknown": 1})"});
    server.Hold();  // a reply on loopback may come before the second call
    // The task is dropped, yet its read goes on. The second call joins the same request, so the
    // server sees one while both calls announce "served".
    Read();
    const Task<> second = Read();
    server.Release();
    app.Await(second);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(announced, ElementsAre("served", "served"));
    // A field missing from the JSON keeps its value, and the unknown key is passed over.
    EXPECT_TRUE(shop->staging);
}

TEST_F(Configuration, AMalformedFileChangesAndAnnouncesNothingAndTheNextCallReadsAfresh) {
    // The first text breaks off after a valid vendor, the second gives staging the wrong type.
    // Neither may leave "half" in the asset, so nothing can be applied until the whole text has
    // proved good.
    for (const char* text : {R"({"vendor": "half", )", R"({"vendor": "half", "staging": "no"})"}) {
        server.Serve("/shop.json", {text});
        EXPECT_THAT([&] { app.Await(Read()); }, testing::ThrowsMessage<DataError>(HasSubstr("shop")));
    }
    // An error status is no exception here: the body is ignored and the call ends by announcing
    // the value already held, which is still "first".
    server.Serve("/shop.json", {R"({"vendor": "error page"})", 500});
    app.Await(Read());
    EXPECT_THAT(announced, ElementsAre("first"));
}

TEST_F(Configuration, JsonGoesIntoAPrivateCopyUnlessItIsARewrite) {
    const auto controller = app.Component<ShopConfigurator>();
    // The second argument decides the target: true writes into the shared asset, false into the
    // controller's own copy. That copy starts from the asset as it stands, so it shows staging
    // false from the first call next to its own "private" vendor.
    controller->SetConfiguration(R"({"staging": false})", true, false);
    controller->SetConfiguration(R"({"vendor": "private"})", false, false);
    EXPECT_FALSE(shop->staging);
    EXPECT_EQ(shop->vendor, "first");
    EXPECT_FALSE(controller->Configuration()->staging);
    EXPECT_EQ(controller->Configuration()->vendor, "private");
}

TEST_F(Configuration, UrlsGetASchemeAndTheirPlaceholders) {
    // Placeholders that cannot be resolved do not fail: an unknown type becomes the text null, an
    // unknown member of a known type becomes nothing, and {} or a lone brace is left as it is.
    // Only a name without a dot throws.
    const std::pair<const char*, const char*> cases[] = {
        {"host/a", "http://host/a/n.json"},
        {"https://host", "https://host/n.json"},
        {"h/{CustomizationPreBuildSettings.AppVersion}/{PreBuildSettings.LocalPath}",
         "http://h/pro/ServerData/Prod/n.json"},
        {"h/{No.Such.Type}/{PreBuildSettings.None}/{}/{", "http://h/null//{}/{/n.json"},
    };
    for (const auto& [host, url] : cases) EXPECT_EQ(WebConfigurationReader::GetUrl(host, "n"), url);
    EXPECT_THROW(WebConfigurationReader::GetUrl("{NoDot}", "n"), std::invalid_argument);
}

TEST_F(Configuration, TheStreamReaderTakesTheFileOfTheAssetsName) {
    const TempFolder streaming;
    Provide(std::make_unique<Folders>(app.DataFolder(), streaming.Path()));
    const auto reader = Create<StreamConfigurationReader>();
    // With no file there yet the task is finished at once, without an error; a shipped
    // configuration is optional.
    EXPECT_TRUE(reader->ReadConfigFile(shop).IsDone());
    WriteFile(streaming / "shop", R"({"vendor": "shipped"})");
    app.Await(reader->ReadConfigFile(shop));
    EXPECT_EQ(shop->vendor, "shipped");
}

TEST_F(Configuration, TheVendorReaderKeepsEveryAssetOnTheCurrentVendor) {
    app.AddScene("shops");
    // Adding the scene is enough to turn staging off, before any vendor has been raised.
    EXPECT_FALSE(shop->staging);
    EXPECT_EQ(shop->vendor, "first");

    // The quotes and the staging key inside this vendor must arrive as plain text in the vendor
    // field; staging staying false shows that they were not read as JSON.
    const std::string hostile = R"(x\", "staging": true, "y": ")";
    const std::pair<std::string, std::string> cases[] = {{"quillo", "vorn"}, {hostile, hostile}, {"", ""}};
    for (const auto& [vendor, written] : cases) {
        app.Asset<StringObjectEvent>("shopVendor")->Invoke(vendor);
        app.Step();
        // The change needs more than one frame: after the first step the old vendor still stands,
        // and after three in all both assets hold the new one.
        EXPECT_NE(shop->vendor, written);
        app.Step(2);
        EXPECT_EQ(shop->vendor, written);
        EXPECT_EQ(app.Asset<ShopSettings>("otherShop")->vendor, written);
        EXPECT_FALSE(shop->staging);
    }
}

}  // namespace
}  // namespace Mirrorling
