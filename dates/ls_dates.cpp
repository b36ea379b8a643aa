#include "dates/ls_dates.h"

#include "dates/date_scan.h"

namespace zrsys {

namespace {

// A number of up to maxDigits digits with the unit sign `unit` after it:
// `required` when the sign must stand there, else it may be left out.
const char *ScanUnitNumber(const char *p, const char *end, int maxDigits, SysDateUnit unit, bool required, int *value) {
    const char *q = SysScanNumber(p, end, 1, maxDigits, value);
    if (!q) return nullptr;
    const char *unitEnd = q;
    if (SysDateUnitAt(q, end, &unitEnd) == unit) return unitEnd;
    return required ? nullptr : q;
}

// The part after the day: a clock time or a four-digit year (with the
// year sign of the Chinese, Japanese and Korean forms where cjk is set).
const char *ScanTimeOrYear(const char *p, const char *end, bool cjk, SysDateFields *f) {
    if (const char *q = SysScanClock(p, end, {}, f)) return q;
    const char *q = SysScanNumber(p, end, 4, 4, &f->year);
    const char *unitEnd = q;
    if (q && cjk && SysDateUnitAt(q, end, &unitEnd) == SysDateUnit::Year) return unitEnd;
    return q;
}

// "Jan 12 10:00", "mär. 12  2003", "4月 18日 2003年", "8월 17 08:52".
const char *ScanMonthFirst(const char *p, const char *end, SysEnglishNames english, SysDateFields *f) {
    SysMonthWord word = SysMonthWordAt(p, end, english);
    const char *q = word.end;
    bool cjk = false;
    if (word.month) {
        f->month = word.month;
    } else {
        q = ScanUnitNumber(p, end, 2, SysDateUnit::Month, true, &f->month);
        cjk = true;
    }
    if (!q || !(q = SysScanGap(q, end))) return nullptr;
    q = cjk ? ScanUnitNumber(q, end, 2, SysDateUnit::Day, false, &f->day) : SysScanNumber(q, end, 1, 2, &f->day);
    if (!q || !(q = SysScanGap(q, end))) return nullptr;
    return ScanTimeOrYear(q, end, cjk, f);
}

// "26 Jul 20:10", "26. Juli 20:10", "2. Okt. 2003", "01 oct 2004".
const char *ScanDayFirst(const char *p, const char *end, SysEnglishNames english, SysDateFields *f) {
    const char *q = SysScanNumber(p, end, 1, 2, &f->day);
    if (!q) return nullptr;
    if (SysCharAt(q, end) == '.') ++q;
    if (!(q = SysScanGap(q, end))) return nullptr;
    SysMonthWord word = SysMonthWordAt(q, end, english);
    if (!word.month || !(q = SysScanGap(word.end, end))) return nullptr;
    f->month = word.month;
    return ScanTimeOrYear(q, end, false, f);
}

// The time (and the zone) that may follow a year-first date; the date's
// own end where none follows.
const char *ScanOptionalTime(const char *p, const char *end, SysDateFields *f) {
    const char *gap = SysScanGap(p, end);
    const char *q = gap ? SysScanClock(gap, end, {}, f) : nullptr;
    if (!q) return p;
    gap = SysScanGap(q, end);
    const char *zone = gap ? SysScanZone(gap, end, f) : nullptr;
    return zone ? zone : q;
}

// "2024-01-15 10:30", "2024-01-15 10:30:00.5 +0100", "1999/10/12 17:12",
// "2004.07.15", "2005년 1월 6일".
const char *ScanYearFirst(const char *p, const char *end, SysDateFields *f) {
    const char *q = SysScanNumericDate(p, end, SysDateOrder::YearMonthDay, "-/.", true, f);
    if (!q) {
        q = ScanUnitNumber(p, end, 4, SysDateUnit::Year, true, &f->year);
        if (!q || q - p < 4 + 3) return nullptr;  // four digits and the sign
        if (!(q = SysScanGap(q, end))) return nullptr;
        if (!(q = ScanUnitNumber(q, end, 2, SysDateUnit::Month, true, &f->month))) return nullptr;
        if (!(q = SysScanGap(q, end))) return nullptr;
        if (!(q = ScanUnitNumber(q, end, 2, SysDateUnit::Day, true, &f->day))) return nullptr;
    }
    return ScanOptionalTime(q, end, f);
}

// The English abbreviation at p, "Jan" to "Dec" as ls writes them: 1..12,
// else 0.
int PlainMonth(const char *p) {
    static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m) {
        if (p[0] == kMonths[m][0] && p[1] == kMonths[m][1] && p[2] == kMonths[m][2]) return m + 1;
    }
    return 0;
}

}  // namespace

