/*
 * Takes the crash reporter's DSN from the app's settings at the time the options are configured.
 */
#include "framework/assets/crash_report_options_configuration.h"

#include "core/settings.h"

namespace Mirrorling {

MIRRORLING_REGISTER(CrashReportOptionsConfiguration);

void CrashReportOptionsConfiguration::Configure(CrashReportOptions& options) const {
    options.dsn = Settings::Current().Text("crash.dsn");
}

}  // namespace Mirrorling
