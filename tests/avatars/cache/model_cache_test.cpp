/*
 * Tests how a model download is cached on disk, running real providers against a sandbox server
 * and an app data folder. A test typically builds a provider, fetches through it, then checks the
 * returned text, the files left behind or the requests the server saw. Providers share nothing but
 * that folder, so a second one can avoid the download only by finding a file there. File names
 * carry the validity data: the scan's processing time, then '&' and the length in bytes.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "avatars/cache/caching_download_provider.h"
#include "support/sandbox.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using Vorn::Avatars::CachingDownloadProvider;

constexpr const char* kProcessed = "2024-05-01T12:30:15";

class ModelCaching : public testing::Test {
protected:
    ModelCaching() { sandbox.ServeFile("/model.glb", "MODEL"); }

    // Builds a fresh avatar on each call, so no state passes between providers in memory. An empty
    // url selects the sandbox's model.
    std::shared_ptr<CachingDownloadProvider> Provider(std::string processedAt = kProcessed, std::string scanId = "scan",
                                                      std::string url = {}) {
        using namespace Vorn::AvatarsSDK;
        const auto avatar = std::make_shared<VornAvatar>(ScanMetaData());
        avatar->Scan->id = std::move(scanId);
        avatar->Scan->processed_at = std::move(processedAt);
        avatar->UrlsOf(ModelFormat::Glb) = std::make_shared<FileSet>(url.empty() ? sandbox.Url("/model.glb") : url, "");
        return std::make_shared<CachingDownloadProvider>(avatar, ModelFormat::Glb);
    }

    std::string Fetch(const std::shared_ptr<CachingDownloadProvider>& provider) {
        return std::string(AsText(app.Await(provider->Request(""))->Data()));
    }

    /// Every model file in the data folder, from the cache's root.
    std::vector<std::string> CachedFiles() const {
        std::vector<std::string> files;
        // Starting one level above the data folder lets a file written outside Avatars show up
        // too, as a path beginning with "..".
        for (const fs::path& path : fs::recursive_directory_iterator(fs::path(app.DataFolder()).parent_path())) {
            // Cache entries are recognised by the '&' before their length; folders and unrelated
            // files are skipped.
            if (path.filename().string().find('&') == std::string::npos) continue;
            files.push_back(path.lexically_relative(app.DataFolder() + "/Avatars"));
        }
        return files;
    }

    Sandbox sandbox;
    // Must stay below sandbox, whose settings file it needs during construction.
    TestApp app{{.settingsFile = sandbox.SettingsFile()}};
};

TEST_F(ModelCaching, AModelIsDownloadedOnceUntilItsScanIsProcessedAgain) {
    EXPECT_EQ(Fetch(Provider()), "MODEL");
    EXPECT_THAT(CachedFiles(), ElementsAre("scan/Glb/2024-05-01T12_30_15&5"));

    app.Restart();
    // With the server's content changed, a result of "MODEL" can only come from disk.
    sandbox.ServeFile("/model.glb", "NEWER MODEL");
    const auto provider = Provider();
    std::vector<float> progress;
    provider->OnProgressUpdate = [&](float fraction) { progress.push_back(fraction); };
    EXPECT_EQ(Fetch(provider), "MODEL");
    EXPECT_EQ(progress.back(), 1);

    EXPECT_EQ(Fetch(Provider("2024-05-01T12:30:16")), "NEWER MODEL");
    // "NEWER MODEL" is 11 bytes long. The single entry also proves that the outdated file was
    // removed.
    EXPECT_THAT(CachedFiles(), ElementsAre("scan/Glb/2024-05-01T12_30_16&11"));
}

TEST_F(ModelCaching, AFileIsValidByItsLengthAndTime) {
    // A file is valid if its time is not before processedAt and its length matches. 14:00 at
    // +02:00 is 12:00 UTC, earlier than 12:30:15, so that file is stale although its clock time
    // looks later.
    const struct {
        const char *name, *processedAt;
        bool valid;
        std::size_t errors = 0;
    } cases[] = {
        {"2024-05-01T12_30_15&5", kProcessed, true},
        {"2024-06-01T00_00_00&5", kProcessed, true},
        {"2024-05-01T14_00_00+02_00&5", kProcessed, false},
        {"2024-05-01T12_30_15&4", kProcessed, false},
        {"2024-05-01T12_30_15", kProcessed, false},
        {"2024-05-01T12_30_15&5&5", kProcessed, false},
        {"Unknown&5", "", true},
        {"Unknown&5", kProcessed, false, 1},
    };
    for (const auto& [name, processedAt, valid, errors] : cases) {
        CachingDownloadProvider::ClearCache();
        WriteFile(app.DataFolder() + "/Avatars/scan/Glb/" + name, "MODEL");
        EXPECT_EQ(Fetch(Provider(processedAt)), "MODEL");
        // Disk and server both hold "MODEL", so only the request log tells a cache hit from a
        // download.
        EXPECT_EQ(sandbox.Requests("/model.glb").empty(), valid) << name;
        EXPECT_EQ(app.TakeErrors().size(), errors) << name;
        sandbox.ForgetRequests();
    }
}

TEST_F(ModelCaching, FailedAndEmptyDownloadsAreNotCached) {
    sandbox.Answer("/model.glb", {403, "<Error>Expired</Error>"}, 1);
    EXPECT_EQ(Fetch(Provider()), "");
    sandbox.Cut("/model.glb", 1);
    EXPECT_EQ(Fetch(Provider()), "");
    sandbox.Answer("/model.glb", {200, ""}, 1);
    EXPECT_EQ(Fetch(Provider()), "");
    EXPECT_THAT(CachedFiles(), IsEmpty());
}

TEST_F(ModelCaching, TheServerCannotChooseWhatIsWrittenDeletedOrRead) {
    // A scan id of ".." would turn Avatars/../Glb into this very folder, putting the file at risk
    // when stale entries are deleted.
    const std::string bystander = app.DataFolder() + "/Glb/keep";
    WriteFile(bystander, "SECRET");
    MakeFolder(app.DataFolder() + "/Avatars");
    EXPECT_EQ(Fetch(Provider(kProcessed, "..")), "MODEL");
    // Here the processing time, which becomes part of the file name, holds the path.
    EXPECT_EQ(Fetch(Provider("../../escaped")), "MODEL");
    EXPECT_EQ(Fetch(Provider(kProcessed, "scan", "file://" + bystander)), "");
    EXPECT_THAT(CachedFiles(), IsEmpty());
    EXPECT_TRUE(FileExists(bystander));
}

TEST_F(ModelCaching, OnlyTheProviderThatFoundAFileClearsIt) {
    const auto downloader = Provider();
    Fetch(downloader);
    // This provider was built before the file existed, so clearing leaves its own download in
    // place.
    downloader->ClearCachedData();
    EXPECT_EQ(CachedFiles().size(), 1u);

    // Both are built while the file exists, so other still expects it after finder deletes it.
    const auto finder = Provider(), other = Provider();
    finder->ClearCachedData();
    EXPECT_THAT(CachedFiles(), IsEmpty());
    EXPECT_EQ(Fetch(other), "MODEL") << "a file that has gone falls back to the download";
}

}  // namespace
}  // namespace Mirrorling
