// Which shape test reads which listing id, until each host's row carries
// its own.
#include "hosts/line_shapes.h"

#include "zrftpsn.h"

SysLineShape SysLineShapeOf(int32_t id) {
    switch (id) {
        case SYS_UNIX: case SYS_UNIX_SUNOS: case SYS_MAC_XELQA: return SysUnixLineShape;
        case SYS_WINDOWS: return SysWindowsLineShape;
        case SYS_WINDOWS_PCTCP: return SysPcTcpLineShape;
        case SYS_VM: return SysVmLineShape;
        case SYS_BULL: return SysBullLineShape;
        case SYS_MACINTOSH: return SysMacLineShape;
        case SYS_MAC_VERSATERM: return SysVersaTermLineShape;
        case SYS_TOPS20: return SysTops20LineShape;
        case SYS_VMS: case SYS_VMS_MULTINET: case 401: case 402: return SysVmsLineShape;
        case SYS_OS2: return SysOs2LineShape;
        case SYS_MVS_IBM: return SysMvsLineShape;
        case SYS_MVS_INTERLINK: return SysMvsInterlinkLineShape;
        case SYS_OTHER: return SysOtherLineShape;
        case SYS_WINDOWS_NT: return SysNtUnixLineShape;
        case SYS_NT_DOSSTYLE: case SYS_NT_TARVOLLEN32: return SysNtDosLineShape;
        case SYS_TANDEM: return SysTandemLineShape;
        case SYS_AS400: return SysAs400LineShape;
        case SYS_OS9: return SysOs9LineShape;
        case SYS_NETWARE: return SysNetWareLineShape;
        case SYS_MLSD: return SysMlsdLineShape;
        case SYS_EPLF: return SysEplfLineShape;
        default: return nullptr;
    }
}
