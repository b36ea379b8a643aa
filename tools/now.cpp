#include "now.h"

#include <cstdint>

#include "args.h"
#include "clock_range.h"

namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian
// calendar (a 400-year cycle has 146097 days).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

unsigned DaysInMonth(int64_t y, unsigned m) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// The number of `width` digits at text[at], or -1.
int Digits(const std::string &text, size_t at, size_t width) {
    if (at + width > text.size()) return -1;
    int n = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

}  // namespace

std::chrono::system_clock::time_point NowOrFail(const std::string &text) {
    const UsageError bad{"--now takes YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS (UTC, Z optional)"};
    std::string t = text;
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
    if (t.size() != 10 && t.size() != 16 && t.size() != 19) throw bad;
    const int year = Digits(t, 0, 4), month = Digits(t, 5, 2), day = Digits(t, 8, 2);
    if (t[4] != '-' || t[7] != '-' || year < 0 || month < 1 || month > 12 || day < 1) throw bad;
    if (static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month))) throw bad;
    int hour = 0, minute = 0, second = 0;
    if (t.size() >= 16) {
        hour = Digits(t, 11, 2), minute = Digits(t, 14, 2);
        if ((t[10] != 'T' && t[10] != 't') || t[13] != ':' || hour < 0 || hour > 23 || minute < 0 || minute > 59)
            throw bad;
    }
    if (t.size() == 19) {
        second = Digits(t, 17, 2);
        if (t[16] != ':' || second < 0 || second > 59) throw bad;
    }
    const int64_t seconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                            int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    if (!ClockHolds(seconds)) {
        throw UsageError{"--now " + text + " lies outside the years the clock holds (about 1678 to 2262)"};
    }
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}
