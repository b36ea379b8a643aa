// Times from the date texts that listings store. Each host writes its dates
// in a form of its own (month names or numbers, day or month first, two- or
// four-digit years, a 12-hour clock, seconds since 1970); the reader of a
// host knows its forms and turns the stored text into one calendar time.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "store/line_facts.h"

namespace zrsys {

// The time that an entry's stored date text gives under the rules of the
// host `sysId`; false where the text gives none (an unknown id, a host that
// stores no date, a placeholder, a text that is no date or an impossible
// one), and *out is then left as it was. `now` (seconds since 1970) decides
// the year of a date written without one: the year that puts the date at
// or before now plus one day. Two-digit years 69..99 are 1969..1999, 00..68
// are 2000..2068.
// Each id's reader is the one its row of the host table names
// (frame/host_table.cpp, where this is defined).
bool SysReadTimestamp(int32_t sysId, const char *date, size_t len, int64_t now, SysTimestamp *out);

// Jan 12 10:00, and ls_dates.h
bool SysReadLsTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 04-12-97  08:15, 10:30AM, 2002-09-02  19:06
bool SysReadDosTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// A local time as the column readers find it: to the minute, or the day
// alone, with no seconds, no fraction and no zone.
inline void SysSetColumnsTime(SysTimestamp *out, int year, int month, int day, int hour, int minute,
                              SysTimePrecision precision) {
    out->year = year;
    out->month = static_cast<uint8_t>(month);
    out->day = static_cast<uint8_t>(day);
    out->hour = static_cast<uint8_t>(hour);
    out->minute = static_cast<uint8_t>(minute);
    out->second = 0;
    out->nanosecond = 0;
    out->fractionDigits = 0;
    out->precision = precision;
    out->utc = false;
}
// "01-15-96  10:30AM" in the columns IIS writes it in, the whole of [date,
// end): what SysReadDosTimestamp gives for the text, read without a scan;
// false, *out as it was, for any other text and an impossible date, which
// that reader decides.
bool SysReadDosColumnsTime(const char *date, const char *end, SysTimestamp *out);
// 04-23-103  09:05 (years from 1900), and the DOS forms
bool SysReadOs2Timestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 12.01.95 10:11
bool SysReadBullTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 95/01/12 10:11, 1011
bool SysReadOs9Timestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 12-JAN-1995 10:11:12.34
bool SysReadDashedMonthTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 12 Jan 95, Mar  3 10:30
bool SysReadMacTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 2003/05/15 11:00
bool SysReadMvsTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 1999-10-12 17:12:34, 1/19/96
bool SysReadVmTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 01/12/95 10:30:00, 23/02/00, 18.09.06
bool SysReadAs400Timestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 20240115103000.123, UTC; a second of 60 as 59
bool SysReadMlsdTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);
// 1705314600, UTC
bool SysReadEplfTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out);

}  // namespace zrsys
