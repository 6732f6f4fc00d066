/*
 * Checks how deep links are parsed, shortened, raised as events and stored. The parser is called
 * directly, and the link service runs on a fake provider that records its requests. The DeepLinks
 * fixture hands links to the app as launch arguments and notes three channels in one list, which
 * also shows the order between channels. Stored avatar links outlive the restart in Open, so a
 * later Open without links raises them again.
 */
#include <gmock/gmock.h>

#include "accounts/messaging/avatar_deep_link_event.h"
#include "accounts/messaging/deep_link_settings.h"
#include "accounts/messaging/dynamic_link_service.h"
#include "accounts/messaging/link_data.h"
#include "core/settings.h"
#include "platform/links/dynamic_links.h"
#include "platform/preferences/preferences.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using namespace testing;
using Messaging::LinkData;
using LinkType = LinkData::LinkType;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(LinkData, ReadsTheKindFromThePathAndKeepsOnlyPlainPairs) {
    // In the second case "b=%20" is kept undecoded and "a=" with an empty value, while "flag" has
    // no equals sign, "c=d=e" has two, and the part after "#" is not read. The pairs keep the
    // link's order, b before a.
    const std::tuple<const char*, LinkType, Pairs> cases[] = {
        {"https://any.host/stage/deeplink/vendor?id=quillo", LinkType::Vendor, {{"id", "quillo"}}},
        {"app://x/deeplink/avatar?b=%20&flag&a=&c=d=e#f=g", LinkType::Avatar, {{"b", "%20"}, {"a", ""}}},
        {"https://x/deeplink/avatar_and_vendor??a=b?", LinkType::AvatarAndVendor, {{"a", "b"}}},
        {"https://x/deeplink/avatar/", LinkType::Unknown, {}},
        {"https://x?a=b", LinkType::Unknown, {{"a", "b"}}},
    };
    for (const auto& [link, type, query] : cases) {
        const LinkData data = LinkData::FromLink(link).value();
        EXPECT_EQ(data.Type, type) << link;
        EXPECT_EQ(Pairs(data.LinkQuery.begin(), data.LinkQuery.end()), query) << link;
    }
    // Refused altogether: an empty text, a link without a scheme, one without a host, one with a
    // line break, and one that repeats a key, even with the same value.
    for (const char* link :
         {"", "/deeplink/avatar", "https:///deeplink/avatar", "https://x/a\nb", "https://x/?a=1&a=1"}) {
        EXPECT_FALSE(LinkData::FromLink(link)) << link;
    }
}

class DeepLinks : public Test {
protected:
    /// Opens the app's link handlers with these arguments, and notes what they raise.
    void Open(std::vector<std::string> links) {
        app.Restart(std::move(links));
        raised.clear();
        // The listeners must be in place before the scene is added, because the handlers raise
        // their events in its first frames.
        for (const char* name :
             {"avatarEvents/deepLinked", "editionEvents/vendorChanged", "editionEvents/versionChanged"}) {
            app.Asset<StringObjectEvent>(name)->OnEvent.Add(
                nullptr, [this](const std::string& value) { raised.push_back(value); });
        }
        app.AddScene("linksOnly");
        app.Step(3);
    }

    // Declared before app, so that it outlives the listeners that write to it.
    std::vector<std::string> raised;
    TestApp app{{.content = {{"linksOnly.scene", "object Links : DeepLinks {}"}},
                 .settings = {{"links.webHost", "own.example"}}}};
};

/// Notes the short links asked for, and makes none.
class NotingLinks final : public DynamicLinks {
public:
    void StartReceiving() override {}
    Task<std::string> CreateShortLink(ShortLinkRequest request) override {
        requests.push_back(std::move(request));
        co_return "https://short.example/1";
    }
    std::vector<ShortLinkRequest> requests;
};

