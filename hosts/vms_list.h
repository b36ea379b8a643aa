// The VMS listing and name-list parsers. A listing's first entry line
// fixes the column of the names (past a directory part when the server
// writes full file names); every later line is read at that column.
#pragma once

#include "store/store.h"

// Where the first entry line's name stands: past a directory part when the
// server writes full file names.
struct SysVmsColumns {
    int32_t nameCol = 0;
};

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (nullptr when none does).
const char *SysVmsFirstEntry(SysList &list, const char *text, const char *end, SysVmsColumns *columns);
// Reads every line of [pos, end) at the name column.
void SysVmsRestEntries(SysList &list, const char *pos, const char *end, const SysVmsColumns &columns);
// One entry per non-empty line, the whole line its name.
void SysVmsNameListParse(SysList &list, const char *text, const char *end);
