// The two-step reading that column listings share: a host's first-entry
// parser finds the first line that gives an entry and learns its columns
// from it, and the host's rest-of-listing parser reads every later line at
// those columns. Each host keeps its columns in a record of its own, since
// what a column means differs from host to host.
#pragma once

#include "store/store.h"

// Adds the first entry of [text, end), fills columns, and returns where the
// rest of the text begins (end when no line gave an entry).
template <class Columns>
using SysFirstEntryParser = const char *(*)(SysList &list, const char *text, const char *end, Columns *columns);
// Reads [pos, end) at the columns learned.
template <class Columns>
using SysRestEntriesParser = void (*)(SysList &list, const char *pos, const char *end, const Columns &columns);

// Reads a listing text with a host's pair of parsers. The rest parser runs
// only when text remains after the first entry line.
template <class Columns>
void SysParseEntryPair(SysList &list, const char *text, const char *end, SysFirstEntryParser<Columns> first,
                       SysRestEntriesParser<Columns> rest) {
    Columns columns{};
    const char *pos = first(list, text, end, &columns);
    if (pos < end) rest(list, pos, end, columns);
}
