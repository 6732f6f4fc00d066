/*
 * Tests downloadable packages from catalog to loaded asset, with a local server offering the
 * packed files and a TestApp loading them. Files are named by their SHA-256 on the server and in
 * the cache, and most checks rest on that: counting requests shows what was fetched again, and
 * overwriting a file shows whether its hash is verified. Restart begins a new run over the same
 * data folder, so only what was cached on disk carries over.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "engine/remote/content_reference.h"
#include "engine/render/texture.h"
#include "framework/events/channels.h"
#include "framework/events/scriptable_events_registry.h"
#include "support/packed_content.h"
#include "support/test_app.h"
#include "support/test_server.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Used both as the packed file and as the source of its hash, so the two always agree.
constexpr const char* kRoomAssets = "ScriptableEventsRegistry roomEvents { StringObjectEvent knock }";

class Doorbell final : public SceneComponent {
public:
    static void Describe(Type<Doorbell>& type) { type.Field("rings", &Doorbell::rings); }
    std::vector<ContentReference> rings;
};
MIRRORLING_REGISTER(Doorbell);

class DownloadableContent : public testing::Test {
protected:
    DownloadableContent() { UseMainCatalog(); }

    void UseMainCatalog() { Provide(std::make_unique<RemoteContentSystem>(server.Url(PackedContent::kCatalog))); }
    void Restart() {
        app.Restart();
        // The restart ends the run that the content system was provided for, so the new run needs
        // its own.
        UseMainCatalog();
    }
    template <class T = DataAsset>
    Ref<T> Load(const char* address) {
        return app.Await(RemoteContentSystem::Current().LoadAsset<T>(address));
    }
    // Counts content files only; requests for the catalog are left out.
    std::size_t Downloads() const { return server.Requests("/files/").size(); }

    const std::string roomHash = Sha256(AsBytes(kRoomAssets));
    PackedContent content{{
        {"room/room.assets", kRoomAssets},
        {"room/room.scene", R"(object Door { Doorbell { rings: ["roomEvents/knock", @ownChannel, "ownChannel"] } })"},
        {"poster.png", std::string(AsText(EncodePng(Bitmap(2, 2))))},
    }};
    // Declared after the content whose folder it serves, so it is destroyed before that folder.
    TestServer server{content.Folder()};
    TestApp app{{.content = {{"own.assets", "StringObjectEvent ownChannel"}}}};
};

TEST_F(DownloadableContent, APackageIsDownloadedOnceForAllWhoAskAndOnlyWhenAskedFor) {
    // Not awaited yet, so the next request arrives while this one is still under way and has to
    // join it.
    const auto first = RemoteContentSystem::Current().LoadAsset<RootDataAsset>("roomEvents");
    const auto knock = Load<StringObjectEvent>("roomEvents/knock");
    ASSERT_TRUE(knock);
    EXPECT_EQ(app.Await(first)->FindNested<StringObjectEvent>("knock"), knock);
    // The two files of the room package; the poster has not been asked for.
    EXPECT_EQ(Downloads(), 2u);

    EXPECT_EQ(Load<Texture>("poster")->Width(), 2);
    // An asset of another type gives an empty handle without an error, so the log below holds just
    // the unknown address.
    EXPECT_FALSE(Load<Texture>("roomEvents"));
    EXPECT_FALSE(Load("nothing"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre("Can't load nothing: no catalog lists it"));
}

TEST_F(DownloadableContent, ASceneLoadsAndItsReferencesReachItsPackageAndTheApp) {
    const auto load = RemoteContentSystem::Current().LoadScene("room", LoadMode::Additive);
    float progress = 0;
    ASSERT_TRUE(app.StepUntil([&] {
        // The exchange stores the new progress and returns the previous one, so this fails as soon
        // as progress falls.
        EXPECT_GE(load->progress, std::exchange(progress, load->progress));
        return load->done;
    }));
    ASSERT_EQ(load->error, "");

    std::vector<std::string> names;
    for (const auto& ring : app.Component<Doorbell>()->rings) names.push_back(app.Await(ring.Load())->Name());
    // The scene refers to its channels in three ways: by an address in the package, by a direct
    // reference to the app's asset, and by that asset's plain name.
    EXPECT_THAT(names, ElementsAre("knock", "ownChannel", "ownChannel"));
}

TEST_F(DownloadableContent, WhatWasCachedServesLaterRunsEvenOffline) {
    EXPECT_TRUE(app.Await(RemoteContentSystem::Current().DownloadDependencies("room")));
    // Spoils the cached file under its right name, so only a check of the contents can notice it.
    WriteFile(app.DataFolder() + "/ContentCache/" + roomHash, "rotten");
    Restart();
    EXPECT_TRUE(Load("roomEvents"));
    // Two downloads in the first run and one to replace the spoilt file.
    EXPECT_EQ(Downloads(), 3u) << "only the rotten file comes again";

    server.Stop();
    // With the server stopped, the catalog has to come from the cache as well.
    Restart();
    EXPECT_TRUE(Load("roomEvents"));
}

TEST_F(DownloadableContent, AFileThatDiffersFromItsHashIsRefusedAndAskedForAgainNextTime) {
    // The catalog still lists the old hash, so the new text arrives intact but does not match.
    server.Serve("/files/" + roomHash, {"StringObjectEvent roomEvents"});
    EXPECT_FALSE(Load("roomEvents"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("room.assets: not the file")));
    EXPECT_FALSE(FileExists(app.DataFolder() + "/ContentCache/" + roomHash));

    server.Serve("/files/" + roomHash, {kRoomAssets});
    // Succeeds within the same run, so a failed load is not remembered.
    EXPECT_TRUE(Load("roomEvents"));
}

TEST_F(DownloadableContent, MalformedCatalogsAreRefusedByName) {
    // The unfinished JSON is reported with its line. The last case puts a path where the hash
    // belongs, which matters because the cache uses the hash as a file name.
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"packages\": [", "bad.json:2"},
        {"{}", "bad.json"},
        {R"({"packages": [{"files": 3}]})", "bad.json"},
        {R"({"packages": [{"files": [{"name": "a", "sha256": "../../preferences.json"}]}]})", "malformed hash"},
    };
    for (const auto& [text, complaint] : cases) {
        server.Serve("/bad.json", {text});
        EXPECT_FALSE(app.Await(RemoteContentSystem::Current().LoadContentCatalog(server.Url("/bad.json"))));
        EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr(complaint))) << text;
    }
}

TEST_F(DownloadableContent, AFilesNameNeverBecomesAPath) {
    // The hash is genuine, so the download succeeds and only the name tries to leave the folder.
    const Catalog catalog{{{.assets = {{"x", "roomEvents"}}, .files = {{"../escaped.assets", roomHash, 1}}}}};
    server.Serve(PackedContent::kCatalog, {Json::WriteRecord(catalog)});
    EXPECT_TRUE(Load("x"));
    EXPECT_FALSE(FileExists(app.DataFolder() + "/escaped.assets"));
}

TEST_F(DownloadableContent, AFurtherCatalogIsSearchedByTypeAndCountsOnceAdded) {
    const PackedContent designer({{"settings/settings.assets", "ScriptableEventsRegistry settings"}});
    RemoteContentSystem& system = RemoteContentSystem::Current();
    // Loading a catalog only returns a locator; its addresses take part in searches once it has
    // been added.
    const auto locator = app.Await(system.LoadContentCatalog(designer.Folder() + PackedContent::kCatalog));
    ASSERT_TRUE(locator);
    EXPECT_FALSE(locator->Locate<StringObjectEvent>("settings"));
    const auto location = locator->Locate<RootDataAsset>("settings");
    ASSERT_TRUE(location);

    system.AddResourceLocator(locator);
    ASSERT_TRUE(Load("settings"));
    // A location found earlier and the plain address lead to the same object.
    EXPECT_EQ(app.Await(system.LoadAsset(*location)), Load("settings"));
}

}  // namespace
}  // namespace Mirrorling
