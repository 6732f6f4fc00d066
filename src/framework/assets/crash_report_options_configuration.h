#pragma once

#include "platform/crash/crash_reporter.h"

namespace Mirrorling {

/// Gives the crash-report client the DSN of the setting "crash.dsn".
class CrashReportOptionsConfiguration final : public CrashReportOptionsAsset {
public:
    void Configure(CrashReportOptions& options) const override;
};

}  // namespace Mirrorling
