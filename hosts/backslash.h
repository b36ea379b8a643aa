// Path rules of the hosts whose paths are written with '\' and may begin
// with a drive letter and a colon (DOS/Windows, Windows NT, OS/2; NetWare
// appends with them). When a path is taken apart, '/' and ':' separate
// components too.
#pragma once

#include "hosts/host.h"

namespace zrsys {

// Appends '\' and name to path in place, whatever path ends with (C:\ and
// DOS give C:\\DOS); returns the new length. path needs room for its
// length + strlen(name) + 2.
int SysBackslashCatTail(char *path, const char *name);
// The text after the last '\', '/' or ':' of path (all of it when there is
// none) into out; returns its length. out needs room for strlen(path) + 1.
int SysBackslashCutTail(const char *path, char *out);
// The display form "D:\..." or "\..." followed by the tail of the first len
// characters of path, counted from its last separator, into out; returns
// the length written. out needs room for len + 6.
int SysBackslashClipName(const char *path, char *out, unsigned len);
// 1 for a drive root (any character, then ":\" or ":/") and for "\" or "/"
// alone, else 0.
int SysBackslashIsRoot(const char *path);
// 1 when name holds a '*'; '?' does not count and match-all names are wild.
int SysStarIsWild(const char *name);

// The path rules that DOS/Windows, Windows NT and OS/2 share: names there
// are not case-sensitive and ".." is the parent.
// DIRCLIPNAME answers 1, not the length.
inline int SysBackslashClipRule(const char *path, char *out, unsigned len) {
    SysBackslashClipName(path, out, len);
    return 1;
}
inline constexpr SysPathRules kSysBackslashPaths = {
    SysBackslashCatTail, SysBackslashCutTail, SysBackslashClipRule, SysPathAsIs,
    SysIsDotDot,         SysBackslashIsRoot,  SysStarIsWild,        0};

}  // namespace zrsys
