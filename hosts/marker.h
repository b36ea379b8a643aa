// The entry rule of the listings whose lines mark a directory by a word in
// place of its size (Windows NT in the MS-DOS style with "<DIR>", OS/2 with
// "DIR"): shared so both hosts accept and reject lines alike.
#pragma once

#include <stddef.h>

#include "store/store.h"
#include "store/text.h"

namespace zrsys {

// True when field, after its leading spaces, begins with the len
// characters of marker in any case; the rest of the word may follow.
bool SysHasDirMarker(const SysLine &field, const char *marker, size_t len);

// What a line gave: no entry and the line does not count (Rejected), an
// accepted line that adds nothing (Skipped), or an entry (Added). A first
// entry line is any line that is not rejected.
enum class SysMarkedVerdict { Rejected, Skipped, Added };

// Adds the entry of a line with a non-empty name. A directory (dir) has
// size 0 whatever its size field says, and one whose name begins with a
// dot ("." and "..") is skipped; any other line's size field must be a
// number as readSize reads it: with the plain reader 1,234 or 12K rejects
// the line. facts, where the caller read what the line shows, go with the
// entry (SysNewEntry::facts), a file's stored size added to them.
SysMarkedVerdict SysAddMarkedEntry(SysList &list, const SysLine &line, bool dir, const SysLine &sizeField,
                                   const SysLine &date, const SysLine &name,
                                   SysNumber (*readSize)(const char *, size_t) = SysParseNumber,
                                   SysLineFacts *facts = nullptr);

}  // namespace zrsys
