// Hosts the library does not know. No attempt is made to read a line:
// every line becomes an entry that carries only its raw text, so the client
// can still show the listing line by line. Paths are opaque.
//
//   total 2
//   drwx 2 u 512 x
//   -rw 1 u 12 y
#include "frame/sys.h"
#include "hosts/opaque.h"
#include "store/store.h"
#include "store/text.h"

// One entry per line; only the run of terminators after a line is passed
// over, so a text that begins with a terminator gives one empty first line.
static int SysOtherParse(int list, const char *text, const char *end) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, SysLine());
    return 1;
}

int SysOtherHandler(SysId, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: return SysOtherParse(list, text, text + len);
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        case SYSOP_ISROOT: return 1;                       // every path counts as the root
        default: return SysOpaquePathOp(op, text, text2);  // else 0: not case-sensitive, no parent, no wildcard
    }
}
