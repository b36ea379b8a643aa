// What an OS9 line shows: the owner (group.user), the date and time, the
// attributes, and the size in bytes the parser stored.
//
//     0.0   95/01/12 10:11   d-ewrewr     2A       320 CMDS
//     1.12  07/03/29 1026    ----r-wr     3B      1234 startup
#include "hosts/line_readers.h"

void SysOs9ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
    SysLine line = SysRawLine(entry);
    facts.owner = SysRunOf(SysNthWord(line.begin, line.end, 0));
    facts.permissions = SysRunOf(SysNthWord(line.begin, line.end, 3));
}
