#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/log.h"
#include "core/object.h"
#include "core/task.h"
#include "platform/crash/crash_marker.h"

namespace Mirrorling {

struct CrashReportOptions {
    /// "https://KEY@HOST/PROJECT". Without one the client is off.
    std::string dsn;
};

/// Sends the exceptions that reach the log to the crash-report service, each text once a run. A fatal signal leaves a
/// marker in the data folder, which the next run reports.
class CrashReporter final : public Owner {
public:
    explicit CrashReporter(const CrashReportOptions& options);

private:
    void Report(const char* level, const std::string& text);
    Task<bool> Send(const char* level, std::string text);
    Routine<> ReportEarlierCrash(std::string markerPath);

    std::string _storeUrl;
    std::string _key;
    std::set<std::string> _reported;
    std::optional<CrashMarker> _marker;
    std::optional<Log::Listener> _listener;
};

/// Loading an asset of this kind starts the client, with the options that the asset gives it.
class CrashReportOptionsAsset : public DataAsset {
public:
    virtual void Configure(CrashReportOptions& options) const = 0;

private:
    void OnEnable() final;
};

}  // namespace Mirrorling
