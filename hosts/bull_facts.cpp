// What a Bull line shows: the permission word and its mode bits, the
// owner, the size before the date, and the date (with its time for a
// plain file, which the parser stores).
//
//   drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS
//   -rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT
#include "hosts/line_readers.h"

void SysBullReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysFactsStoredTime(entry, context, facts);
    SysLine size = SysNthWord(line.begin, line.end, 3);
    if (SysFactsSize(size, facts)) SysFactsLsFields(line, size.begin, facts);
}
