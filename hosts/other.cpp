// Hosts the library does not know. No attempt is made to read a line:
// every line becomes an entry that carries only its raw text, so the client
// can still show the listing line by line. Identification still knows a
// listing of such a host whose lines are plainly a listing's: a short type
// and permission field that is no Unix mode, a count and at least two
// words more. Paths are opaque.
//
//   total 2
//   drwx 2 u 512 x
//   -rw 1 u 12 y
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/opaque.h"
#include "hosts/shape_scan.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// One entry per line; only the run of terminators after a line is passed
// over, so a text that begins with a terminator gives one empty first line.
void SysOtherParse(SysList &list, const SysListingText &in) {
    const char *text = in.text;
    SysLine line;
    while (SysTakeLine(&text, in.end, &line)) SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, SysLine());
}

// The entry carries its raw line and nothing else.
void SysOtherReadLine(const SysEntry &, const SysLineContext &, SysLineFacts &) {}

bool IsShortMode(const SysLine &word) {
    if (word.Length() < 2 || word.Length() > 9 || !SysCharIn(*word.begin, "-dl")) return false;
    for (const char *p = word.begin + 1; p < word.end; ++p) {
        if (!SysCharIn(*p, "-rwxsStT")) return false;
    }
    return true;
}

SysShape SysOtherLineShape(const char *line, const char *end) {
    if (SysShapeIsTotal(line, end)) return SysShape::Extra;
    SysWords words{line, end};
    bool shaped = IsShortMode(words.Next()) && SysShapeIsDigits(words.Next()) && words.Next().Length() > 0 &&
                  words.Next().Length() > 0;
    return shaped ? SysShape::Entry : SysShape::No;
}

}  // namespace

extern const SysHostOps kSysOtherHost = {
    SysOtherParse, SysNameListParse, &kSysOpaqueRootPaths, nullptr, SysOtherReadLine, SysOtherLineShape,
};

}  // namespace zrsys
