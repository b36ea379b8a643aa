// The dispatcher: from a system id to its host handler. Variant ids reach
// their base system's handler, which tells them apart where it needs to.
#include "sys.h"

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    SysHandler handler = nullptr;
    switch (id) {
        // clang-format off
        case SYS_UNIX: case SYS_UNIX_SUNOS: handler = SysUnixHandler; break;
        case SYS_WINDOWS: case SYS_WINDOWS_PCTCP: handler = SysWindowsHandler; break;
        // clang-format on
        case SYS_VM: handler = SysVmHandler; break;
        case SYS_BULL: handler = SysBullHandler; break;
        // clang-format off
        case SYS_MACINTOSH: case SYS_MAC_VERSATERM: case SYS_MAC_XELQA: handler = SysMacHandler; break;
        // clang-format on
        case SYS_TOPS20: handler = SysTops20Handler; break;
        // clang-format off
        case SYS_VMS: case SYS_VMS_MULTINET: case 401: case 402: handler = SysVmsHandler; break;
        // clang-format on
        case SYS_OS2: handler = SysOs2Handler; break;
        // clang-format off
        case SYS_MVS_IBM: case SYS_MVS_INTERLINK: handler = SysMvsHandler; break;
        // clang-format on
        case SYS_OTHER: handler = SysOtherHandler; break;
        // clang-format off
        case SYS_WINDOWS_NT: case SYS_NT_DOSSTYLE: case SYS_NT_TARVOLLEN32: handler = SysNtHandler; break;
        // clang-format on
        case SYS_TANDEM: handler = SysTandemHandler; break;
        case SYS_AS400: handler = SysAs400Handler; break;
        case SYS_OS9: handler = SysOs9Handler; break;
        case SYS_NETWARE: handler = SysNetWareHandler; break;
        case SYS_MLSD: handler = SysMlsdHandler; break;
        case SYS_EPLF: handler = SysEplfHandler; break;
        default: return 0;  // SYS_AUTO and unknown ids
    }
    return handler(id, list, op, text, text2, len);
}
