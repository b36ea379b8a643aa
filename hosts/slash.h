// Path rules of the hosts whose paths are written with '/'.
#pragma once

#include "hosts/host.h"

namespace zrsys {

// Appends '/' and name to path in place; returns the new length. path
// needs room for its length + strlen(name) + 2.
int SysSlashCatTail(char *path, const char *name);
// The last component of path into out; returns its length. out needs room
// for strlen(path) + 1.
int SysSlashCutTail(const char *path, char *out);
// The display form "/..." + the text from the last '/' (at index 1 or
// later) into out; len is strlen(path). out needs room for len + 5.
void SysSlashClipName(const char *path, char *out, int len);

// The four operations that make paths, alike on every host with slash
// paths (DIRNAME gives the path whole); the hosts differ in their name
// tests, which are left to each (0 here).
inline int SysSlashIsRoot(const char *path) { return strcmp(path, "/") == 0; }
int SysSlashClipRule(const char *path, char *out, unsigned len);
inline constexpr SysPathRules kSysSlashPaths = {SysSlashCatTail, SysSlashCutTail, SysSlashClipRule, SysPathAsIs,
                                                nullptr,         nullptr,         nullptr,          0};
// Bull and OS9: ".." is the parent; not case-sensitive, no root, no wildcard.
inline constexpr SysPathRules kSysSlashParentPaths = [] {
    SysPathRules r = kSysSlashPaths;
    r.isDirUp = SysIsDotDot;
    return r;
}();

}  // namespace zrsys
