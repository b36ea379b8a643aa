// Backslash path rules, shared by the PC hosts.
//
//   C:\DOS\README.TXT    \USERS\JOE    D:/x/y    C:README.TXT
#include "backslash.h"

#include <string.h>

namespace zrsys {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// The tail of [path, path + len): from the last separator after the first
// character (the separator kept), or the whole text when there is none.
const char *TailFrom(const char *path, size_t len) {
    const char *p = path + len;
    while (p > path && !IsSeparator(*p)) --p;
    return p;
}

}  // namespace

int SysBackslashCatTail(char *path, const char *name) {
    size_t len = strlen(path);
    path[len] = '\\';
    strcpy(path + len + 1, name);
    return static_cast<int>(len + 1 + strlen(name));
}

int SysBackslashCutTail(const char *path, char *out) {
    const char *tail = TailFrom(path, strlen(path));
    if (IsSeparator(*tail)) ++tail;
    size_t n = strlen(tail);
    memcpy(out, tail, n + 1);
    return static_cast<int>(n);
}

int SysBackslashClipName(const char *path, char *out, unsigned len) {
    // len is the path's length; a larger value must not carry the scan past
    // the terminating zero.
    size_t n = strnlen(path, len);
    const char *tail = TailFrom(path, n);
    char *o = out;
    // The drive letter is looked at only when the path has a second
    // character (an empty path has none to read).
    if (n >= 2 && path[1] == ':') {
        *o++ = path[0];
        *o++ = ':';
    }
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the tail copied next brings the terminator
    memcpy(o, "\\...", 4);
    o += 4;
    size_t tailLen = strlen(tail);
    memcpy(o, tail, tailLen + 1);
    return static_cast<int>(o - out) + static_cast<int>(tailLen);
}

int SysBackslashIsRoot(const char *path) {
    if (path[0] == '\0') return 0;
    const char *rest = path + 1;
    if (strcmp(rest, ":\\") == 0 || strcmp(rest, ":/") == 0) return 1;
    return strcmp(path, "\\") == 0 || strcmp(path, "/") == 0;
}

int SysStarIsWild(const char *name) { return strchr(name, '*') != nullptr; }

}  // namespace zrsys
