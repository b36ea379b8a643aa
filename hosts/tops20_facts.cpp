// What a TOPS-20 line shows: the size and the date and time the parser
// stored. Every entry is a file.
//
//     12 12-Jan-95 10:11:12 LOGIN.CMD.3
#include "hosts/line_readers.h"

void SysTops20ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
}
