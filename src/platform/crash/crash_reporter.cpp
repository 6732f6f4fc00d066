/*
 * Turns logged exceptions and the marker of an earlier crash into JSON events and posts them to
 * the address derived from the DSN. The constructor sets the address and key, reports the earlier
 * crash, then arms a new marker and starts listening to the log. Exceptions pass through Report,
 * which drops repeats and limits their number, while the earlier crash goes straight to Send.
 */
#include "platform/crash/crash_reporter.h"

#include <random>

#include "core/app_run.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/settings.h"
#include "core/worker.h"
#include "platform/http/http_client.h"

namespace Mirrorling {
namespace {

constexpr std::size_t kMostReportsPerRun = 50;

struct Endpoint {
    std::string storeUrl;
    std::string key;
};

// After the scheme, "abc@host/12" gives the key "abc" and a store address on "host" with the path
// "/api/12/store/". The last slash starts the project, so a path before it stays with the host. An
// empty key, host or project yields nothing.
std::optional<Endpoint> ParseDsn(std::string_view dsn) {
    constexpr std::string_view kScheme = "https://";
    if (!dsn.starts_with(kScheme)) return std::nullopt;
    dsn.remove_prefix(kScheme.size());
    const std::size_t at = dsn.find('@');
    const std::size_t slash = dsn.rfind('/');
    if (at == 0 || at == dsn.npos || slash == dsn.npos || slash <= at + 1 || dsn.ends_with('/')) return std::nullopt;
    return Endpoint{fmt::format("https://{}/api/{}/store/", dsn.substr(at + 1, slash - at - 1), dsn.substr(slash + 1)),
                    std::string(dsn.substr(0, at))};
}

// Four draws of eight hexadecimal digits, padded with zeros, make an id of 32 digits.
std::string NewEventId() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

}  // namespace

CrashReporter::CrashReporter(const CrashReportOptions& options) {
    if (options.dsn.empty()) return;
    const std::optional<Endpoint> endpoint = ParseDsn(options.dsn);
    if (!endpoint) {
        Log::Error("Crash reports are off: the DSN is malformed");
        return;
    }
    _storeUrl = endpoint->storeUrl;
    _key = endpoint->key;

    const std::string markerPath = Folders::Current().data + "/crash";
    ReportEarlierCrash(markerPath);
    _marker.emplace(markerPath);

    // Letters are dropped once the run stops, which is before this client ends.
    _listener.emplace([this, mailbox = Mailbox::OfMainThread()](Log::Level level, std::string_view text) {
        // Posting moves the work to the main thread, so `_reported` needs no lock. The text is
        // copied because the view may not last until the letter is read.
        if (level == Log::Level::Exception) mailbox.Post([this, text = std::string(text)] { Report("error", text); });
    });
}

void CrashReporter::Report(const char* level, const std::string& text) {
    // The limit is tested first, so the set stops growing at 50 texts. A text is recorded before
    // it is sent, so one that fails to send is not tried again in this run.
    if (_reported.size() < kMostReportsPerRun && _reported.insert(text).second) Send(level, text);
}

Task<bool> CrashReporter::Send(const char* level, std::string text) {
    HttpRequest request{.method = "POST", .url = _storeUrl};
    request.SetHeader("Content-Type", "application/json");
    request.SetHeader("X-Sentry-Auth", "Sentry sentry_version=7, sentry_client=mirrorling/1, sentry_key=" + _key);
    request.SetBody(Json::Write(Value::Map({{"event_id", NewEventId()},
                                            {"timestamp", Clock::Utc()},
                                            {"platform", "native"},
                                            {"level", level},
                                            {"message", std::move(text)}})));
    co_return (co_await Service<HttpClient>().Send(std::move(request))).Succeeded();
}

Routine<> CrashReporter::ReportEarlierCrash(std::string markerPath) {
    if (!FileExists(markerPath)) co_return;
    // The marker goes only after a successful send; otherwise it stays for a later run to report.
    if (co_await Send("fatal", "The app was ended by " + ReadText(markerPath))) RemovePath(markerPath);
}

void CrashReportOptionsAsset::OnEnable() {
    // The first asset to load decides the options; later ones change nothing while a reporter
    // exists.
    if (FindService<CrashReporter>()) return;
    CrashReportOptions options;
    Configure(options);
    Provide(std::make_unique<CrashReporter>(options));
}

}  // namespace Mirrorling
