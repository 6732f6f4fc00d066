/*
 * Queues analytics events as JSON and posts them one at a time, oldest first. `LogEvent` and
 * `SetCollectionEnabled` both call `Wake`, which starts the `SendBacklog` task unless it is
 * already running. What is still queued at destruction goes to a file, which the next client with
 * the same path loads.
 */
#include "platform/analytics/http/http_analytics_client.h"

#include "core/app_run.h"
#include "core/json.h"
#include "core/log.h"
#include "core/text.h"
#include "platform/http/http_client.h"

namespace Mirrorling {
namespace {

constexpr std::size_t kLongestBacklog = 1000;
constexpr double kRetrySeconds = 30;

bool IsWorthRetrying(const HttpResponse& response) {
    // A 503 or a missing status keeps the event for another try, while a 404 drops it.
    return response.status == 0 || response.status >= 500;
}

}  // namespace

// Loaded events wait in the queue until the first call that reaches `Wake`.
HttpAnalyticsClient::HttpAnalyticsClient(std::string url, std::string backlogPath)
    : _url(std::move(url)), _backlogPath(std::move(backlogPath)) {
    if (!FileExists(_backlogPath)) return;
    Log::Guard([this] {
        for (std::string& line : Split(ReadText(_backlogPath), "\n")) _backlog.push_back(std::move(line));
    });
    RemovePath(_backlogPath);
}

HttpAnalyticsClient::~HttpAnalyticsClient() {
    if (!_backlog.empty())
        Log::Guard([this] { WriteFile(_backlogPath, Join({_backlog.begin(), _backlog.end()}, "\n")); });
}

void HttpAnalyticsClient::SetCollectionEnabled(bool enabled) {
    _enabled = enabled;
    Wake();
}

void HttpAnalyticsClient::LogEvent(const std::string& name, Value parameters) {
    // Events are queued even while collection is off. A full backlog drops the new event and keeps
    // the old ones.
    if (_url.empty() || _backlog.size() >= kLongestBacklog) return;
    _backlog.push_back(Json::Write(Value::Map({{"name", name}, {"parameters", std::move(parameters)}})));
    Wake();
}

void HttpAnalyticsClient::Wake() {
    // A single sender at a time, so the front event isn't posted twice.
    if (!_url.empty() && !_sending.IsRunning()) _sending = SendBacklog();
}

Task<> HttpAnalyticsClient::SendBacklog() {
    // An event logged while quitting is thus kept whole, instead of being half sent.
    co_await NextFrame();
    while (_enabled && !_backlog.empty()) {
        HttpRequest request{.method = "POST", .url = _url, .headers = {{"Content-Type", "application/json"}}};
        request.SetBody(_backlog.front());
        if (IsWorthRetrying(co_await Service<HttpClient>().Send(std::move(request)))) {
            co_await Delay(kRetrySeconds);
        } else {
            // Removed only after the reply, so an event whose request is cut short by quitting is
            // still in the backlog for the destructor to save.
            _backlog.pop_front();
        }
    }
}

}  // namespace Mirrorling
