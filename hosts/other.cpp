// Hosts the library does not know. No attempt is made to read a line:
// every line becomes an entry that carries only its raw text, so the client
// can still show the listing line by line. Paths are opaque.
//
//   total 2
//   drwx 2 u 512 x
//   -rw 1 u 12 y
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/opaque.h"
#include "store/store.h"
#include "store/text.h"

// One entry per line; only the run of terminators after a line is passed
// over, so a text that begins with a terminator gives one empty first line.
void SysOtherParse(SysList &list, const SysListingText &in) {
    const char *text = in.text;
    SysLine line;
    while (SysTakeLine(&text, in.end, &line)) SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, SysLine());
}

extern const SysHostOps kSysOtherHost = {
    SysOtherParse, SysNameListParse, &kSysOpaqueRootPaths, nullptr, SysOtherReadLine, SysOtherLineShape,
};
