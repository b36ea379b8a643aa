#include "dates/date_scan.h"

#include <string.h>

namespace zrsys {

namespace {

const char *ScanMeridiem(const char *p, const char *end, SysDateFields *f) {
    const char *q = SysSkipSpaces(p, end);
    unsigned char letter = static_cast<unsigned char>(SysToUpper(SysCharAt(q, end)));
    if ((letter != 'A' && letter != 'P') || SysToUpper(SysCharAt(q + 1, end)) != 'M') return p;
    f->meridiem = static_cast<char>(letter);
    return q + 2;
}

}  // namespace

const char *SysScanFraction(const char *p, const char *end, SysDateFields *f) {
    const char *digitsEnd = SysSkipDigits(p, end);
    if (digitsEnd == p) return nullptr;
    uint32_t value = 0;
    uint8_t kept = 0;
    for (const char *d = p; d < digitsEnd && kept < 9; ++d, ++kept) value = value * 10 + (*d - '0');
    f->fractionDigits = kept;
    for (uint8_t k = kept; k < 9; ++k) value *= 10;
    f->nanosecond = value;
    return digitsEnd;
}

const char *SysScanClock(const char *p, const char *end, SysClockForms forms, SysDateFields *f) {
    SysDateFields t = *f;
    const char *q = SysScanNumber(p, end, 1, 2, &t.hour);
    if (q && SysCharAt(q, end) == ':') {
        q = SysScanNumber(q + 1, end, 2, 2, &t.minute);
    } else if (forms.compact) {
        q = SysScanNumber(p, end, 4, 4, &t.hour);
        if (q) {
            t.minute = t.hour % 100;
            t.hour /= 100;
        }
    } else {
        return nullptr;
    }
    if (!q) return nullptr;
    t.precision = SysTimePrecision::Minute;
    if (SysCharAt(q, end) == ':') {
        q = SysScanNumber(q + 1, end, 2, 2, &t.second);
        if (!q) return nullptr;
        t.precision = SysTimePrecision::Second;
        if (SysCharAt(q, end) == '.' && SysIsDigit(SysCharAt(q + 1, end))) q = SysScanFraction(q + 1, end, &t);
    }
    if (forms.meridiem) q = ScanMeridiem(q, end, &t);
    *f = t;
    return q;
}

const char *SysScanZone(const char *p, const char *end, SysDateFields *f) {
    unsigned char sign = SysCharAt(p, end);
    int hhmm = 0;
    if (sign != '+' && sign != '-') return nullptr;
    const char *q = SysScanNumber(p + 1, end, 4, 4, &hhmm);
    if (!q || hhmm / 100 > 23 || hhmm % 100 > 59) return nullptr;
    int minutes = hhmm / 100 * 60 + hhmm % 100;
    f->zoned = true;
    f->zoneMinutes = sign == '-' ? -minutes : minutes;
    return q;
}

const char *SysScanYear(const char *p, const char *end, SysDateFields *f) {
    int year = 0;
    const char *q = SysScanNumber(p, end, 2, 4, &year);
    if (!q || q - p == 3) return nullptr;
    f->year = year;
    f->yearDigits = static_cast<uint8_t>(q - p);
    return q;
}

const char *SysScanNumericDate(const char *p, const char *end, SysDateOrder order, const char *seps, bool fourDigitYear,
                               SysDateFields *f) {
    SysDateFields t = *f;
    int *parts[3];
    switch (order) {
        case SysDateOrder::MonthDayYear: parts[0] = &t.month, parts[1] = &t.day, parts[2] = &t.year; break;
        case SysDateOrder::DayMonthYear: parts[0] = &t.day, parts[1] = &t.month, parts[2] = &t.year; break;
        case SysDateOrder::YearMonthDay: parts[0] = &t.year, parts[1] = &t.month, parts[2] = &t.day; break;
    }
    char sep = 0;
    const char *q = p;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            unsigned char c = SysCharAt(q, end);
            if (c == 0 || !strchr(seps, c) || (sep && c != static_cast<unsigned char>(sep))) return nullptr;
            sep = static_cast<char>(c);
            ++q;
        }
        if (parts[i] == &t.year) {
            const char *yearBegin = q;
            q = SysScanYear(q, end, &t);
            if (!q || (fourDigitYear && q - yearBegin != 4)) return nullptr;
        } else {
            q = SysScanNumber(q, end, 1, 2, parts[i]);
            if (!q) return nullptr;
        }
    }
    *f = t;
    return q;
}

const char *SysScanDashedMonthDate(const char *p, const char *end, SysDateFields *f) {
    SysDateFields t = *f;
    const char *q = SysScanNumber(p, end, 1, 2, &t.day);
    if (!q || SysCharAt(q, end) != '-') return nullptr;
    SysMonthWord month = SysMonthWordAt(q + 1, end, SysEnglishNames::Abbreviated);
    if (!month.month || SysCharAt(month.end, end) != '-') return nullptr;
    t.month = month.month;
    q = SysScanYear(month.end + 1, end, &t);
    if (!q) return nullptr;
    *f = t;
    return q;
}

bool SysReadPlainDosDate(const char *p, const char *end, SysDateFields *f) {
    // Read into locals and stored once whole: fields built in a record
    // aside and copied would make the copy wait for their narrow stores.
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    const char *q = SysScanNumber(p, end, 1, 2, &month);
    if (!q || SysCharAt(q, end) != '-' || !(q = SysScanNumber(q + 1, end, 1, 2, &day)) || SysCharAt(q, end) != '-') {
        return false;
    }
    if (!(q = SysScanNumber(q + 1, end, 2, 2, &year)) || !(q = SysScanGap(q, end))) return false;
    if (!(q = SysScanNumber(q, end, 1, 2, &hour)) || SysCharAt(q, end) != ':') return false;
    if (!(q = SysScanNumber(q + 1, end, 2, 2, &minute)) || end - q != 2) return false;
    if ((q[0] != 'A' && q[0] != 'P') || q[1] != 'M') return false;
    f->month = month;
    f->day = day;
    f->year = year;
    f->yearDigits = 2;
    f->hour = hour;
    f->minute = minute;
    f->meridiem = q[0];
    f->precision = SysTimePrecision::Minute;
    return true;
}

bool SysAtTextEnd(const char *p, const char *end) { return p && SysSkipSpaces(p, end) == end; }

}  // namespace zrsys
