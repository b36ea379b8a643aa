// The VMS listing and name-list parsers. A listing's first entry line
// fixes the column of the names (past a directory part when the server
// writes full file names); every later line is read at that column.
#pragma once

#include "store/store.h"

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (end when none does). Stores the name column as nameCol.
const char *SysVmsFirstEntry(SysList &list, const char *text, const char *end, SysColumns *columns);
// Reads every line of [pos, end) at the name column; the other columns are
// not used.
int SysVmsRestEntries(SysList &list, const char *pos, const char *end, int first, int second, int nameCol, int fourth);
// One entry per non-empty line, the whole line its name.
void SysVmsNameListParse(SysList &list, const char *text, const char *end);
