// The dispatcher: from a system id to its host handler. Variant ids reach
// their base system's handler, which tells them apart where it needs to.
#include "sys.h"

#include "store/handles.h"

namespace {
SysHandler HandlerOf(SysId id) {
    switch (id) {
        case SYS_UNIX: case SYS_UNIX_SUNOS: return SysUnixHandler;
        case SYS_WINDOWS: case SYS_WINDOWS_PCTCP: return SysWindowsHandler;
        case SYS_VM: return SysVmHandler;
        case SYS_BULL: return SysBullHandler;
        case SYS_MACINTOSH: case SYS_MAC_VERSATERM: case SYS_MAC_XELQA: return SysMacHandler;
        case SYS_TOPS20: return SysTops20Handler;
        case SYS_VMS: case SYS_VMS_MULTINET: case 401: case 402: return SysVmsHandler;
        case SYS_OS2: return SysOs2Handler;
        case SYS_MVS_IBM: case SYS_MVS_INTERLINK: return SysMvsHandler;
        case SYS_OTHER: return SysOtherHandler;
        case SYS_WINDOWS_NT: case SYS_NT_DOSSTYLE: case SYS_NT_TARVOLLEN32: return SysNtHandler;
        case SYS_TANDEM: return SysTandemHandler;
        case SYS_AS400: return SysAs400Handler;
        case SYS_OS9: return SysOs9Handler;
        case SYS_NETWARE: return SysNetWareHandler;
        case SYS_MLSD: return SysMlsdHandler;
        case SYS_EPLF: return SysEplfHandler;
        default: return nullptr;  // SYS_AUTO and unknown ids
    }
}
}  // namespace

int SysDispatch(SysId id, int list, SysOp op, char *text, char *text2, unsigned len) {
    SysHandler handler = HandlerOf(id);
    if (!handler) return 0;
    if (op != SYSOP_LISTADD && op != SYSOP_LISTOPEN && op != SYSOP_NAMELIST) {
        return handler(id, nullptr, op, text, text2, len);
    }
    SysList *l = SysListFind(list);
    if (!l) return 1;  // what every host answers for a listing operation
    return SysParseList(id, *l, op, text, text2, len);
}

int SysParseList(SysId id, SysList &list, SysOp op, const char *text, const char *dirPath, unsigned len) {
    SysHandler handler = HandlerOf(id);
    if (!handler) return 0;
    SysListReading reading(list, text, len);
    return handler(id, &list, op, const_cast<char *>(text), const_cast<char *>(dirPath), len);
}
