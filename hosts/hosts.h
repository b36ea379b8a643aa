// The operations of every host and listing form, as the host table's rows
// name them; each record is defined at the end of its host's file. The
// rules several hosts share are in slash.h, backslash.h and opaque.h.
#pragma once

#include "hosts/host.h"

namespace zrsys {

extern const SysHostOps kSysUnixHost;
extern const SysHostOps kSysWindowsHost;
extern const SysHostOps kSysPcTcpHost;
extern const SysHostOps kSysVmHost;
extern const SysHostOps kSysBullHost;
extern const SysHostOps kSysMacHost;
extern const SysHostOps kSysVersaTermHost;
extern const SysHostOps kSysXelqaHost;
extern const SysHostOps kSysTops20Host;
extern const SysHostOps kSysVmsHost;
extern const SysHostOps kSysOs2Host;
extern const SysHostOps kSysMvsHost;
extern const SysHostOps kSysMvsInterlinkHost;
extern const SysHostOps kSysOtherHost;
extern const SysHostOps kSysNtHost;
extern const SysHostOps kSysNtDosHost;
extern const SysHostOps kSysTandemHost;
extern const SysHostOps kSysAs400Host;
extern const SysHostOps kSysOs9Host;
extern const SysHostOps kSysNetWareHost;
extern const SysHostOps kSysMlsdHost;
extern const SysHostOps kSysEplfHost;

// The tag of the record an MVS listing keeps when its first line chose to
// read it as Unix (a z/OS UNIX directory): its later pieces, and the NUL
// that ends a Unix listing, follow that choice.
inline void (*SysMvsUnixTag())() { return reinterpret_cast<void (*)()>(kSysUnixHost.parse); }

// Listing forms that name no host read paths as Unix does.
extern const SysPathRules kSysUnixPaths;

}  // namespace zrsys