bool SysReadPlainLsDate(const char *p, const char *end, SysDateFields *f) {
    if (end - p < 8) return false;
    // Read into locals and stored once whole: fields built in a record
    // aside and copied would make the copy wait for their narrow stores.
    int month = 0, day = 0, hour = 0, minute = 0, year = -1;
    const char *q = SysScanGap(p + 3, end);
    if (!q || !(month = PlainMonth(p))) return false;
    if (!(q = SysScanNumber(q, end, 1, 2, &day)) || !(q = SysScanGap(q, end))) return false;
    // A clock of hours and minutes, or a year; seconds and the rest are
    // left to the whole reader.
    const char *hourEnd = SysScanNumber(q, end, 1, 2, &hour);
    const bool clock = hourEnd && SysCharAt(hourEnd, end) == ':';
    // One or two digits there read no year either: the text is refused.
    q = clock ? SysScanNumber(hourEnd + 1, end, 2, 2, &minute) : SysScanNumber(q, end, 4, 4, &year);
    if (q != end) return false;
    *f = SysDateFields();
    f->month = month;
    f->day = day;
    f->year = year;
    if (clock) {
        f->hour = hour;
        f->minute = minute;
        f->precision = SysTimePrecision::Minute;
    }
    return true;
}

namespace {

// The English abbreviations in their usual letters, as PlainMonth reads
// them, found without a branch on which month a line names: the sum of the
// second and third letters' codes modulo 32 differs for all twelve, so one
// slot of a table holds the only month whose letters may be there.
constexpr uint32_t MonthKey(const char *p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 | static_cast<unsigned char>(p[2]);
}
constexpr size_t MonthSlot(const char *p) {
    return (static_cast<size_t>(static_cast<unsigned char>(p[1])) + static_cast<unsigned char>(p[2])) & 31;
}
struct MonthSlots {
    uint32_t key[32] = {};
    uint8_t month[32] = {};
    constexpr MonthSlots() {
        const char *names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (int m = 0; m < 12; ++m) {
            key[MonthSlot(names[m])] = MonthKey(names[m]);
            month[MonthSlot(names[m])] = static_cast<uint8_t>(m + 1);
        }
    }
};
constexpr MonthSlots kMonthSlots;
static_assert(kMonthSlots.month[MonthSlot("Jan")] == 1 && kMonthSlots.month[MonthSlot("Dec")] == 12 &&
                  kMonthSlots.month[MonthSlot("Nov")] == 11 && kMonthSlots.month[MonthSlot("Jun")] == 6,
              "no two months share a slot");

int ColumnsMonth(const char *p) {
    const size_t slot = MonthSlot(p);
    return kMonthSlots.key[slot] == MonthKey(p) ? kMonthSlots.month[slot] : 0;
}

// The digit at p as its value; above 9 for any other character.
unsigned DigitAt(const char *p) { return static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0'; }

}  // namespace

bool SysReadLsColumnsTime(const char *p, const char *end, const SysLineContext &context, SysTimestamp *out) {
    if (end - p != 12 || context.latestYear == 0) return false;
    // The columns are tested together: which of the forms a line takes
    // (a day of one digit or two, a clock or a year) varies from line to
    // line, and a branch on each would often be guessed wrong.
    const int month = ColumnsMonth(p);
    const unsigned d4 = DigitAt(p + 4), d5 = DigitAt(p + 5), d7 = DigitAt(p + 7), d8 = DigitAt(p + 8),
                   d9 = DigitAt(p + 9), d10 = DigitAt(p + 10), d11 = DigitAt(p + 11);
    const bool oneDigitDay = p[4] == ' ';
    const bool isYear = p[7] == ' ';
    const bool shaped = (month != 0) & (p[3] == ' ') & (p[6] == ' ') & (oneDigitDay | (d4 <= 9)) & (d5 <= 9) &
                        (d8 <= 9) & (d10 <= 9) & (d11 <= 9) & (isYear ? d9 <= 9 : (d7 <= 9) & (p[9] == ':'));
    if (!shaped) return false;
    // The day right-aligned in two columns, "12" or " 3".
    const int day = static_cast<int>((oneDigitDay ? 0 : d4 * 10) + d5);
    static const uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int hour = isYear ? 0 : static_cast<int>(d7 * 10 + d8);
    const int minute = isYear ? 0 : static_cast<int>(d10 * 10 + d11);
    const int listedYear = static_cast<int>(d8 * 1000 + d9 * 100 + d10 * 10 + d11);
    if ((day == 0) | (day > kDays[month - 1]) | (hour > 23) | (minute > 59) | (isYear & (listedYear == 0))) {
        return false;
    }
    // A year-less date: the latest year that puts it no later than a day
    // after now.
    const bool thisYear = SysPlaceInYear(month, day, hour, minute, 0) <= context.latestInYear;
    const int year = isYear ? listedYear : thisYear ? context.latestYear : context.latestYear - 1;
    SysSetColumnsTime(out, year, month, day, hour, minute, isYear ? SysTimePrecision::Day : SysTimePrecision::Minute);
    return true;
}

const char *SysScanLsDate(const char *p, const char *end, SysEnglishNames english, SysDateFields *f) {
    // Each form starts from empty fields, so a form that fails part-way
    // leaves nothing behind for the next.
    SysDateFields t;
    const char *q = nullptr;
    if (SysIsDigit(SysCharAt(p, end))) {
        if (!(q = ScanYearFirst(p, end, &(t = SysDateFields()))) &&
            !(q = SysScanDashedMonthDate(p, end, &(t = SysDateFields()))) &&
            !(q = ScanDayFirst(p, end, english, &(t = SysDateFields())))) {
            q = ScanMonthFirst(p, end, english, &(t = SysDateFields()));
        }
    } else {
        q = ScanMonthFirst(p, end, english, &t);
    }
    if (q) *f = t;
    return q;
}

}  // namespace zrsys
