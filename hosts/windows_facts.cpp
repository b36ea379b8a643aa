// What a DOS or Windows listing line shows: the size, none for a <DIR>
// line, and the date and time after the size word. PC/TCP's first line
// puts its size word before the name and shows no date; its later lines
// show the date after the size, where the parser's date column (the first
// line's) does not reach.
//
//   README.TXT      1234  01-15-96  10:30
//   DOS            <DIR>  01-01-96  09:00
//     <DIR>  PUB                                 (PC/TCP, first line)
//            INDEX.TXT  2310  02-11-97  10:04    (PC/TCP, later lines)
#include "hosts/line_readers.h"
#include "zrftpsn.h"

void SysDosReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    if (entry.type != SYS_TYPE_DIR) SysFactsStoredSize(entry, facts);
    // The stored date of the PC/TCP server is read at the wrong columns.
    if (context.sysId != SYS_WINDOWS_PCTCP && SysFactsStoredTime(entry, context, facts)) return;
    SysLine line = SysRawLine(entry);
    const char *name = SysNameInRaw(entry);
    if (!name) return;
    SysLine sizeWord = SysWordAt(SysSkipSpaces(name + entry.nameLen, line.end), line.end);
    SysFactsTime(SysSkipSpaces(sizeWord.end, line.end), line.end, context, facts);
}
