// 100 MB up and down through Requests while frames run at 60 a second, against the curl command on the same URLs.
// Goal: at most 1.25 times as long.

#include <fmt/core.h>

#include <cstdlib>
#include <thread>

#include "engine/scene/runtime.h"
#include "figure.h"
#include "framework/web/requests.h"
#include "platform/http/curl/curl_http_client.h"
#include "support/sandbox.h"
#include "support/temp_folder.h"

namespace {

using namespace Mirrorling;

constexpr std::size_t kBytes = 100'000'000;
constexpr int kRounds = 7;
constexpr std::chrono::duration<double> kFrame{1.0 / 60};

// Each frame has its due time counted from the start, so a late frame doesn't push back the ones
// after it. The request is looked at only between frames, so its end is noticed up to a frame
// late.
void RunFramesUntilDone(const Task<>& request) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; !request.IsDone(); ++frame) {
        std::this_thread::sleep_until(start + frame * kFrame);
        Runtime::Current().Frame(kFrame.count());
    }
}

// Ends the program on a failed or short transfer, which would otherwise pass for a fast one.
Task<> Checked(Task<WebRequest> request, std::size_t expectedBytes) {
    const WebRequest reply = co_await std::move(request);
    if (!Requests::Success(reply) || reply.body.size() < expectedBytes) {
        fmt::print(stderr, "A transfer failed: {}\n", reply.error);
        std::exit(1);
    }
}

}  // namespace

int main() {
    Sandbox sandbox;
    const Sandbox::Slot slot = sandbox.Presign("bench/transfer.bin");
    const std::string caFile = sandbox.Settings().at("tls.caFile");
    Runtime runtime;
    Provide<HttpClient>(std::make_unique<CurlHttpClient>(caFile));

    const TempFolder folder;
    // One buffer per round, since each upload moves its buffer away. The file for curl gets the
    // same bytes.
    std::vector<Bytes> uploads(kRounds, Bytes(kBytes, 'x'));
    WriteFile(folder / "upload", uploads.front());

    const auto curl = [&](const std::string& arguments) {
        // -f turns an HTTP error into a failing exit code. The empty Expect header keeps curl from
        // waiting for the server's go-ahead before it sends the body.
        const std::string command =
            fmt::format("curl -sSf --noproxy '*' --cacert '{}' -H Expect: {}", caFile, arguments);
        if (std::system(command.c_str()) != 0) std::exit(1);
    };
    const HttpProgress progress = [](float, float) {};
    const auto ours = [&] {
        // The upload asks for no reply bytes. It must be done before the download, which expects
        // the 100 MB back.
        RunFramesUntilDone(Checked(Requests::Put(slot.uploadUrl, std::move(uploads.back()), {}, progress), 0));
        uploads.pop_back();
        RunFramesUntilDone(Checked(Requests::Get(slot.downloadUrl, {}, progress), kBytes));
    };
    const auto reference = [&] {
        curl(fmt::format("-o /dev/null -T '{}' '{}'", folder / "upload", slot.uploadUrl));
        curl(fmt::format("-o /dev/null '{}'", slot.downloadUrl));
    };
    Bench::Compare("transfer", kRounds, ours, reference);
}
