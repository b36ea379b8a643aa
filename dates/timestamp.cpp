// The readers of the hosts' date texts, as their parsers store them (which
// id reads which is its row's of the host table):
//
//   Unix, NT (Unix style), NetWare, Xelqa  Jan 12 10:00   Dec  3  1996   and
//                         the other ls forms of ls_dates.h
//   DOS/Windows, PC/TCP         04-12-97  08:15
//   OS/2                  04-12-97  08:15   04-23-103  10:30 (years from 1900)
//   Windows NT (MS-DOS style)   01-15-96  10:30AM   2002-09-02  19:06
//   Bull                  12.01.95 10:11   12.01.95
//   OS9                   95/01/12 10:11
//   TOPS-20, Tandem       12-Jan-95 10:11:12
//   VMS                   12-JAN-1995 10:11:12.34
//   Macintosh             12 Jan 95   Jan 12 10:30   Jan 12  1995
//   MVS                   2003/05/15 11:00   2003/05/15
//   VM/CMS                1999-10-12 17:12:34   1/19/96 10:13:51
//   AS/400                01/12/95 10:30:00   23/02/00 15:09:55   18.09.06
//   MLSD (modify fact)    20240115103000.123     UTC; a leap second 60 reads as 59
//   EPLF (m fact)         1705314600             UTC, seconds since 1970
#include "dates/timestamp.h"

#include "dates/date_scan.h"
#include "dates/ls_dates.h"
#include "zrftpsn.h"

namespace zrsys {

namespace {

// A reader fills the fields from the whole of [p, end), trailing spaces
// aside, or answers false.
using SysDateReader = bool (*)(const char *p, const char *end, SysDateFields *f);

// The calendar time of the fields one form's reader fills.
template <SysDateReader read>
bool ReadFields(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    if (!date || !out) return false;
    SysDateFields fields;
    // SysCompleteTimestamp writes *out only where it gives a time.
    return read(date, end, &fields) && SysCompleteTimestamp(fields, now, out);
}

// The clock time that may follow a numeric date, after spaces.
bool ReadOptionalClock(const char *p, const char *end, SysClockForms forms, SysDateFields *f) {
    if (!p) return false;
    if (SysAtTextEnd(p, end)) return true;
    const char *gap = SysScanGap(p, end);
    return gap && SysAtTextEnd(SysScanClock(gap, end, forms, f), end);
}

bool ReadLs(const char *p, const char *end, SysDateFields *f) {
    return SysReadPlainLsDate(p, end, f) || SysAtTextEnd(SysScanLsDate(p, end, SysEnglishNames::AlsoFull, f), end);
}

// Month first; the MS-DOS style of newer IIS servers writes the year first
// in four digits, which no month-first date can be mistaken for.
bool ReadDos(const char *p, const char *end, SysDateFields *f) {
    if (SysReadPlainDosDate(p, end, f)) return true;
    SysClockForms forms;
    forms.meridiem = true;
    SysDateFields monthFirst = *f;
    if (ReadOptionalClock(SysScanNumericDate(p, end, SysDateOrder::MonthDayYear, "-/", false, &monthFirst), end, forms,
                          &monthFirst)) {
        *f = monthFirst;
        return true;
    }
    return ReadOptionalClock(SysScanNumericDate(p, end, SysDateOrder::YearMonthDay, "-/", true, f), end, forms, f);
}

// OS/2 counts the year from 1900 and writes 2003 as 103; two-digit years
// read as on DOS.
bool ReadOs2(const char *p, const char *end, SysDateFields *f) {
    SysDateFields t = *f;
    const char *q = SysScanNumber(p, end, 1, 2, &t.month);
    if (q && SysCharAt(q, end) == '-')
        q = SysScanNumber(q + 1, end, 1, 2, &t.day);
    else
        q = nullptr;
    int sinceNineteen = 0;
    if (q && SysCharAt(q, end) == '-')
        q = SysScanNumber(q + 1, end, 3, 3, &sinceNineteen);
    else
        q = nullptr;
    if (q && sinceNineteen >= 100) {
        t.year = 1900 + sinceNineteen;
        t.yearDigits = 4;
        if (ReadOptionalClock(q, end, {}, &t)) {
            *f = t;
            return true;
        }
    }
    return ReadDos(p, end, f);
}

bool ReadBull(const char *p, const char *end, SysDateFields *f) {
    return ReadOptionalClock(SysScanNumericDate(p, end, SysDateOrder::DayMonthYear, ".", false, f), end, {}, f);
}

bool ReadOs9(const char *p, const char *end, SysDateFields *f) {
    SysClockForms forms;
    forms.compact = true;  // OS-9's own dir -e writes the time as HHMM
    return ReadOptionalClock(SysScanNumericDate(p, end, SysDateOrder::YearMonthDay, "/", false, f), end, forms, f);
}

bool ReadDashedMonth(const char *p, const char *end, SysDateFields *f) {
    return ReadOptionalClock(SysScanDashedMonthDate(p, end, f), end, {}, f);
}

// Day, month word and year, separated by spaces; or the month first with
// a time or a year, as other Macintosh servers write it after ls.
bool ReadMac(const char *p, const char *end, SysDateFields *f) {
    SysDateFields dayFirst = *f;
    const char *q = SysScanNumber(p, end, 1, 2, &dayFirst.day);
    SysMonthWord word{0, nullptr};
    if (q && (q = SysScanGap(q, end))) word = SysMonthWordAt(q, end, SysEnglishNames::AlsoFull);
    if (word.month && (q = SysScanGap(word.end, end))) {
        dayFirst.month = word.month;
        if (SysAtTextEnd(SysScanYear(q, end, &dayFirst), end)) {
            *f = dayFirst;
            return true;
        }
    }
    return ReadLs(p, end, f);
}

bool ReadMvs(const char *p, const char *end, SysDateFields *f) {
    return ReadOptionalClock(SysScanNumericDate(p, end, SysDateOrder::YearMonthDay, "/", true, f), end, {}, f);
}

bool ReadVm(const char *p, const char *end, SysDateFields *f) {
    SysDateFields iso = *f;
    if (ReadOptionalClock(SysScanNumericDate(p, end, SysDateOrder::YearMonthDay, "-", true, &iso), end, {}, &iso)) {
        *f = iso;
        return true;
    }
    return ReadOptionalClock(SysScanNumericDate(p, end, SysDateOrder::MonthDayYear, "/", false, f), end, {}, f);
}

// The job's date format decides the order: month first as a rule, day
// first where the first number cannot be a month, and day.month.year where
// dots separate the parts (the European formats).
bool ReadAs400(const char *p, const char *end, SysDateFields *f) {
    int first = 0;
    const char *q = SysScanNumber(p, end, 1, 2, &first);
    bool dayFirst = q && (SysCharAt(q, end) == '.' || first > 12);
    SysDateOrder order = dayFirst ? SysDateOrder::DayMonthYear : SysDateOrder::MonthDayYear;
    return ReadOptionalClock(SysScanNumericDate(p, end, order, "/-.", false, f), end, {}, f);
}

// YYYYMMDDHHMMSS and a fraction where given, in UTC.
bool ReadMlsd(const char *p, const char *end, SysDateFields *f) {
    int parts[6];
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        p = end - p >= widths[i] ? SysScanNumber(p, p + widths[i], widths[i], widths[i], &parts[i]) : nullptr;
        if (!p) return false;
    }
    f->year = parts[0], f->month = parts[1], f->day = parts[2];
    // RFC 3659 allows a leap second; the calendar here has none, so it
    // stays within its minute.
    f->hour = parts[3], f->minute = parts[4], f->second = parts[5] == 60 ? 59 : parts[5];
    f->precision = SysTimePrecision::Second;
    f->utc = true;
    if (SysCharAt(p, end) == '.' && !(p = SysScanFraction(p + 1, end, f))) return false;
    return SysAtTextEnd(p, end);
}

}  // namespace

