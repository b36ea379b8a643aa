// MVS hosts, IBM and Interlink servers. What the client lists as a directory
// is a data-set name prefix (ending with '.') or a partitioned data set, and
// a path is a data-set name whose qualifiers are separated by '.'.
//
//   WORK01  PO  USER.SOURCE            (IBM, data sets of USER.)
//   PROG1     01.02 95/01/12 95/02/03 10:30   40   38    0 USER1   (IBM, members)
//   USER.SOURCE  WORK01  PO            (Interlink)
#include <string.h>

#include "frame/sys.h"
#include "hosts/mvs_list.h"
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
static void SysMvsParse(SysId id, int list, const char *text, const char *end, const char *dirPath) {
    SysColumns columns;
    if (id == SYS_MVS_INTERLINK) {
        const char *pos = SysMvsInterlinkFirstEntry(list, dirPath, text, end, &columns);
        if (pos < end) SysMvsInterlinkRestEntries(list, pos, end, columns.attrCol, columns.nameCol);
    } else if (SysMvsEndsWithDot(dirPath)) {
        const char *pos = SysMvsDataSetFirstEntry(list, text, end, &columns);
        if (pos < end) SysMvsDataSetRestEntries(list, pos, end, columns.attrCol, columns.nameCol);
    } else {
        const char *pos = SysMvsMemberFirstEntry(list, text, end, &columns);
        if (pos < end) SysMvsMemberRestEntries(list, pos, end, columns.nameCol);
    }
}

int SysMvsHandler(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    switch (op) {
        case SYSOP_LISTADD:
        case SYSOP_LISTOPEN: SysMvsParse(id, list, text, text + len, text2); return 1;
        case SYSOP_NAMELIST: SysNameListParse(list, text, text + len); return 1;
        case SYSOP_CATTAIL: return SysMvsCatTail(text, text2);
        case SYSOP_CUTTAIL: return SysMvsCutTail(text, text2);
        case SYSOP_DIRCLIPNAME:  // a data-set name is its own display form
        case SYSOP_DIRNAME: strcpy(text2, text); return 1;
        case SYSOP_ISDIRUP: return strcmp(text, "..") == 0 ? 1 : 0;
        case SYSOP_ISWILD: return SysMvsIsWild(text);
        default: return 0;  // not case-sensitive; no data-set name is a root
    }
}
