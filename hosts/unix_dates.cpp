#include "hosts/unix_dates.h"

#include "dates/ls_dates.h"
#include "hosts/unix_mode.h"
#include "store/text.h"

namespace zrsys {

namespace {

bool IsWhiteAt(const char *p, const char *end) {
    unsigned char c = SysCharAt(p, end);
    return c != 0 && SysIsCSpace(c);
}

}  // namespace

bool SysFindOtherUnixDate(const char *scan, const char *end, const char **dateBegin, const char **dateEnd) {
    for (const char *p = scan; p < end; ++p) {
        // A date begins a word: the letters inside "January" are no month.
        if (p == scan || !IsWhiteAt(p - 1, end) || IsWhiteAt(p, end)) continue;
        // The size stands right before the date.
        SysLine before = SysWordBefore(scan, p);
        if (!SysIsLsSize(before)) continue;
        SysDateFields fields;
        const char *q = SysScanLsDate(p, end, SysEnglishNames::Abbreviated, &fields);
        if (!q || !IsWhiteAt(q, end)) continue;
        // Numbers that cannot be a date (month 13, hour 25) are not taken
        // for one; the year a date without one gets does not matter here.
        SysTimestamp possible;
        if (!SysCompleteTimestamp(fields, 0, &possible)) continue;
        *dateBegin = p;
        *dateEnd = q;
        return true;
    }
    return false;
}

}  // namespace zrsys
