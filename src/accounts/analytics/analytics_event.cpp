/*
 * Renders the clock's UTC time as text for event parameters, and picks from a parameter's three
 * value fields the one that its type marks as set.
 */
#include "accounts/analytics/analytics_event.h"

#include <fmt/core.h>

#include <ctime>

#include "core/clock.h"

namespace Vorn::Analytics {

MIRRORLING_REGISTER(AnalyticsEventObjectEvent);

std::string EventParameter::GetTimestamp() {
    constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const double now = Clock::Utc();
    // The cast drops the fraction, which the last placeholder brings back: 0.25 s left over, times
    // 10,000, prints as 2500.
    const auto seconds = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02} {} {:02}:{:02}:{:02}.{:04}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       kDays[utc.tm_wday], utc.tm_hour, utc.tm_min, utc.tm_sec,
                       static_cast<int>((now - static_cast<double>(seconds)) * 10'000));
}

Value EventParameter::GetValue() const {
    switch (Type) {
        case EventType::String: return SValue;
        case EventType::Long: return LValue;
        case EventType::Double: return DValue;
    }
    // Reached only when Type holds a number outside the enum, since each named case returns.
    throw std::out_of_range(fmt::format("The parameter {} has no known type", Name));
}

}  // namespace Vorn::Analytics
