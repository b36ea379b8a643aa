// The two-step reading that column listings share: a host's first-entry
// parser finds the first line that gives an entry and learns its columns
// from it, and the host's rest-of-listing parser reads every later line at
// those columns.
#pragma once

#include "store/store.h"

// Adds the first entry of [text, end), fills columns, and returns where the
// rest of the text begins (end when no line gave an entry).
using SysFirstEntryParser = const char *(*)(int list, const char *text, const char *end, SysColumns *columns);
// Reads [pos, end) at the columns learned; each host uses the ones it needs.
using SysRestEntriesParser = int (*)(int list, const char *pos, const char *end, int attrCol, int sizeCol, int nameCol,
                                     int dateCol);

// Reads a listing text with a host's pair of parsers; returns 1. The rest
// parser runs only when text remains after the first entry line.
inline int SysParseEntryPair(int list, const char *text, const char *end, SysFirstEntryParser first,
                             SysRestEntriesParser rest) {
    SysColumns columns;
    const char *pos = first(list, text, end, &columns);
    if (pos < end) rest(list, pos, end, columns.attrCol, columns.sizeCol, columns.nameCol, columns.dateCol);
    return 1;
}
