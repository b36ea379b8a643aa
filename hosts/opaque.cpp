// Opaque path rules, shared by the hosts whose paths have no structure the
// library knows (unknown hosts, AS/400, Tandem, TOPS-20, VM/CMS, most
// Macintosh servers) and by VMS for appending and cutting.
//
//   MAINT191 + PROFILE.EXEC  ->  PROFILE.EXEC
//   MAINT191                 ->  MAINT191
#include "opaque.h"

#include <string.h>

int SysOpaquePathOp(SysOp op, char *text, char *text2) {
    switch (op) {
        // The name may lie in the path's own buffer, so it is moved, not
        // copied.
        case SYSOP_CATTAIL: memmove(text, text2, strlen(text2) + 1); return 1;
        case SYSOP_CUTTAIL:
        case SYSOP_DIRCLIPNAME:
        case SYSOP_DIRNAME: strcpy(text2, text); return 1;
        default: return 0;
    }
}
