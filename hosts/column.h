// The column long-listing parser: Unix-style long listings in fixed
// columns, learned from a listing's first entry line.
#pragma once

#include "store/store.h"

// Reads lines from text until one gives the first entry (or ends the
// search), adds it, fills columns, and returns the start of the next line;
// returns end when the text is used up first.
const char *SysColumnFirstEntry(SysList &list, const char *text, const char *end, SysColumns *columns);
// Reads every line of [text, end) at the columns learned; returns 1.
int SysColumnRestEntries(SysList &list, const char *text, const char *end, int attrCol, int second, int nameCol,
                         int dateCol);
// 1 when the 12 characters at field (and, for the year form, the one after
// them) have the shape of a listing date; characters at or past end count
// as NUL.
int SysColumnIsDateTime(const char *field, const char *end);
