// Whether a host's parser reads a listing: what decides between the system
// a server names and the form its listing has, since a SYST reply names
// the operating system, not the form its FTP server lists in.
#include "frame/host_table.h"
#include "hosts/shape_scan.h"
#include "ident/shapes.h"

namespace zrsys {

bool SysParserReads(SysId id, const char *text, size_t len) {
    if (!text) return true;
    const SysHostRow *row = SysHostOf(id);
    const SysLineShape shape = row ? row->ops->shape : nullptr;
    const char *end = text + len;
    const char *readEnd = text;
    size_t lines = 0;
    size_t extras = 0;
    SysLine line;
    // As many lines as identification reads: a long listing costs no more
    // than a short one.
    for (const char *pos = text; lines < kSysShapeLinesRead && SysTakeLine(&pos, end, &line);) {
        if (SysShapeIsBlank(line.begin, line.end)) continue;
        ++lines;
        readEnd = line.end;
        extras += shape && shape(line.begin, line.end) == SysShape::Extra;
    }
    if (lines == 0) return true;
    if (!row) return false;
    return 2 * (SysParsedEntries(id, text, readEnd) + extras) >= lines;
}

}  // namespace zrsys
