// VMS hosts (also the MultiNet server, 400, and the variant ids 401 and
// 402, all served alike): the parser and the VMS path rules. A VMS directory path is a device and a bracketed
// directory whose levels are joined by '.', USER1:[SMITH.WORK]; a
// subdirectory is listed in its parent as a file of type DIR, WORK.DIR;1.
// Letters are compared without regard to case and names are reported as
// not case-sensitive. The listing and name-list parsers are in vms_list.cpp.
//
// Paths this file reads:
//   USER1:[SMITH.WORK.TEST]
//   WORK.DIR;1
#include <string.h>

#include "dates/timestamp.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/opaque.h"
#include "hosts/pair.h"
#include "hosts/vms_list.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// The short display form of a directory path: the bracketed directory
// without its device when it has a single level, otherwise an ellipsis and
// the last level (or the file type of a full file name), kept in
// brackets when the path ends in one. out needs room for len + 4 bytes.
int SysVmsClipName(const char *path, char *out, unsigned len) {
    size_t n = strnlen(path, len);
    if (n == 0) {  // nothing to show
        out[0] = '\0';
        return 1;
    }
    size_t from = n;
    while (from > 0 && path[from - 1] != '[' && path[from - 1] != '.') --from;
    if (from > 0) --from;  // onto the '[' or '.' found; else the whole path
    const char *prefix = path[from] == '[' ? "" : path[n - 1] == ']' ? "[.." : "..";
    size_t p = strlen(prefix);
    memcpy(out, prefix, p);
    memcpy(out + p, path + from, n - from);
    out[p + n - from] = '\0';
    return 1;
}

// The directory name that a directory file's name stands for: WORK.DIR;1
// gives WORK. Only the last '.' (not in the first position) is looked at.
// An empty path leaves out unwritten. The operation answers 1 whether or
// not a ".DIR;" ending was cut off.
void SysVmsCutDirType(const char *path, char *out, unsigned len) {
    size_t n = strnlen(path, len);
    if (n == 0) return;
    memcpy(out, path, n);
    out[n] = '\0';
    for (size_t i = n - 1; i >= 1; --i) {
        if (out[i] != '.') continue;
        if (SysStrNICmp(out + i, ".DIR;", 5) != 0) return;
        out[i] = '\0';
        return;
    }
}

int SysVmsDirName(const char *path, char *out, unsigned len) {
    SysVmsCutDirType(path, out, len);
    return 1;
}

// "-" names the parent.
int SysVmsIsDirUp(const char *name) { return strcmp(name, "-") == 0; }

// A bracketed directory of a single level is a root: USER1:[SMITH],
// [000000] and [] are, USER1:[SMITH.WORK] and [.WORK] are not. A path with
// no bracketed directory (a bare device or logical name) tells nothing
// about its level and is not taken for a root, so the client may still try
// the parent.
int SysVmsIsRoot(const char *path) {
    const char *open = strchr(path, '[');
    if (!open) return 0;
    size_t level = strcspn(open + 1, ".]");
    return open[1 + level] == '.' ? 0 : 1;
}

// '=' is the wildcard of this host; the result is the character itself.
int SysVmsIsWild(const char *name) { return strchr(name, '=') ? '=' : 0; }

}  // namespace

void SysVmsParse(SysList &list, const SysListingText &in) {
    SysParseEntryPair(list, in.text, in.end, SysVmsFirstEntry, SysVmsRestEntries);
}

// Appending and cutting leave the path's structure alone; names are not
// case-sensitive.
constexpr SysPathRules kSysVmsPaths = [] {
    SysPathRules r = kSysOpaquePaths;
    r.clipName = SysVmsClipName;
    r.dirName = SysVmsDirName;
    r.isDirUp = SysVmsIsDirUp;
    r.isRoot = SysVmsIsRoot;
    r.isWild = SysVmsIsWild;
    return r;
}();

extern const SysHostOps kSysVmsHost = {
    SysVmsParse, SysVmsNameListParse, &kSysVmsPaths, SysReadDashedMonthTimestamp, SysVmsReadLine, SysVmsLineShape,
};
