// EPLF, the easily parsed listing format: '+', facts separated by ',', a
// tab, and the name, which is the rest of the line. A fact is one letter
// and its value: '/' a directory (CWD works), 'r' a file (RETR works), 's'
// the size, 'm' the time of the last change in seconds since 1970 UTC,
// "up" the Unix permission bits in octal, 'i' the server's id of the file
// (kept as sent).
//
//   +i8388621.48594,m825718503,r,s280,up644,	djb.html
//   +i8388621.50690,m824255907,/,	514
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/lineform.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// The fields of one line: the facts read (a run at nullptr where absent)
// and the name; entry: the line begins with '+' and has a tab and a name.
struct EplfFields {
    bool entry = false;
    bool dir = false;   // a '/' fact
    bool file = false;  // an 'r' fact
    SysLine size{nullptr, nullptr};
    SysLine modify{nullptr, nullptr};
    SysLine id{nullptr, nullptr};
    SysLine mode{nullptr, nullptr};  // the octal digits of an "up" fact
    SysLine name{nullptr, nullptr};
};

EplfFields ReadFields(const SysLine &line) {
    EplfFields f;
    if (SysCharAt(line.begin, line.end) != '+') return f;
    const char *factsEnd = SysFindChar(line.begin + 1, line.end, '\t');
    if (factsEnd == line.end) return f;  // no name
    f.name = {factsEnd + 1, line.end};
    f.entry = f.name.Length() != 0;
    for (const char *fact = line.begin + 1; fact < factsEnd;) {
        const char *factEnd = SysFindChar(fact, factsEnd, ',');
        SysLine value{fact < factEnd ? fact + 1 : factEnd, factEnd};
        switch (fact == factEnd ? '\0' : *fact) {
            case '/': f.dir = true; break;
            case 'r': f.file = true; break;
            case 's': f.size = value; break;
            case 'm': f.modify = value; break;
            case 'i': f.id = value; break;
            case 'u':
                if (SysCharAt(value.begin, value.end) == 'p') f.mode = {value.begin + 1, value.end};
                break;
            default: break;
        }
        fact = factEnd < factsEnd ? factEnd + 1 : factsEnd;
    }
    return f;
}

void ParseLine(SysList &list, const SysLine &line) {
    EplfFields f = ReadFields(line);
    if (!f.entry) return;
    uint16_t type = f.dir ? SYS_TYPE_DIR : f.file ? SYS_TYPE_FILE : SYS_TYPE_UNKNOWN;
    uint64_t size = f.size.begin ? SysParseNumber(f.size.begin, f.size.Length()).value : 0;
    SysEntryAddLine(list, line, type, f.name, f.modify, size);
}

void SysEplfParse(SysList &list, const SysListingText &in) { SysParseLines(list, in, ParseLine); }

// The size where an 's' fact is given, the 'm' time in UTC, the Unix
// permission bits of an "up" fact and the 'i' fact's id as sent.
void SysEplfReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredTime(entry, context, facts);
    EplfFields f = ReadFields(SysRawLine(entry));
    if (f.size.begin) SysFactsSize(f.size, facts);
    facts.unique = SysRunOf(f.id);
    if (f.mode.begin && SysOctalModeOf(f.mode, &facts.mode)) {
        facts.permissions = SysRunOf(f.mode);
        facts.hasMode = true;
    }
}

SysShape SysEplfLineShape(const char *line, const char *end) {
    return ReadFields({line, end}).entry ? SysShape::Entry : SysShape::No;
}

}  // namespace

extern const SysHostOps kSysEplfHost = {
    SysEplfParse, SysNameListParse, &kSysUnixPaths, SysReadEplfTimestamp, SysEplfReadLine, SysEplfLineShape,
};

}  // namespace zrsys
