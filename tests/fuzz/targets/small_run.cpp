/*
 * Sets up an app run whose requests are answered from the fuzzer's input. Each request takes the
 * next part of the replies, and its transfer is finished from the start, so no run waits for a
 * network. The constructor empties the data folder and provides fresh services each time, while
 * the parsed content and the temporary folder are made once and shared by all runs in the process.
 * The replies are viewed and not copied, so the input must outlive the run.
 */
#include "fuzz/targets/small_run.h"

#include "core/settings.h"
#include "engine/content/asset_library.h"
#include "platform/http/http_client.h"
#include "platform/identity/rest/rest_identity_client.h"
#include "platform/remote_config/http/http_remote_config.h"
#include "support/temp_folder.h"

namespace Mirrorling::Fuzz {
namespace {

// With this step, the 1000 frames that Await allows come to 100 seconds of app time.
constexpr double kFrameSeconds = 0.1;

class CannedTransfer final : public HttpTransfer {
public:
    explicit CannedTransfer(HttpResponse response) : _response(std::move(response)) {}

    float UploadProgress() const override { return 1; }
    float DownloadProgress() const override { return 1; }
    bool IsDone() const override { return true; }
    // Moves the response out, so it can be taken only once.
    HttpResponse TakeResponse() override { return std::move(_response); }

private:
    HttpResponse _response;
};

class CannedServer final : public HttpClient {
public:
    explicit CannedServer(std::string_view replies) : _replies(replies) {}

    std::unique_ptr<HttpTransfer> Start(HttpRequest) override { return std::make_unique<CannedTransfer>(NextReply()); }

private:
    HttpResponse NextReply() {
        if (_replies.empty()) return {.result = HttpResult::ConnectionError, .error = "No reply is left"};
        std::string_view body = TakePart(_replies);
        const bool isRefusal = body.starts_with('!');
        // The flag counts as 1 or 0 characters: "!{}" becomes status 400 with the body "{}", and
        // "{}" stays whole.
        body.remove_prefix(isRefusal);
        return {.result = isRefusal ? HttpResult::ProtocolError : HttpResult::Success,
                .status = isRefusal ? 400 : 200,
                .headers = {{"ETag", "\"1\""}},
                .body = {body.begin(), body.end()}};
    }

    std::string_view _replies;
};

/// Parsed once. The assets that it keeps end with each run, and are made again by the next that asks for them.
struct AppContent {
    static std::vector<ContentFile> ListFiles() {
        std::vector<ContentFile> files = AssetLibrary::ListFolder(InstallFolder() + "/data/content");
        std::ranges::move(AssetLibrary::ListFolder(InstallFolder() + "/data/generated"), std::back_inserter(files));
        return files;
    }

    AssetLibrary library{ListFiles()};
    // Declared after `library`, which it is read from; members are initialized in that order.
    std::vector<ContentFile> shaders = library.FilesEndingWith(".shader");
};

}  // namespace

SmallRun::SmallRun(std::string_view replies)
    : _listener([this, echoes = std::getenv("MIRRORLING_TEST_LOG")](Log::Level level, std::string_view line) {
          if (echoes) Log::Print(level, line);
          _logText.append(line).append("\n");
          // Stays set once an error was logged, whatever follows.
          _loggedError |= level >= Log::Level::Error;
      }) {
    static const TempFolder folder;
    static AppContent content;
    const std::string data = folder / "data";
    std::error_code ignored;
    // Must come before the identity client is given its file in this folder, or one input's
    // sign-in could carry over to the next.
    std::filesystem::remove_all(data, ignored);  // what the last input left

    for (const char* key : {"backend.host", "cdn.host", "links.host"}) Settings::Current().Set(key, "host.example");
    for (const char* key : {"identity.url", "identity.tokenUrl", "identity.apiKey", "remoteConfig.url"}) {
        Settings::Current().Set(key, "https://host.example");
    }
    Provide(std::make_unique<Folders>(data, InstallFolder() + "/data/generated"));
    Provide(std::make_unique<AssetLibrary>(content.shaders, &content.library));
    Provide<HttpClient>(std::make_unique<CannedServer>(replies));
    Provide<IdentityClient>(std::make_unique<RestIdentityClient>(data + "/identity.json"));
    Provide<RemoteConfig>(std::make_unique<HttpRemoteConfig>());
}

void SmallRun::Step(int frames) {
    for (; frames > 0; --frames) _runtime.Frame(kFrameSeconds);
}

}  // namespace Mirrorling::Fuzz
