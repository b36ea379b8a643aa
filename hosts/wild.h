// The wildcard test of the hosts whose only wildcard is '*' and whose
// match-all names "*", ".*" and "*." do not count as wildcards.
#pragma once

#include <string.h>

namespace zrsys {

inline int SysStarIsWildButMatchAll(const char *name) {
    if (strcmp(name, "*") == 0 || strcmp(name, ".*") == 0 || strcmp(name, "*.") == 0) return 0;
    return strchr(name, '*') ? 1 : 0;
}

}  // namespace zrsys
