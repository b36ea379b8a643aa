// The shapes of the listing forms that name no host. MLSD: facts, each
// "name=value;", one space and the name; an MLST reply carries one such
// line (after one space) between its reply lines. EPLF: '+', facts
// separated by ',', a tab and the name.
//
//   type=cdir;modify=20240115103000;perm=flcdmpe; /pub
//   modify=20240115103000;perm=r;size=3;type=file; a file.txt
//   250-Listing /pub/lnk
//    type=file;size=3;modify=20240115103000; /pub/lnk
//   250 End
//   +i8388621.48594,m825718503,r,s280,	djb.html
#include "hosts/line_shapes.h"
#include "hosts/mlsd.h"
#include "hosts/shape_scan.h"

namespace {

// The facts name the listed directory or its parent, which are no entries.
bool NamesCdirOrPdir(const char *facts, const char *factsEnd) {
    for (const char *fact = facts; fact < factsEnd;) {
        const char *factEnd = SysFindChar(fact, factsEnd, ';');
        if (SysShapeIs({fact, factEnd}, "type=cdir") || SysShapeIs({fact, factEnd}, "type=pdir")) return true;
        fact = factEnd < factsEnd ? factEnd + 1 : factEnd;
    }
    return false;
}

}  // namespace

SysShape SysMlsdLineShape(const char *line, const char *end) {
    if (SysMlsdIsReplyLine({line, end})) return SysShape::Extra;
    const char *facts = SysCharAt(line, end) == ' ' ? line + 1 : line;
    const char *factsEnd = SysSkipWord(facts, end);
    bool shaped =
        factsEnd != facts && factsEnd < end && factsEnd[-1] == ';' && SysFindChar(facts, factsEnd, '=') != factsEnd;
    if (!shaped) return SysShape::No;
    return NamesCdirOrPdir(facts, factsEnd) ? SysShape::Extra : SysShape::Entry;
}

SysShape SysEplfLineShape(const char *line, const char *end) {
    if (SysCharAt(line, end) != '+') return SysShape::No;
    const char *tab = SysFindChar(line, end, '\t');
    return tab < end && tab + 1 < end ? SysShape::Entry : SysShape::No;
}
