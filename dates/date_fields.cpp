#include "dates/date_fields.h"

namespace zrsys {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
    static const uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t SecondsOf(int64_t year, const SysDateFields &f, int hour) {
    return SysDaysFromCivil(year, f.month, f.day) * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{f.minute} * 60 +
           f.second;
}

// The hour of the 24-hour clock; -1 when the hour is not one of its clock.
int Hour24(const SysDateFields &f) {
    if (f.meridiem == 0) return f.hour < 24 ? f.hour : -1;
    if (f.hour < 1 || f.hour > 12) return -1;
    int hour = f.hour == 12 ? 0 : f.hour;  // 12:00AM is midnight, 12:00PM noon
    return f.meridiem == 'P' ? hour + 12 : hour;
}

// The year of a date written without one: the latest that does not put it
// more than a day after now. A Feb 29 goes back to the latest leap year
// that does so.
int64_t InferYear(const SysDateFields &f, int hour, int64_t now) {
    int64_t limit = now + kSecondsPerDay;
    SysTimestamp at{};
    int64_t year = SysTimestampFromSeconds(limit, &at) ? at.year : 1970;
    for (int tries = 0; tries < 9; ++tries, --year) {
        if (f.month == 2 && f.day == 29 && !IsLeapYear(year)) continue;
        if (SecondsOf(year, f, hour) <= limit) return year;
    }
    return year;
}

}  // namespace

int64_t SysDaysFromCivil(int64_t year, int month, int day) {
    // Counted in eras of 400 years from a year that begins in March, so the
    // leap day falls at the end of each counted year.
    year -= month <= 2;
    int64_t era = FloorDiv(year, 400);
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool SysTimestampFromSeconds(int64_t seconds, SysTimestamp *out) {
    // Bounds of years 1 and 9999, so the arithmetic below cannot overflow.
    if (seconds < -62135596800LL || seconds > 253402300799LL) return false;
    int64_t days = FloorDiv(seconds, kSecondsPerDay);
    int64_t secondOfDay = seconds - days * kSecondsPerDay;
    int64_t z = days + 719468;
    int64_t era = FloorDiv(z, 146097);
    int64_t dayOfEra = z - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    SysTimestamp t{};
    t.year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2));
    t.month = static_cast<uint8_t>(month);
    t.day = static_cast<uint8_t>(dayOfYear - (153 * mp + 2) / 5 + 1);
    t.hour = static_cast<uint8_t>(secondOfDay / 3600);
    t.minute = static_cast<uint8_t>(secondOfDay / 60 % 60);
    t.second = static_cast<uint8_t>(secondOfDay % 60);
    t.precision = SysTimePrecision::Second;
    t.utc = true;
    *out = t;
    return true;
}

bool SysCompleteTimestamp(const SysDateFields &f, int64_t now, SysTimestamp *out) {
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) return false;
    int hour = Hour24(f);
    if (hour < 0 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) return false;
    int64_t year = f.year;
    if (year >= 0 && f.yearDigits == 2) year += year < 69 ? 2000 : 1900;
    if (year < 0) year = InferYear(f, hour, now);
    if (year < 1 || year > 9999 || f.day > DaysInMonth(year, f.month)) return false;

    // From here on every path but a zoned time out of range gives a time,
    // written field by field into *out: a record built aside and copied
    // whole makes the copy's wide loads wait for its narrow stores.
    if (f.zoned) {
        // The offset is applied to the whole time, so the day may change.
        SysTimestamp t{};
        if (!SysTimestampFromSeconds(SecondsOf(year, f, hour) - int64_t{f.zoneMinutes} * 60, &t)) return false;
        *out = t;
    } else {
        out->year = static_cast<int32_t>(year);
        out->month = static_cast<uint8_t>(f.month);
        out->day = static_cast<uint8_t>(f.day);
        out->hour = static_cast<uint8_t>(hour);
        out->minute = static_cast<uint8_t>(f.minute);
        out->second = static_cast<uint8_t>(f.second);
    }
    out->nanosecond = f.nanosecond;
    out->fractionDigits = f.fractionDigits;
    out->precision = f.precision;
    out->utc = f.utc || f.zoned;
    return true;
}

void SysPlaceYearlessDates(int64_t now, SysLineContext &context) {
    context.now = now;
    context.latestYear = 0;
    SysTimestamp at{};
    // A date of year 1 placed a year back has no year: such a listing
    // places its dates by the sums.
    if (!SysTimestampFromSeconds(now + kSecondsPerDay, &at) || at.year < 2) return;
    context.latestYear = at.year;
    context.latestInYear = SysPlaceInYear(at.month, at.day, at.hour, at.minute, at.second);
}

}  // namespace zrsys
