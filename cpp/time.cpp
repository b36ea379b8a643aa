// Times of the C++ interface written out in ISO 8601, the form scripts and
// people both read without knowing the host the listing came from.
#include <cstdint>
#include <cstdio>

#include "zrftpsn.hpp"

namespace zrftpsn {
inline namespace v4 {
namespace {

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar (a
// 400-year cycle has 146097 days).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> to_sys_time(const Timestamp &t,
                                                                 std::chrono::minutes server_offset) {
    using std::chrono::duration_cast;
    using Ticks = std::chrono::system_clock::duration;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour > 23 || t.minute > 59 || t.second > 60 || t.nanosecond > 999999999) return std::nullopt;
    // In seconds first: a year of 32 bits gives well under 2^63 of them.
    std::int64_t seconds = DaysFromCivil(t.year, t.month, t.day) * 86400 + std::int64_t{t.hour} * 3600 +
                           std::int64_t{t.minute} * 60 + t.second;
    if (!t.utc) seconds -= std::chrono::duration_cast<std::chrono::seconds>(server_offset).count();
    constexpr auto most = duration_cast<std::chrono::seconds>(Ticks::max()).count();
    constexpr auto least = duration_cast<std::chrono::seconds>(Ticks::min()).count();
    // The whole seconds of either end leave room for a fraction of one.
    if (seconds <= least || seconds >= most) return std::nullopt;
    const auto since = std::chrono::seconds(seconds) + duration_cast<Ticks>(std::chrono::nanoseconds(t.nanosecond));
    return std::chrono::system_clock::time_point(duration_cast<Ticks>(since));
}

std::string to_string(const Timestamp &t) {
    // The largest year fills 11 characters; the rest fits well after it.
    char text[64];
    int n = std::snprintf(text, sizeof text, "%04ld-%02u-%02u", static_cast<long>(t.year), unsigned{t.month},
                          unsigned{t.day});
    std::string out(text, static_cast<size_t>(n));
    // ISO 8601 gives a zone to times of day only.
    if (t.precision == TimePrecision::Day) return out;
    n = std::snprintf(text, sizeof text, "T%02u:%02u", unsigned{t.hour}, unsigned{t.minute});
    out.append(text, static_cast<size_t>(n));
    if (t.precision == TimePrecision::Second) {
        n = std::snprintf(text, sizeof text, ":%02u", unsigned{t.second});
        out.append(text, static_cast<size_t>(n));
        if (t.fraction_digits > 0) {
            // The fraction's digits as listed: nanoseconds cut to their number.
            n = std::snprintf(text, sizeof text, "%09lu", static_cast<unsigned long>(t.nanosecond % 1000000000u));
            out += '.';
            out.append(text, t.fraction_digits < 9 ? t.fraction_digits : 9);
        }
    }
    if (t.utc) out += 'Z';
    return out;
}

}  // namespace v4
}  // namespace zrftpsn
