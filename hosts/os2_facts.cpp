// What an OS/2 listing line shows: the size that begins it (a directory's
// too), and the date and time, years counted from 1900 after 1999.
//
//          0           DIR   01-15-96   10:30  SUBDIR
//       1234      A          01-15-96   10:30  READ ME.TXT
//        987                 04-23-103  09:05  NOTES
#include "hosts/line_readers.h"

void SysOs2ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysFactsSize(SysNthWord(line.begin, line.end, 0), facts);
    SysFactsStoredTime(entry, context, facts);
}
