// What a Windows NT line in the MS-DOS style shows: the date and time
// (two- or four-digit years, 12- or 24-hour clocks) and the size, none
// for a <DIR> line. Unix-style NT listings are read as Unix lines.
//
//   01-15-96  10:30AM                 1234 README.TXT
//   01-02-96  11:00AM       <DIR>          Program Files
//   2002-09-02  19:06                 9,730 sales.xls
#include "hosts/line_readers.h"
#include "zrftpsn.h"

void SysNtReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    if (entry.type != SYS_TYPE_DIR) SysFactsStoredSize(entry, facts);
    SysFactsStoredTime(entry, context, facts);
}
