#include "core/date_time.h"

#include <chrono>

namespace Mirrorling {
namespace {

/// Consumes a text from the front, and remembers whether anything was amiss.
struct Cursor {
    bool Take(char expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(1);
        return true;
    }
    void Expect(char expected) { valid &= Take(expected); }
    bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }

    int Number(int digits, int largest) {
        int number = 0;
        for (; digits > 0 && AtDigit(); --digits, rest.remove_prefix(1)) number = number * 10 + (rest.front() - '0');
        valid &= digits == 0 && number <= largest;
        return number;
    }

    std::string_view rest;
    bool valid = true;
};

double ReadTimeOfDay(Cursor& text) {
    double seconds = text.Number(2, 23) * 3600;
    text.Expect(':');
    seconds += text.Number(2, 59) * 60;
    if (text.Take(':')) seconds += text.Number(2, 60);
    if (text.Take('.')) {
        for (double place = 0.1; text.AtDigit(); place /= 10) seconds += text.Number(1, 9) * place;
    }
    return seconds;
}

int ReadZoneOffset(Cursor& text) {
    if (text.rest.empty() || text.Take('Z')) return 0;
    const int sign = text.Take('-') ? -1 : 1;
    if (sign > 0) text.Expect('+');
    const int hours = text.Number(2, 23);
    const int minutes = text.Take(':') || text.AtDigit() ? text.Number(2, 59) : 0;
    return sign * (hours * 3600 + minutes * 60);
}

}  // namespace

std::optional<double> ParseDateTime(std::string_view written) {
    Cursor text{written};
    const std::chrono::year year(text.Number(4, 9999));
    text.Expect('-');
    const int month = text.Number(2, 12);
    text.Expect('-');
    const std::chrono::year_month_day date = year / month / text.Number(2, 31);

    double seconds = std::chrono::sys_seconds(std::chrono::sys_days(date)).time_since_epoch().count();
    if (text.Take('T') || text.Take(' ')) seconds += ReadTimeOfDay(text);
    seconds -= ReadZoneOffset(text);
    if (!text.valid || !date.ok() || !text.rest.empty()) return std::nullopt;
    return seconds;
}

}  // namespace Mirrorling
