// What a Macintosh line shows: most servers write the size second and the
// date between it and the name, day or month first; a folder's size field
// is no size. VersaTerm lines show a size and no date; Xelqa's Unix-style
// lines are read as Unix lines.
//
//   TEXT       512 12 Jan 95 Read Me
//   fold         0 14 Feb 95 Letters/
//   APPL    524288 Mar  3 10:30 SimpleText
//   Budget ..................................987      (VersaTerm)
#include "hosts/line_readers.h"
#include "zrftpsn.h"

void SysMacReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    if (entry.type == SYS_TYPE_DIR) return;
    SysFactsStoredSize(entry, facts);
    if (context.sysId == SYS_MAC_VERSATERM) return;
    SysLine line = SysRawLine(entry);
    const char *name = SysNameInRaw(entry);
    if (!name) return;
    SysLine size = SysNthWord(line.begin, line.end, 1);
    if (size.end > name) return;  // a name within the first two words: no date before it
    const char *date = SysSkipSpaces(size.end, name);
    const char *dateEnd = name;
    while (dateEnd > date && dateEnd[-1] == ' ') --dateEnd;
    SysFactsTime(date, dateEnd, context, facts);
}
