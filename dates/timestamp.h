// Times from the date texts that listings store. Each host writes its dates
// in a form of its own (month names or numbers, day or month first, two- or
// four-digit years, a 12-hour clock, seconds since 1970); the reader of a
// host knows its forms and turns the stored text into one calendar time.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum class SysTimePrecision : uint8_t { Day, Minute, Second };

struct SysTimestamp {
    int32_t year;
    uint8_t month, day, hour, minute, second;
    uint32_t nanosecond;     // the fraction of a second as given, 0 if none
    uint8_t fractionDigits;  // digits of the fraction as sent (at most 9), 0 if none
    SysTimePrecision precision;
    bool utc;  // false: the server's own local time
};

// The time that an entry's stored date text gives under the rules of the
// host `sysId`; false where the text gives none (an unknown id, a host that
// stores no date, a placeholder, a text that is no date or an impossible
// one), and *out is then left as it was. `now` (seconds since 1970) decides
// the year of a date written without one: the year that puts the date at
// or before now plus one day. Two-digit years 69..99 are 1969..1999, 00..68
// are 2000..2068.
bool SysReadTimestamp(int32_t sysId, const char *date, size_t len, int64_t now, SysTimestamp *out);
