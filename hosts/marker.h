// The entry rule of the listings whose lines mark a directory by a word in
// place of its size (Windows NT in the MS-DOS style with "<DIR>", OS/2 with
// "DIR"): shared so both hosts accept and reject lines alike.
#pragma once

#include <stddef.h>

#include "hosts/line_readers.h"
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
// number, size as read (a directory's is not looked at). facts, where the
// caller read what the line shows, go with the entry
// (SysNewEntry::facts), a file's stored size added to them.
inline SysMarkedVerdict SysAddMarkedEntryOfSize(SysList &list, const SysLine &line, bool dir, SysNumber size,
                                                const SysLine &date, const SysLine &name,
                                                SysLineFacts *facts = nullptr) {
    if (dir) {
        if (*name.begin == '.') return SysMarkedVerdict::Skipped;
        SysEntryAddLine(list, line, SYS_TYPE_DIR, name, date, 0, facts);
        return SysMarkedVerdict::Added;
    }
    if (!size.valid) return SysMarkedVerdict::Rejected;
    if (facts) SysFactsSizeToStore(size.value, *facts);
    SysEntryAddLine(list, line, SYS_TYPE_FILE, name, date, size.value, facts);
    return SysMarkedVerdict::Added;
}

// The same with the size field read by readSize: with the plain reader
// 1,234 or 12K rejects the line. Both are inline, so the reader a parser
// passes is called directly on each line.
inline SysMarkedVerdict SysAddMarkedEntry(SysList &list, const SysLine &line, bool dir, const SysLine &sizeField,
                                          const SysLine &date, const SysLine &name,
                                          SysNumber (*readSize)(const char *, size_t) = SysParseNumber,
                                          SysLineFacts *facts = nullptr) {
    const SysNumber size = dir ? SysNumber{0, true} : readSize(sizeField.begin, sizeField.Length());
    return SysAddMarkedEntryOfSize(list, line, dir, size, date, name, facts);
}

}  // namespace zrsys
