// MVS hosts, IBM and Interlink servers. What the client lists as a directory
// is a data-set name prefix (ending with '.') or a partitioned data set, and
// a path is a data-set name whose qualifiers are separated by '.'.
//
//   WORK01  PO  USER.SOURCE            (IBM, data sets of USER.)
//   PROG1     01.02 95/01/12 95/02/03 10:30   40   38    0 USER1   (IBM, members)
//   USER.SOURCE  WORK01  PO            (Interlink)
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/mvs_list.h"
#include "hosts/pair.h"
#include "store/store.h"

// Appends '.' and name to path in place, the '.' even after an empty path or
// one that ends with '.'; returns the new length. The caller's buffer must
// hold the result.
static int SysMvsCatTail(char *path, const char *name) {
    size_t len = strlen(path);
    path[len] = '.';
    strcpy(path + len + 1, name);
    return static_cast<int>(strlen(path));
}

// The text after the last '.' of path (all of it when there is none) into
// out; returns its length.
static int SysMvsCutTail(const char *path, char *out) {
    const char *dot = strrchr(path, '.');
    const char *tail = dot ? dot + 1 : path;
    strcpy(out, tail);
    return static_cast<int>(strlen(out));
}

// '*' (42) when name holds one: the only wildcard of data-set names.
static int SysMvsIsWild(const char *name) { return strchr(name, '*') ? '*' : 0; }

static bool SysMvsEndsWithDot(const char *path) {
    size_t len = strlen(path);
    return len > 0 && path[len - 1] == '.';
}

// The listing form follows from the server and from what was listed: an
// Interlink server has one form for everything; an IBM server lists the
// data sets of a prefix differently from the members of a data set.
void SysMvsParse(SysList &list, const SysListingText &in) {
    if (SysMvsEndsWithDot(in.dirPath)) {
        SysParseEntryPair(list, in, SysMvsDataSetFirstEntry, SysMvsDataSetRestEntries);
    } else {
        SysParseEntryPair(list, in, SysMvsMemberFirstEntry, SysMvsMemberRestEntries);
    }
}

void SysMvsInterlinkParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in, SysMvsInterlinkFirstEntry, SysMvsInterlinkRestEntries,
                      SysMvsInterlinkPrefix(in.dirPath));
}

// A data-set name is its own display form; not case-sensitive; no data-set
// name is a root.
constexpr SysPathRules kSysMvsPaths = {
    SysMvsCatTail, SysMvsCutTail, SysPathAsIs, SysPathAsIs, SysIsDotDot, nullptr, SysMvsIsWild, 0,
};

extern const SysHostOps kSysMvsHost = {
    SysMvsParse, SysNameListParse, &kSysMvsPaths, SysReadMvsTimestamp, SysMvsReadLine, SysMvsLineShape,
};
extern const SysHostOps kSysMvsInterlinkHost = {
    SysMvsInterlinkParse, SysNameListParse, &kSysMvsPaths,
    SysReadMvsTimestamp,  SysMvsReadLine,   SysMvsInterlinkLineShape,
};