TEST(DynamicLinkService, NamesTheAppToBothStores) {
    TestApp app({.settings = {{"links.bundleId", "org.example.app"}, {"links.appStoreId", "123"}}});
    // Provide returns the installed service, which is the object just made, so the cast is valid
    // and gives access to its requests.
    auto& links = static_cast<NotingLinks&>(Provide<DynamicLinks>(std::make_unique<NotingLinks>()));
    EXPECT_EQ(app.Await(Messaging::DynamicLinkService().CreateDynamicLink("https://own.example/deeplink/vendor?id=a")),
              "https://short.example/1");
    ASSERT_EQ(links.requests.size(), 1u);
    EXPECT_EQ(links.requests[0].iosBundleId, "org.example.app");
    EXPECT_EQ(links.requests[0].androidPackageName, "org.example.app");
    EXPECT_EQ(links.requests[0].appStoreId, "123");
    // One setting, links.bundleId, names the app on both platforms.
    EXPECT_EQ(Messaging::DeepLinkSettings::IOSBundleId(), Messaging::DeepLinkSettings::AndroidBundleId());
}

TEST_F(DeepLinks, SharingTheLinkOfNoAvatarFailsAsAMissingTokenDoes) {
    Open({});
    app.Asset<StringTwoStateEvent>("linkEvents/button")->InvokePrimary("share");
    app.Step(3);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Something went wrong when getting the token")));
    EXPECT_THAT(raised, IsEmpty());
}

TEST_F(DeepLinks, AVendorLinkRaisesOnlyWhatChanges) {
    // An id is a vendor and a version joined by a hyphen. The app starts on "vorn" and "pro", and
    // naming either again raises nothing. A third part or an empty version leaves the version
    // alone. Each case starts from those values again, or the second "quillo" would raise nothing.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"quillo-lite", {"quillo", "lite"}},
        {"quillo-lite-x", {"quillo"}},
        {"quillo-", {"quillo"}},
        {"vorn-lite", {"lite"}},
        {"vorn-pro", {}},
    };
    for (const auto& [id, expected] : cases) {
        Open({"https://x/deeplink/vendor?id=" + id});
        EXPECT_EQ(raised, expected) << id;
    }
}

TEST_F(DeepLinks, ACombinedLinkOpensTheAvatarFirstAndStoresOnlyThat) {
    // The link names the vendor before the avatar, yet the avatar is raised first, as id and token
    // joined by "&". The stored link is built anew on the app's own host, without the vendor.
    Open({"https://x/deeplink/avatar_and_vendor?token=T&vendor_id=quillo&avatar_id=A"});
    EXPECT_THAT(raised, ElementsAre("A&T", "quillo"));
    EXPECT_THAT(AvatarDeepLinkEvent::GetLinkedAvatarsFromPrefs(),
                ElementsAre("https://own.example/deeplink/avatar?avatar_id=A&token=T"));
}

TEST_F(DeepLinks, OneStoredLinkNeitherHidesNorRemovesAnotherThatResemblesIt) {
    const std::string start = "https://x/deeplink/avatar?token=T&avatar_id=";
    // The id "A" is contained in "AB" and "ABC", so a search for plain text within the stored list
    // would confuse them. The repeated "A" is raised again but stored once.
    Open({start + "AB", start + "A", start + "ABC", start + "A"});
    EXPECT_THAT(raised, ElementsAre("AB&T", "A&T", "ABC&T", "A&T"));
    EXPECT_EQ(Preferences::Current().GetString("linked_avatars"), start + "AB|" + start + "A|" + start + "ABC");

    const auto deleted = Create<AvatarConfiguration>();
    deleted->id = "A";
    // The secondary side of this channel tells of a deletion, which must remove the link of "A"
    // alone.
    app.Asset<AvatarConfigurationCreatedEvent>("avatarEvents/configurationCreated")->InvokeSecondary(deleted);
    Open({});
    EXPECT_THAT(raised, ElementsAre("AB&T", "ABC&T"));
}

}  // namespace
}  // namespace Mirrorling
