// What a Unix long listing line shows beyond its entry: the permission
// word and its mode bits, the owner and the group before the size, and
// the size and time the parser stored. The listings in columns of other
// hosts (Windows NT in its Unix style, Xelqa's Macintosh server) are read
// alike; their raw line may still begin with an inode count.
//
//   -rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt
//   drwxr-sr-t   2 owner                  512 Dec  3  1996 bin
//   lrwxrwxrwx   1 owner    group          11 Feb  1 09:15 lib -> usr/lib
//     812 -rw-r--r--   1 owner    group      77 xx-xxx-xx old.dat
//   -rw-r--r-- 1 owner group 5 2024-01-15 10:30:00.5 +0100 iso.txt
#include "hosts/line_readers.h"

void SysUnixReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
    // The date follows the permission word and the link count.
    const char *perm = SysSkipSpaces(SysSkipDigits(SysSkipSpaces(line.begin, line.end), line.end), line.end);
    const char *from = SysNthWord(perm, line.end, 2).begin;
    const char *date = SysDateInRaw(entry, from);
    if (!date) return;
    SysLine size = SysWordBefore(line.begin, date);
    SysFactsLsFields(line, size.begin, facts);
}
