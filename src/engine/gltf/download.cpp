/*
 * Runs one fetch as a coroutine and turns the names found in a model into addresses to fetch. The
 * object and its coroutine share the state: the coroutine leaves either the bytes or an error text
 * there, and the accessors read it. A caller waits on the task first and then asks for the
 * outcome. The provider does that wait itself and hands back the finished download, failed or not.
 */
#include "engine/gltf/download.h"

#include "core/app_run.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/url.h"
#include "core/worker.h"
#include "platform/http/http_client.h"

namespace Mirrorling {
namespace {

constexpr std::string_view kFileScheme = "file://";

}  // namespace

struct AwaitableDownload::State {
    std::unique_ptr<HttpTransfer> transfer;
    Bytes data;
    std::string error;
};

AwaitableDownload::AwaitableDownload(const std::string& url, LocalFiles localFiles)
    : _state(std::make_shared<State>()), _finished(Run(_state, url, localFiles)) {}

AwaitableDownload::~AwaitableDownload() {
    _finished.Cancel();
}

const std::string& AwaitableDownload::Error() const {
    return _state->error;
}

Bytes& AwaitableDownload::Data() {
    return _state->data;
}

float AwaitableDownload::Fraction() const {
    // No transfer exists while a local file is read, so the fraction then stays at 0 until it
    // becomes 1 at the end.
    if (!IsRunning()) return 1;
    return _state->transfer ? _state->transfer->DownloadProgress() : 0;
}

Task<> AwaitableDownload::Run(std::shared_ptr<State> state, std::string url, LocalFiles localFiles) {
    try {
        if (url.starts_with(kFileScheme)) {
            if (localFiles == LocalFiles::Refuse) throw std::runtime_error("A local file is not allowed here");
            std::string path = url.substr(kFileScheme.size());
            if (!Folders::Current().Holds(path)) throw std::runtime_error("A file outside the app's own is never read");
            const auto bytes =
                co_await RunOnWorker([path = std::move(path)] { return std::make_shared<Bytes>(ReadBytes(path)); });
            state->data = std::move(*bytes);
            // Returning here leaves the error empty, which is what Succeeded() tests.
            co_return;
        }
        state->transfer = Service<HttpClient>().Start({.url = url});
        while (!state->transfer->IsDone()) co_await NextFrame();
        HttpResponse response = state->transfer->TakeResponse();
        state->transfer.reset();
        if (!response.Succeeded()) throw std::runtime_error("The download failed: " + response.error);
        state->data = std::move(response.body);
    } catch (const std::exception& failure) {
        state->error = failure.what();
    }
}

DownloadProvider::Result DownloadProvider::Request(std::string url) {
    const auto download = std::make_shared<AwaitableDownload>(url, LocalFiles::Read);
    co_await download->Finished();
    co_return download;
}

DownloadProvider::Result DownloadProvider::RequestTexture(std::string url, bool) {
    return Request(std::move(url));
}

std::string ResolveModelUri(std::string_view modelUrl, std::string_view uri) {
    const std::string lowered = ToLower(uri);
    if (lowered.starts_with("https://") || lowered.starts_with("http://")) return std::string(uri);

    const std::string path = DecodeUrlComponent(uri);
    // A missing character gives npos, the largest value: "a.bin" compares npos < npos and has no
    // scheme, "data:x" compares 4 < npos and has one, and "dir/a:b" compares 5 < 3 and has none.
    // The test uses the decoded text, so an escaped colon or leading slash counts too.
    const bool hasScheme = path.find(':') < path.find('/');
    if (path.empty() || hasScheme || path.starts_with('/')) {
        throw std::runtime_error("The model names a file outside its own place: " + WithoutQuery(uri));
    }
    // A local path needs the decoded name, so "b%20c.bin" becomes "b c.bin"; a remote address
    // keeps its escapes.
    if (modelUrl.starts_with(kFileScheme)) return std::string(modelUrl.substr(0, modelUrl.rfind('/') + 1)) + path;
    const std::string base = WithoutQuery(modelUrl);
    return base.substr(0, base.rfind('/') + 1) + ReplaceAll(uri, " ", "%20");
}

}  // namespace Mirrorling
