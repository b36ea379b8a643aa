// The handler of the listing forms that name no host (MLSD, EPLF): every
// line is an entry of its own or none, and the rest is the Unix host's,
// the kind of server that sends these forms.
#pragma once

#include "frame/sys.h"
#include "store/text.h"

// Adds the entry of one line, if it gives one.
using SysLineParser = void (*)(SysList &list, const SysLine &line);

// Reads a listing text line by line with parse; name lists, slash paths
// and the name tests are those of the Unix host.
inline int SysLineFormHandler(SysLineParser parse, SysId id, SysList *list, SysOp op, char *text, char *text2,
                              unsigned len) {
    if (op != SYSOP_LISTADD && op != SYSOP_LISTOPEN) return SysUnixHandler(id, list, op, text, text2, len);
    const char *pos = text;
    SysLine line;
    while (SysTakeLine(&pos, text + len, &line)) parse(*list, line);
    return 1;
}
