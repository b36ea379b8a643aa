// The parts of a date as a host's text gives them, before the calendar
// rules make a time of them: the readers of every date form fill one
// record, and one function applies the rules that all forms share.
#pragma once

#include <stdint.h>

#include "dates/timestamp.h"

namespace zrsys {

struct SysDateFields {
    int year = -1;           // -1: the text gives none
    uint8_t yearDigits = 4;  // 2: a two-digit year, mapped to 1969..2068
    int month = 0;           // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    uint32_t nanosecond = 0;
    uint8_t fractionDigits = 0;
    SysTimePrecision precision = SysTimePrecision::Day;
    char meridiem = 0;        // 'A' or 'P' for a 12-hour clock, else 0
    bool zoned = false;       // an offset from UTC was given
    int32_t zoneMinutes = 0;  // east of UTC
    bool utc = false;         // the form is UTC by its definition
};

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
int64_t SysDaysFromCivil(int64_t year, int month, int day);
// The calendar time of a count of seconds since 1970 (UTC), at second
// precision; false when its year is outside 1..9999.
bool SysTimestampFromSeconds(int64_t seconds, SysTimestamp *out);

// The time the fields give: a two-digit year mapped, a missing year
// inferred from now, a 12-hour clock and a zone offset applied (a zoned
// time comes out in UTC). False, *out as it was, for an impossible date
// or time.
bool SysCompleteTimestamp(const SysDateFields &fields, int64_t now, SysTimestamp *out);

// A moment's month, day, hour, minute and second packed so that a later
// moment of the same year packs greater.
inline uint32_t SysPlaceInYear(int month, int day, int hour, int minute, int second) {
    return static_cast<uint32_t>(month) << 22 | static_cast<uint32_t>(day) << 17 | static_cast<uint32_t>(hour) << 12 |
           static_cast<uint32_t>(minute) << 6 | static_cast<uint32_t>(second);
}
// Sets context.now and the year that year-less dates are placed in from it
// (SysLineContext::latestYear), as SysCompleteTimestamp places them.
void SysPlaceYearlessDates(int64_t now, SysLineContext &context);

}  // namespace zrsys
