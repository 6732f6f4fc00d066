/*
 * Runs all transfers of a client on one background thread through libcurl's multi interface. Start
 * queues a transfer and wakes the loop, which drives it and finishes it when it ends or is
 * abandoned. The caller's ticket shares the transfer and reads its progress and result; dropping
 * the ticket early marks the transfer as abandoned. Arrivals pass between the threads under a
 * mutex, while the active transfers belong to the loop's thread alone.
 */
#include "platform/http/curl/curl_http_client.h"

#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "core/worker.h"
#include "platform/http/curl/curl_transfer.h"

namespace Mirrorling {
namespace {

constexpr int kLongestSleepMilliseconds = 1000;
/// libcurl may take a TLS connection that the server has closed for a live one, and fails a request that meets more
/// than five of those in a row.
constexpr long kMostIdleConnections = 5;

CURLM* CreateMulti() {
    // The static makes global initialization run once per process, and its result is kept for
    // later clients.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = started == CURLE_OK ? curl_multi_init() : nullptr;
    if (!multi) throw std::runtime_error("Can't start the HTTP client");
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kMostIdleConnections);
    return multi;
}

}  // namespace

class CurlHttpClient::Loop {
public:
    ~Loop() {
        // The flag has to be set before the wake-up, or the loop could go back to sleep without
        // seeing it. Joining then ensures that the thread is gone before the members it uses.
        _stopping = true;
        Wake();
        _thread.join();
    }

    void Add(std::shared_ptr<CurlTransfer> transfer) {
        const std::lock_guard lock(_arrivalsMutex);
        _arrivals.push_back(std::move(transfer));
        Wake();
    }

    // This is a multi call that libcurl allows from another thread while the loop polls. A wake-up
    // sent between two polls makes the next one return at once, so it is not lost.
    void Wake() { curl_multi_wakeup(_multi.get()); }

private:
    void Run() {
        while (!_stopping) {
            StartArrivals();
            int running = 0;
            curl_multi_perform(_multi.get(), &running);
            FinishEnded();
            DropAbandoned();
            curl_multi_poll(_multi.get(), nullptr, 0, kLongestSleepMilliseconds, nullptr);
        }
        while (!_active.empty()) Finish(_active.begin()->first, CURLE_ABORTED_BY_CALLBACK);
    }

    void StartArrivals() {
        const std::lock_guard lock(_arrivalsMutex);
        for (const auto& transfer : std::exchange(_arrivals, {})) {
            if (curl_multi_add_handle(_multi.get(), transfer->Handle()) == CURLM_OK) {
                _active.emplace(transfer->Handle(), transfer);
            } else {
                // Finishing a refused transfer here keeps its ticket from waiting forever.
                transfer->Finish(CURLE_FAILED_INIT);
            }
        }
    }

    void FinishEnded() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &left)) {
            // Removing the handle invalidates the message, so its handle and result are passed on
            // by value.
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }
    }

    void DropAbandoned() {
        for (auto next = _active.begin(); next != _active.end();) {
            // The iterator moves on before Finish takes the entry out of the map, which
            // invalidates only iterators to that entry.
            const auto& [handle, transfer] = *next++;
            if (transfer->abandoned) Finish(handle, CURLE_ABORTED_BY_CALLBACK);
        }
    }

    void Finish(CURL* handle, CURLcode code) {
        curl_multi_remove_handle(_multi.get(), handle);
        // The extracted node keeps the transfer alive until its own Finish has returned.
        _active.extract(handle).mapped()->Finish(code);
    }

    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{CreateMulti(), curl_multi_cleanup};
    std::mutex _arrivalsMutex;
    std::vector<std::shared_ptr<CurlTransfer>> _arrivals;
    std::unordered_map<CURL*, std::shared_ptr<CurlTransfer>> _active;
    std::atomic<bool> _stopping = false;
    // The thread starts as soon as it is constructed, so it must stay the last member: Run uses
    // all the others.
    std::thread _thread{&Loop::Run, this};
};

/// The main thread's view of a transfer.
class CurlHttpClient::Ticket final : public HttpTransfer {
public:
    Ticket(std::shared_ptr<CurlTransfer> transfer, std::weak_ptr<Loop> loop)
        : _transfer(std::move(transfer)), _loop(std::move(loop)) {}

    ~Ticket() override {
        if (IsDone()) return;
        _transfer->abandoned = true;
        // The loop is held weakly because a ticket may outlive the client, and then there is
        // nothing to wake.
        if (const auto loop = _loop.lock()) loop->Wake();
    }

    float UploadProgress() const override { return _transfer->uploadProgress; }
    float DownloadProgress() const override { return _transfer->downloadProgress; }
    bool IsDone() const override { return _transfer->done; }
    // Until the transfer is done the response still belongs to the loop's thread. It is moved out,
    // so it can be taken only once.
    HttpResponse TakeResponse() override { return IsDone() ? std::move(_transfer->response) : HttpResponse(); }

private:
    std::shared_ptr<CurlTransfer> _transfer;
    std::weak_ptr<Loop> _loop;
    OutsideWork _takesRealTime;
};

CurlHttpClient::CurlHttpClient(std::string caFile) : _caFile(std::move(caFile)), _loop(std::make_shared<Loop>()) {}

std::unique_ptr<HttpTransfer> CurlHttpClient::Start(HttpRequest request) {
    auto transfer = std::make_shared<CurlTransfer>(std::move(request), _caFile);
    // A transfer that is already done after construction skips the loop, and its ticket reports
    // the end at once.
    if (!transfer->done) _loop->Add(transfer);
    return std::make_unique<Ticket>(std::move(transfer), _loop);
}

}  // namespace Mirrorling
