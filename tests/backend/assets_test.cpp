/*
 * Exercises the catalogue client and the remote configuration against a sandbox that also serves
 * the CDN files. The client fills tables of items and avatars that the tests can reach as well, so
 * the order of calls matters: what an earlier call has stored decides whether a later one sends a
 * request. Tests therefore answer or fail particular addresses, count the requests that arrived,
 * and clear a table where a new request is wanted.
 */
#include "backend/assets/assets_api_v2.h"
#include "backend/assets/assets_server.h"
#include "backend/backend_fixture.h"
#include "core/app_run.h"
#include "core/settings.h"
#include "platform/remote_config/remote_config.h"

namespace Mirrorling {
namespace {

using namespace Vorn::AssetsSDK;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

class Catalogue : public BackendTest {
protected:
    // Declared before api, which refers into it and needs this server to stay alive.
    Ref<AssetsServer> settings = Create<AssetsServer>();
    IAssetsApi& api = settings->Assets();
};

TEST_F(Catalogue, ListsGarmentsWhoseFilesAreOnTheCdn) {
    settings->visibility = "mobile";
    settings->modelType = AssetsServer::ModelType::Animated;
    settings->modelVersion = 3;
    ASSERT_TRUE(app.Await(api.GetItemsProperties()));
    ASSERT_TRUE(app.Await(api.GetItemsUrls()));
    // Both calls share one list request. The visibility travels in its query and the model in its
    // body, where version 3 is written as 0.3.
    EXPECT_THAT(Targets("/v2/"), ElementsAre("/v2/assets/clothes/list?download=false&vendor=vorn&visibility=mobile"));
    EXPECT_EQ(sandbox.Requests("/v2/").at(0).body, R"({"model_type":"animated","model_version":"0.3"})");

    const StaticItem& jeans = *api.Items()["blue-jeans"];
    EXPECT_EQ(jeans.Properties->placement, "legs");
    EXPECT_THAT(jeans.Urls->GetModelUrls(), SizeIs(6));
    EXPECT_THAT(jeans.Urls->GetTextureUrls(), SizeIs(5));
    for (const char* name : {"model.gltf", "model.bin", "idx.dat", "offsets.dat", "diffuse.ktx2", "preview.png"}) {
        EXPECT_EQ(sandbox.Send("GET", *jeans.Urls->Urls().Find(name)).status, 200) << name;
    }
}

TEST_F(Catalogue, MergesIntoTheCallersOwnEntriesAndSurvivesBadReplies) {
    api.Items()["bare"] = std::make_shared<StaticItem>();
    api.Items()["g"] = std::make_shared<StaticItem>();
    // Only a list is a catalogue. Any other reply fails as a refused request does, and asks nothing of the table.
    const Sandbox::Reply failures[] = {
        {.status = 500},
        {.status = 200, .body = "<html><body>Sign in to this network</body></html>"},
        {.status = 200},
        {.status = 200, .body = "{}"},
        {.status = 200, .body = "null"},
        {.status = 200, .body = R"([{"id": "new"}, {"id": "g", "layer": "top"}])"},
    };
    for (const Sandbox::Reply& reply : failures) {
        sandbox.Answer("/clothes/list", reply, 1);
        // The last reply is a list with one value of the wrong type. It fails as a whole, so its
        // entry new never shows up in the ids below.
        EXPECT_EQ(app.Await(api.GetItemsIds(2)), std::nullopt) << reply.status << " " << reply.body;
    }
    sandbox.Answer("/clothes/list", {.status = 200, .body = "[]"}, 1);
    EXPECT_THAT(app.Await(api.GetItemsIds(2)), Optional(ElementsAre("bare", "g")));
    // Six failures and the empty list make seven requests: none of them was taken for a loaded
    // catalogue.
    EXPECT_THAT(Targets("/v2/"), SizeIs(std::size(failures) + 1));
    sandbox.ForgetRequests();

    sandbox.Answer("/clothes/list",
                   {.status = 200, .body = R"([{"id": "a/b"}, {"id": ".."}, {"id": "g", "base": "m"}])"});
    // The first call fills the table and the second is served from it. The id .. is dropped, a/b
    // is added, and g is merged into the entry that was there.
    for (int call = 0; call < 2; ++call) {
        EXPECT_THAT(app.Await(api.GetItemsIds(2)), Optional(ElementsAre("bare", "g", "a/b")));
    }
    EXPECT_THAT(Targets("/v2/"), SizeIs(1));
    EXPECT_EQ(api.Items()["g"]->Properties->baseAvatar, "m");
    // The slash of the id is escaped, so the id remains one path segment.
    EXPECT_THAT(api.Items()["a/b"]->Urls->GetMainUrl(), EndsWith("/clothes/a%2Fb/model.gltf"));
}

TEST_F(Catalogue, DefaultAvatarsComeFromTheCacheOrElseFromTheLists) {
    const auto cached = app.Await(api.GetAvatarsItemsUrls(true));
    ASSERT_THAT(cached, Optional(testing::Not(IsEmpty())));
    EXPECT_EQ(sandbox.Send("GET", cached->front()->GetMainUrl()).status, 200);
    EXPECT_THAT(Targets("/avatars/list"), IsEmpty());
    const auto ids = app.Await(api.GetDefaultAvatarsIds());

    // Without the table and the cache, the ids have to be gathered from the lists and must come
    // out the same.
    api.Avatars().Clear();
    sandbox.Fail("/cache/get");
    EXPECT_EQ(app.Await(api.GetDefaultAvatarsIds()), ids);
    EXPECT_THAT(app.Await(api.GetAvatarsItemsUrls(false)), Optional(SizeIs(cached->size())));
    const auto bodies = app.Await(api.GetDefaultAvatarsUrls(Vorn::AssetsSDK::ModelFormat::Vto));
    EXPECT_EQ(sandbox.Send("GET", bodies->front()->GetFromExtensionUrls("glb").at(0)).status, 200);
}

TEST_F(Catalogue, DefaultAvatarsThatCantBeReadAreNoneAndAreAskedForAgain) {
    const Sandbox::Reply unreadable[] = {
        {.status = 200, .body = "<html>Bad gateway</html>"},
        {.status = 200},
        {.status = 200, .body = "null"},
        {.status = 200, .body = R"({"cache": "soon"})"},
    };
    for (const Sandbox::Reply& reply : unreadable) {
        sandbox.Answer("/cache/get", reply, 1);
        // Both sources have to fail, as the lists are the fallback for the cache.
        sandbox.Answer("/avatars/list", reply, 1);
        EXPECT_EQ(app.Await(api.GetDefaultAvatarsIds()), std::nullopt) << reply.body;
    }
    // A garment list that can't be read leaves its avatar without garments.
    sandbox.Fail("/cache/get", 503, 1);
    // The cache has just failed, so the avatars come from the lists, and the first garment list
    // asked for is the unreadable one.
    sandbox.Answer("/avatars/clothes/list/", {.status = 200, .body = "{}"}, 1);
    const auto ids = app.Await(api.GetDefaultAvatarsIds());
    ASSERT_THAT(ids, Optional(testing::Not(IsEmpty())));
    EXPECT_THAT(api.Avatars()[ids->front()].Items, IsEmpty());
}

TEST_F(Catalogue, EachNewClientTakesTheCdnFromTheRemoteConfigurationOrKeepsTheConfiguredOne) {
    const auto modelOfJeans = [&](const std::string& cdn) {
        // A new server each time, so that its client has to look the CDN up afresh.
        const Ref<AssetsServer> other = Create<AssetsServer>();
        EXPECT_TRUE(app.Await(other->Assets().GetItemsUrls())) << cdn;
        EXPECT_EQ(other->Assets().Items()["blue-jeans"]->Urls->GetMainUrl(), cdn + "/clothes/blue-jeans/model.gltf");
    };
    // An earlier client loads its list before the remote value is set; that must not settle the
    // CDN for later ones.
    ASSERT_TRUE(app.Await(api.GetItemsUrls()));
    sandbox.SetRemoteConfig("cdn_path", "https://elsewhere.example.org");
    modelOfJeans("https://elsewhere.example.org");

    sandbox.Fail("/remote-config");
    // With the remote configuration failing, the configured host counts, not the value that the
    // last client got.
    modelOfJeans("https://" + sandbox.Settings().at("cdn.host"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("The CDN stays at")));
}

class RemoteValues : public BackendTest {};

TEST_F(RemoteValues, ShowOnceActivatedAndAreFetchedAgainOnlyWhenOld) {
    RemoteConfig& remote = Service<RemoteConfig>();
    sandbox.SetRemoteConfig("key", "old");
    app.Await(remote.Fetch(1));
    EXPECT_EQ(remote.GetString("key"), "");
    sandbox.SetRemoteConfig("key", "new");
    // The fetched values are less than a second old, so this call activates them without asking
    // for newer ones.
    app.Await(remote.FetchAndActivate(1));
    EXPECT_EQ(remote.GetString("key"), "old");
    // Passes the age limit of 1 second, so the next call fetches before it activates.
    app.StepSeconds(1.1);
    app.Await(remote.FetchAndActivate(1));
    EXPECT_EQ(remote.GetString("key"), "new");

    Settings::Current().Set("remoteConfig.url", "");
    sandbox.Stop();
    // An age limit of 0 rules out reusing the last fetch, and with nothing left to answer the call
    // must still end without an exception.
    EXPECT_NO_THROW(app.Await(remote.FetchAndActivate(0)));
}

}  // namespace
}  // namespace Mirrorling
