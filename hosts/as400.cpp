// AS/400 hosts. A listing is read by fixed columns: each line holds one
// object, named at column 41, or at column 51 when an object-type word
// beginning with '*' stands at column 40. Nothing else is taken from a line
// (the owner, size, date and object type are the line reader's,
// as400_facts.cpp), and every line gives an entry, a heading or a blank
// line included. Paths are opaque.
//
//   OWNER1          512 01/12/95 10:30:00   *FILE      PAYROLL
//   OWNER1          640 01/13/95 09:15:00    NOTES
#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/opaque.h"
#include "store/store.h"
#include "store/text.h"

namespace {
constexpr size_t kMarkerCol = 40;
constexpr size_t kNameCol = 41;
constexpr size_t kTypedNameCol = 51;  // after a '*' object type at the marker column
}  // namespace

// Past the one terminator at p: a CR LF pair, or a single CR, LF or NUL.
// Stepping over exactly one keeps the next line's columns in place whether
// the server ends its lines with CR LF, LF or CR; a second terminator starts
// a blank line of its own.
static const char *SysAs400StepLineEnd(const char *p, const char *end) {
    if (p >= end) return end;
    if (*p == '\r' && p + 1 < end && p[1] == '\n') return p + 2;
    return p + 1;
}

// Adds the entry of the line at begin and returns the start of the next one.
// A line too short to reach its name column gives an entry with an empty
// name.
static const char *SysAs400ParseLine(SysList &list, const char *begin, const char *end) {
    SysLine line{begin, SysLineEnd(begin, end)};
    size_t length = line.Length();
    size_t nameCol = length > kMarkerCol && begin[kMarkerCol] == '*' ? kTypedNameCol : kNameCol;
    const char *name = begin + (nameCol < length ? nameCol : length);
    SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, SysWordAt(name, line.end));  // a lost entry does not stop the listing
    return SysAs400StepLineEnd(line.end, end);
}

void SysAs400Parse(SysList &list, const SysListingText &in) {
    for (const char *pos = in.text; pos < in.end;) pos = SysAs400ParseLine(list, pos, in.end);
}

extern const SysHostOps kSysAs400Host = {
    SysAs400Parse, SysNameListParse, &kSysOpaqueRootPaths, SysReadAs400Timestamp, SysAs400ReadLine, SysAs400LineShape,
};
