// The dispatcher: from a system id to its host handler.
#include "sys.h"

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    SysHandler handler = nullptr;
    switch (id) {
        // unix: pending
        // windows: pending
        case SYS_VM: handler = SysVmHandler; break;
        // bull: pending
        case SYS_MACINTOSH: case SYS_MAC_VERSATERM: case SYS_MAC_XELQA: handler = SysMacHandler; break;
        // tops20: pending
        // vms: pending
        // os2: pending
        case SYS_MVS_IBM: case SYS_MVS_INTERLINK: handler = SysMvsHandler; break;
        case SYS_OTHER: handler = SysOtherHandler; break;
        // nt: pending
        // tandem: pending
        case SYS_AS400: handler = SysAs400Handler; break;
        // os9: pending
        // netware: pending
        default: return 0;  // SYS_AUTO and unknown ids
    }
    return handler(id, list, op, text, text2, len);
}
