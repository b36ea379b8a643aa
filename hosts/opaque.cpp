// Opaque path rules, shared by the hosts whose paths have no structure the
// library knows (unknown hosts, AS/400, Tandem, TOPS-20, VM/CMS, most
// Macintosh servers) and by VMS for appending and cutting.
//
//   MAINT191 + PROFILE.EXEC  ->  PROFILE.EXEC
//   MAINT191                 ->  MAINT191
#include "opaque.h"

#include <string.h>

namespace zrsys {

// The name may lie in the path's own buffer, so it is moved, not copied.
int SysOpaqueCatTail(char *path, const char *name) {
    memmove(path, name, strlen(name) + 1);
    return 1;
}

int SysOpaqueCutTail(const char *path, char *out) {
    strcpy(out, path);
    return 1;
}

}  // namespace zrsys
