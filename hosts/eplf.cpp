// EPLF, the easily parsed listing format: '+', facts separated by ',', a
// tab, and the name, which is the rest of the line. A fact is one letter
// and its value: '/' a directory (CWD works), 'r' a file (RETR works), 's'
// the size, 'm' the time of the last change in seconds since 1970 UTC;
// the others ('i' an identity, "up" permissions) are not needed here.
//
//   +i8388621.48594,m825718503,r,s280,	djb.html
//   +i8388621.50690,m824255907,/,	514
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/lineform.h"
#include "store/store.h"
#include "store/text.h"

namespace {

void ParseLine(SysList &list, const SysLine &line) {
    if (SysCharAt(line.begin, line.end) != '+') return;
    const char *factsEnd = SysFindChar(line.begin + 1, line.end, '\t');
    if (factsEnd == line.end) return;  // no name
    SysLine name{factsEnd + 1, line.end};
    if (name.Length() == 0) return;
    uint16_t type = SYS_TYPE_UNKNOWN;
    uint64_t size = 0;
    SysLine date{nullptr, nullptr};
    for (const char *fact = line.begin + 1; fact < factsEnd;) {
        const char *factEnd = SysFindChar(fact, factsEnd, ',');
        SysLine value{fact + 1 < factEnd ? fact + 1 : factEnd, factEnd};
        switch (fact == factEnd ? '\0' : *fact) {
            case '/': type = SYS_TYPE_DIR; break;
            case 'r':
                if (type != SYS_TYPE_DIR) type = SYS_TYPE_FILE;
                break;
            case 's': size = SysParseNumber(value.begin, value.Length()).value; break;
            case 'm': date = value; break;
            default: break;
        }
        fact = factEnd < factsEnd ? factEnd + 1 : factsEnd;
    }
    SysEntryAddLine(list, line, type, name, date, size);
}

}  // namespace

void SysEplfParse(SysList &list, const SysListingText &in) { SysParseLines(list, in, ParseLine); }

extern const SysHostOps kSysEplfHost = {
    SysEplfParse, SysNameListParse, &kSysUnixPaths, SysReadEplfTimestamp, SysEplfReadLine, SysEplfLineShape,
};
