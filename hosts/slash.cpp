// Path rules of the hosts whose paths are written with '/' (Unix, Bull,
// OS9 and the Macintosh servers that list in Unix style).
//
//   /home/user + docs   ->  /home/user/docs
//   /home/user/docs     ->  docs             (the last component)
//   /home/user/docs     ->  /.../docs        (the display form)
#include "slash.h"

#include <string.h>

namespace zrsys {

int SysSlashCatTail(char *path, const char *name) {
    // A separator is written in every case, also after an empty path or one
    // that already ends with '/': the client passes directory paths without
    // their trailing separator.
    size_t at = strlen(path);
    path[at++] = '/';
    size_t nameLen = strlen(name);
    memmove(path + at, name, nameLen + 1);
    return static_cast<int>(at + nameLen);
}

int SysSlashCutTail(const char *path, char *out) {
    const char *slash = strrchr(path, '/');
    const char *tail = slash ? slash + 1 : path;
    size_t tailLen = strlen(tail);
    memmove(out, tail, tailLen + 1);
    return static_cast<int>(tailLen);
}

void SysSlashClipName(const char *path, char *out, int len) {
    // len is the path's length; never start the backward scan beyond the
    // terminating zero, whatever the caller says.
    size_t pathLen = strlen(path);
    size_t at = len < 0 ? 0 : static_cast<size_t>(len);
    if (at > pathLen) at = pathLen;
    // Back to the last '/' at index 1 or later, else to the first character:
    // a path directly under the root keeps its leading '/'.
    while (at > 0 && path[at] != '/') --at;
    static const char kPrefix[] = "/...";
    size_t prefixLen = sizeof kPrefix - 1;
    size_t restLen = pathLen - at;
    memmove(out + prefixLen, path + at, restLen + 1);
    memcpy(out, kPrefix, prefixLen);
}

int SysSlashClipRule(const char *path, char *out, unsigned len) {
    SysSlashClipName(path, out, static_cast<int>(len));
    return 1;
}

}  // namespace zrsys
