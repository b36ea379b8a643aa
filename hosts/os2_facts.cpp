// What an OS/2 listing line shows: the size that begins it (a directory's
// too), and the date and time, years counted from 1900 after 1999.
//
//          0           DIR   01-15-96   10:30  SUBDIR
//       1234      A          01-15-96   10:30  READ ME.TXT
//        987                 04-23-103  09:05  NOTES
#include "hosts/line_readers.h"

void SysOs2ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysLine size = SysNthWord(line.begin, line.end, 0);
    SysNumber n = SysParseNumber(size.begin, size.Length());
    if (n.valid && n.value != SYS_SIZE_NONE) {
        facts.hasSize = true;
        facts.size = n.value;
    }
    SysFactsStoredTime(entry, context, facts);
}
