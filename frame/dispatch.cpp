// The dispatcher: from a system id to its host handler.
#include "sys.h"

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    SysHandler handler = nullptr;
    switch (id) {
        case SYS_UNIX: case SYS_UNIX_SUNOS: handler = SysUnixHandler; break;
        // windows: pending
        // vm: pending
        case SYS_BULL: handler = SysBullHandler; break;
        // mac: pending
        // tops20: pending
        // vms: pending
        // os2: pending
        // mvs: pending
        case SYS_OTHER: handler = SysOtherHandler; break;
        // nt: pending
        // tandem: pending
        // as400: pending
        case SYS_OS9: handler = SysOs9Handler; break;
        // netware: pending
        default: return 0;  // SYS_AUTO and unknown ids
    }
    return handler(id, list, op, text, text2, len);
}
