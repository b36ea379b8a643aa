// What a Tandem line shows: the end-of-file size in bytes, the time of the
// last change, the owner (group,user) and the security string. Every entry
// is a file.
//
//   LOGIN                 101            1234 12-Jan-95 10:11:12 100,255 "NUNU"
//   EDITFILE              101           20480  6-Apr-07 14:21:18 SUPER.SUPER "OOOO"
#include "hosts/line_readers.h"

#include "zrftpsn.h"

void SysTandemReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    facts.type = SYS_TYPE_FILE;
    SysLine line = SysRawLine(entry);
    SysLine size = SysNthWord(line.begin, line.end, 2);
    SysFactsSize(size, facts);
    // The stored date is the first entry's 18 columns, which a date with a
    // one-digit day does not fill from its start.
    if (!SysFactsStoredTime(entry, context, facts)) {
        SysLine date = SysNthWord(size.end, line.end, 0);
        SysFactsTime(date.begin, SysNthWord(date.end, line.end, 0).end, context, facts);
    }
    const char *open = SysFindChar(size.end, line.end, '"');
    const char *close = open < line.end ? SysFindChar(open + 1, line.end, '"') : line.end;
    if (close == line.end) return;
    facts.permissions = {open + 1, static_cast<size_t>(close - open - 1)};
    SysLine owner = SysWordBefore(size.end, open);
    if (owner.Length() != 0 && owner.begin > size.end) facts.owner = SysRunOf(owner);
}
