// What a NetWare line shows: the rights in brackets, the owner before the
// size, the size and the month date.
//
//   d [RWCEAFMS] owner                           512 Jan 15 10:30    PUBLIC
//   - [R----F--] a-longer-owner-name                    77 Feb 02  1999    LOGIN.EXE
#include "hosts/line_readers.h"

void SysNetWareReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
    SysLine line = SysRawLine(entry);
    SysLine rights = SysNthWord(line.begin, line.end, 1);
    if (SysCharAt(rights.begin, rights.end) == '[') facts.permissions = SysRunOf(rights);
    const char *date = SysDateInRaw(entry, rights.end);
    if (!date) return;
    // Owner, then the size right before the date.
    SysLine size = SysWordBefore(rights.end, date);
    SysLine owner = SysWordBefore(rights.end, size.begin);
    if (owner.Length() != 0 && owner.begin > rights.end) facts.owner = SysRunOf(owner);
}