bool SysReadLsTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadLs>(date, end, now, out);
}

bool SysReadDosColumnsTime(const char *p, const char *end, SysTimestamp *out) {
    if (end - p != 17) return false;
    unsigned d[17];
    for (int i = 0; i < 17; ++i) d[i] = static_cast<unsigned>(static_cast<unsigned char>(p[i])) - '0';
    const bool shaped = (d[0] <= 9) & (d[1] <= 9) & (p[2] == '-') & (d[3] <= 9) & (d[4] <= 9) & (p[5] == '-') &
                        (d[6] <= 9) & (d[7] <= 9) & (p[8] == ' ') & (p[9] == ' ') & (d[10] <= 9) & (d[11] <= 9) &
                        (p[12] == ':') & (d[13] <= 9) & (d[14] <= 9) & ((p[15] == 'A') | (p[15] == 'P')) &
                        (p[16] == 'M');
    if (!shaped) return false;
    const int month = static_cast<int>(d[0] * 10 + d[1]), day = static_cast<int>(d[3] * 10 + d[4]);
    const int twoDigits = static_cast<int>(d[6] * 10 + d[7]);
    const int year = twoDigits + (twoDigits < 69 ? 2000 : 1900);
    const int hour12 = static_cast<int>(d[10] * 10 + d[11]), minute = static_cast<int>(d[13] * 10 + d[14]);
    static const uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Every year from 1969 to 2068 that four divides is a leap year.
    const int days = month >= 1 && month <= 12 ? kDays[month - 1] + (month == 2 && year % 4 == 0) : 0;
    if ((day < 1) | (day > days) | (hour12 < 1) | (hour12 > 12) | (minute > 59)) return false;
    // 12:00AM is midnight, 12:00PM noon.
    const int hour = (hour12 == 12 ? 0 : hour12) + (p[15] == 'P' ? 12 : 0);
    SysSetColumnsTime(out, year, month, day, hour, minute, SysTimePrecision::Minute);
    return true;
}

bool SysReadDosTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadDos>(date, end, now, out);
}

bool SysReadOs2Timestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadOs2>(date, end, now, out);
}

bool SysReadBullTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadBull>(date, end, now, out);
}

bool SysReadOs9Timestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadOs9>(date, end, now, out);
}

bool SysReadDashedMonthTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadDashedMonth>(date, end, now, out);
}

bool SysReadMacTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadMac>(date, end, now, out);
}

bool SysReadMvsTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadMvs>(date, end, now, out);
}

bool SysReadVmTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadVm>(date, end, now, out);
}

bool SysReadAs400Timestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadAs400>(date, end, now, out);
}

bool SysReadMlsdTimestamp(const char *date, const char *end, int64_t now, SysTimestamp *out) {
    return ReadFields<ReadMlsd>(date, end, now, out);
}

// Decimal seconds since 1970, UTC.
bool SysReadEplfTimestamp(const char *p, const char *end, int64_t, SysTimestamp *out) {
    if (!p || !out) return false;
    const char *digitsEnd = SysSkipDigits(p, end);
    if (digitsEnd == p || !SysAtTextEnd(digitsEnd, end)) return false;
    SysNumber n = SysParseNumber(p, static_cast<size_t>(digitsEnd - p));
    return n.value <= INT64_MAX && SysTimestampFromSeconds(static_cast<int64_t>(n.value), out);
}

}  // namespace zrsys
