// The pieces that date forms are made of: numbers of so many digits, the
// spaces between parts, a clock time, a zone offset, a numeric date in a
// given order, a month word between dashes. Each reads at p, fills its
// part of the fields and returns the position after it, or nullptr when
// the text there is not that piece. Nothing is read at or past end.
#pragma once

#include "dates/date_fields.h"
#include "dates/month_words.h"

namespace zrsys {

// A run of digits of min to max digits (a longer run is none) as a number.
// Inline, as this and the gap are read for every date of a listing.
inline const char *SysScanNumber(const char *p, const char *end, int minDigits, int maxDigits, int *value) {
    const char *digitsEnd = SysSkipDigits(p, end);
    ptrdiff_t n = digitsEnd - p;
    if (n < minDigits || n > maxDigits) return nullptr;
    int v = 0;
    for (; p < digitsEnd; ++p) v = v * 10 + (*p - '0');
    *value = v;
    return digitsEnd;
}
// One or more spaces or tabs.
inline const char *SysScanGap(const char *p, const char *end) {
    // Tabs too: the month date of ls -l is found with tabs between its parts.
    const char *after = p;
    while (after < end && (*after == ' ' || *after == '\t')) ++after;
    return after > p ? after : nullptr;
}
// H:MM or HH:MM, then :SS and .fraction where given; with `meridiem` an AM
// or PM may follow, right after or after spaces; with `compact` the colon
// may be left out (HHMM). Sets the precision.
struct SysClockForms {
    bool meridiem = false;
    bool compact = false;
};
const char *SysScanClock(const char *p, const char *end, SysClockForms forms, SysDateFields *f);
// The digits of a fraction of a second: up to nine are kept, any further
// digit is finer than a nanosecond and is passed over.
const char *SysScanFraction(const char *p, const char *end, SysDateFields *f);
// +HHMM or -HHMM.
const char *SysScanZone(const char *p, const char *end, SysDateFields *f);

// The orders of numeric dates.
enum class SysDateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
// Three numbers in that order joined by one of the separators in seps (the
// same one both times): the year of two or four digits (four only when
// fourDigitYear), month and day of one or two.
const char *SysScanNumericDate(const char *p, const char *end, SysDateOrder order, const char *seps, bool fourDigitYear,
                               SysDateFields *f);
// DD-Mon-YY or DD-Mon-YYYY.
const char *SysScanDashedMonthDate(const char *p, const char *end, SysDateFields *f);
// The year of two or four digits.
const char *SysScanYear(const char *p, const char *end, SysDateFields *f);

// "01-15-96  10:30AM" and nothing else, the whole of [p, end): the date as
// IIS writes it on nearly every line in the MS-DOS style, two-digit year,
// 12-hour clock and AM or PM in capitals. It fills f as the month-first
// numeric date and the clock with a meridiem read it; false, f as it was,
// for any other text.
bool SysReadPlainDosDate(const char *p, const char *end, SysDateFields *f);

// True when only spaces stand between p and end: a date text may keep the
// spaces that followed it in its column.
bool SysAtTextEnd(const char *p, const char *end);

}  // namespace zrsys
