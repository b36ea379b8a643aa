// The column long-listing parser: Unix-style long listings in fixed
// columns, learned from a listing's first entry line.
#pragma once

#include <stdint.h>

#include "store/store.h"

namespace zrsys {

// Where the first entry line's fields stand.
struct SysColumnColumns {
    int32_t attrCol = 0;  // the permission field, whose first letter gives the type
    int32_t nameCol = 0;
    int32_t dateCol = 0;
};
// Reads lines from text until one gives the first entry (or ends the
// search), adds it, fills columns, and returns the start of the next line;
// returns nullptr when the text is used up first.
const char *SysColumnFirstEntry(SysList &list, const char *text, const char *end, SysColumnColumns *columns);
// Reads every line of [text, end) at the columns learned.
void SysColumnRestEntries(SysList &list, const char *text, const char *end, const SysColumnColumns &columns);
// 1 when the 12 characters at field (and, for the year form, the one after
// them) have the shape of a listing date; characters at or past end count
// as NUL.
int SysColumnIsDateTime(const char *field, const char *end);

}  // namespace zrsys
