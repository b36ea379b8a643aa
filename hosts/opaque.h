// Path rules of the hosts whose paths the library never takes apart: the
// client gets its paths back as they are, and a name appended to a path
// takes the path's place.
#pragma once

#include "hosts/host.h"

namespace zrsys {

// The four operations that make paths, for opaque paths; each gives 1:
//   CATTAIL      the name replaces the path in place
//   CUTTAIL, DIRCLIPNAME, DIRNAME   the whole path into the output buffer,
//                which needs room for strlen(path) + 1
// The name tests are 0 here: hosts that have one set it.
int SysOpaqueCatTail(char *path, const char *name);
int SysOpaqueCutTail(const char *path, char *out);
inline constexpr SysPathRules kSysOpaquePaths = {SysOpaqueCatTail, SysOpaqueCutTail, SysPathAsIs, SysPathAsIs,
                                                 nullptr,          nullptr,          nullptr,     0};
// The opaque hosts on which every path counts as the root.
inline constexpr SysPathRules kSysOpaqueRootPaths = [] {
    SysPathRules r = kSysOpaquePaths;
    r.isRoot = SysAlwaysRoot;
    return r;
}();
// TOPS-20 and Tandem: the same, with names reported as case-sensitive.
inline constexpr SysPathRules kSysOpaqueCasePaths = [] {
    SysPathRules r = kSysOpaqueRootPaths;
    r.isCase = 1;
    return r;
}();

}  // namespace zrsys
