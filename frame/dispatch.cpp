// The dispatcher: from a system id to its host handler.
#include "sys.h"

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    SysHandler handler = nullptr;
    switch (id) {
        case SYS_UNIX: case SYS_UNIX_SUNOS: handler = SysUnixHandler; break;
        case SYS_WINDOWS: case SYS_WINDOWS_PCTCP: handler = SysWindowsHandler; break;
        // vm: pending
        case SYS_BULL: handler = SysBullHandler; break;
        // mac: pending
        // tops20: pending
        // vms: pending
        case SYS_OS2: handler = SysOs2Handler; break;
        // mvs: pending
        case SYS_OTHER: handler = SysOtherHandler; break;
        case SYS_WINDOWS_NT: case SYS_NT_DOSSTYLE: case SYS_NT_TARVOLLEN32: handler = SysNtHandler; break;
        // tandem: pending
        // as400: pending
        case SYS_OS9: handler = SysOs9Handler; break;
        case SYS_NETWARE: handler = SysNetWareHandler; break;
        default: return 0;  // SYS_AUTO and unknown ids
    }
    return handler(id, list, op, text, text2, len);
}
