// The rows of the host table. A new host is one row here, its files in
// hosts/ (and a date reader in dates/ when its dates take a form of their
// own), and its id in the public headers.
#include "frame/host_table.h"

#include "hosts/backslash.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/line_shapes.h"
#include "hosts/opaque.h"
#include "hosts/slash.h"
#include "store/store.h"

namespace {

constexpr SysNameListParser kLines = SysNameListParse;  // one name per line, the shared rule

// id, base, label, aliases, listing parser, name-list parser,
//     path rules, date reader, identification place, line reader, shape test
// clang-format off
constexpr SysHostRow kRows[] = {
    {SYS_UNIX, SYS_UNIX, nullptr, {}, SysUnixParse, kLines,
     &kSysUnixPaths, SysReadLsTimestamp, 4, SysUnixReadLine, SysUnixLineShape},
    {SYS_WINDOWS, SYS_WINDOWS, nullptr, {"dos"}, SysWindowsParse, kLines,
     &kSysBackslashPaths, SysReadDosTimestamp, 8, SysDosReadLine, SysWindowsLineShape},
    {SYS_VM, SYS_VM, nullptr, {"vmcms"}, SysVmParse, kLines,
     &kSysOpaquePaths, SysReadVmTimestamp, 19, SysVmReadLine, SysVmLineShape},
    {SYS_BULL, SYS_BULL, nullptr, {}, SysBullParse, kLines,
     &kSysSlashParentPaths, SysReadBullTimestamp, 5, SysBullReadLine, SysBullLineShape},
    {SYS_MACINTOSH, SYS_MACINTOSH, nullptr, {"mac"}, SysMacParse, kLines,
     &kSysMacPaths, SysReadMacTimestamp, 15, SysMacReadLine, SysMacLineShape},
    {SYS_TOPS20, SYS_TOPS20, nullptr, {"tops20"}, SysTops20Parse, kLines,
     &kSysOpaqueCasePaths, SysReadDashedMonthTimestamp, 13, SysTops20ReadLine, SysTops20LineShape},
    {SYS_VMS, SYS_VMS, nullptr, {}, SysVmsParse, SysVmsNameListParse,
     &kSysVmsPaths, SysReadDashedMonthTimestamp, 12, SysVmsReadLine, SysVmsLineShape},
    {SYS_OS2, SYS_OS2, nullptr, {"os2"}, SysOs2Parse, kLines,
     &kSysBackslashPaths, SysReadOs2Timestamp, 10, SysOs2ReadLine, SysOs2LineShape},
    {SYS_MVS_IBM, SYS_MVS_IBM, nullptr, {"mvs"}, SysMvsParse, kLines,
     &kSysMvsPaths, SysReadMvsTimestamp, 17, SysMvsReadLine, SysMvsLineShape},
    {SYS_MVS_INTERLINK, SYS_MVS_INTERLINK, nullptr, {"interlink"}, SysMvsInterlinkParse, kLines,
     &kSysMvsPaths, SysReadMvsTimestamp, 18, SysMvsReadLine, SysMvsInterlinkLineShape},
    {SYS_OTHER, SYS_OTHER, nullptr, {}, SysOtherParse, kLines,
     &kSysOpaqueRootPaths, nullptr, 21, SysOtherReadLine, SysOtherLineShape},
    {SYS_AUTO, SYS_AUTO, nullptr, {}, nullptr, nullptr,
     nullptr, nullptr, 0, nullptr, nullptr},
    {SYS_WINDOWS_NT, SYS_WINDOWS_NT, nullptr, {"nt"}, SysNtParse, kLines,
     &kSysBackslashPaths, SysReadLsTimestamp, 3, SysUnixReadLine, SysNtUnixLineShape},
    {SYS_TANDEM, SYS_TANDEM, nullptr, {}, SysTandemParse, kLines,
     &kSysOpaqueCasePaths, SysReadDashedMonthTimestamp, 14, SysTandemReadLine, SysTandemLineShape},
    {SYS_AS400, SYS_AS400, nullptr, {"as400"}, SysAs400Parse, kLines,
     &kSysOpaqueRootPaths, SysReadAs400Timestamp, 20, SysAs400ReadLine, SysAs400LineShape},
    {SYS_OS9, SYS_OS9, nullptr, {}, SysOs9Parse, kLines,
     &kSysSlashParentPaths, SysReadOs9Timestamp, 11, SysOs9ReadLine, SysOs9LineShape},
    {SYS_NETWARE, SYS_NETWARE, nullptr, {}, SysNetWareParse, kLines,
     &kSysNetWarePaths, SysReadLsTimestamp, 6, SysNetWareReadLine, SysNetWareLineShape},
    {SYS_UNIX_SUNOS, SYS_UNIX, nullptr, {"sunos"}, SysUnixParse, kLines,
     &kSysUnixPaths, SysReadLsTimestamp, 0, SysUnixReadLine, SysUnixLineShape},
    {SYS_WINDOWS_PCTCP, SYS_WINDOWS, nullptr, {"pctcp"}, SysPcTcpParse, kLines,
     &kSysBackslashPaths, SysReadDosTimestamp, 9, SysDosReadLine, SysPcTcpLineShape},
    {SYS_NT_DOSSTYLE, SYS_WINDOWS_NT, nullptr, {"nt-dos"}, SysNtDosParse, kLines,
     &kSysBackslashPaths, SysReadDosTimestamp, 7, SysNtReadLine, SysNtDosLineShape},
    {SYS_NT_TARVOLLEN32, SYS_WINDOWS_NT, nullptr, {"tarvollen32"}, SysNtDosParse, kLines,
     &kSysBackslashPaths, SysReadDosTimestamp, 0, SysNtReadLine, SysNtDosLineShape},
    {SYS_VMS_MULTINET, SYS_VMS, nullptr, {"multinet"}, SysVmsParse, SysVmsNameListParse,
     &kSysVmsPaths, SysReadDashedMonthTimestamp, 0, SysVmsReadLine, SysVmsLineShape},
    {SYS_VMS_401, SYS_VMS, nullptr, {}, SysVmsParse, SysVmsNameListParse,
     &kSysVmsPaths, SysReadDashedMonthTimestamp, 0, SysVmsReadLine, SysVmsLineShape},
    {SYS_VMS_402, SYS_VMS, nullptr, {}, SysVmsParse, SysVmsNameListParse,
     &kSysVmsPaths, SysReadDashedMonthTimestamp, 0, SysVmsReadLine, SysVmsLineShape},
    // VersaTerm's dates give no time: its listings carry none.
    {SYS_MAC_VERSATERM, SYS_MACINTOSH, nullptr, {"versaterm"}, SysMacVersaTermParse, kLines,
     &kSysMacSlashPaths, nullptr, 16, SysMacReadLine, SysVersaTermLineShape},
    {SYS_MAC_XELQA, SYS_MACINTOSH, nullptr, {"xelqa"}, SysMacXelqaParse, kLines,
     &kSysMacSlashPaths, SysReadLsTimestamp, 0, SysUnixReadLine, SysUnixLineShape},
    // Their shapes are tried first: no host's lines pass for theirs.
    {SYS_MLSD, SYS_MLSD, "MLSD", {"mlsd"}, SysMlsdParse, kLines,
     &kSysUnixPaths, SysReadMlsdTimestamp, 1, SysMlsdReadLine, SysMlsdLineShape},
    {SYS_EPLF, SYS_EPLF, "EPLF", {"eplf"}, SysEplfParse, kLines,
     &kSysUnixPaths, SysReadEplfTimestamp, 2, SysEplfReadLine, SysEplfLineShape},
};
// clang-format on
constexpr size_t kRowCount = sizeof kRows / sizeof kRows[0];
constexpr size_t kBaseRows = SYS_NETWARE - SYS_UNIX + 1;

// The base rows stand at their id's place, so most lookups are one index.
constexpr bool BaseRowsInIdOrder() {
    for (size_t i = 0; i < kBaseRows; ++i) {
        if (kRows[i].id != SYS_UNIX + static_cast<SysId>(i)) return false;
    }
    return true;
}
static_assert(BaseRowsInIdOrder(), "the base rows come first, in id order");

}  // namespace

const SysHostRow *SysHostRows() { return kRows; }

size_t SysHostCount() { return kRowCount; }

const SysHostRow *SysHostOf(SysId id) {
    if (id >= SYS_UNIX && id <= SYS_NETWARE) return &kRows[id - SYS_UNIX];
    for (size_t i = kBaseRows; i < kRowCount; ++i) {
        if (kRows[i].id == id) return &kRows[i];
    }
    return nullptr;
}

bool SysReadTimestamp(int32_t sysId, const char *date, size_t len, int64_t now, SysTimestamp *out) {
    const SysHostRow *row = SysHostOf(sysId);
    if (!date || !out || !row || !row->readDate) return false;
    return row->readDate(date, date + len, now, out);
}
