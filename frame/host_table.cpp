// The rows of the host table and the order identification tries the
// forms in. A new host is one row here, its file in hosts/ (and a date
// reader in dates/ when its dates take a form of their own), and its id in
// the public headers.
#include "frame/host_table.h"

#include "hosts/hosts.h"

namespace zrsys {

namespace {

// SYS_AUTO reads nothing: the client is to resolve it first.
constexpr SysHostOps kNothing = {};

// id, base, label, aliases, operations
// clang-format off
constexpr SysHostRow kRows[] = {
    {SYS_UNIX, SYS_UNIX, nullptr, {}, &kSysUnixHost},
    {SYS_WINDOWS, SYS_WINDOWS, nullptr, {"dos"}, &kSysWindowsHost},
    {SYS_VM, SYS_VM, nullptr, {"vmcms"}, &kSysVmHost},
    {SYS_BULL, SYS_BULL, nullptr, {}, &kSysBullHost},
    {SYS_MACINTOSH, SYS_MACINTOSH, nullptr, {"mac"}, &kSysMacHost},
    {SYS_TOPS20, SYS_TOPS20, nullptr, {"tops20"}, &kSysTops20Host},
    {SYS_VMS, SYS_VMS, nullptr, {}, &kSysVmsHost},
    {SYS_OS2, SYS_OS2, nullptr, {"os2"}, &kSysOs2Host},
    {SYS_MVS_IBM, SYS_MVS_IBM, nullptr, {"mvs"}, &kSysMvsHost},
    {SYS_MVS_INTERLINK, SYS_MVS_INTERLINK, nullptr, {"interlink"}, &kSysMvsInterlinkHost},
    {SYS_OTHER, SYS_OTHER, nullptr, {}, &kSysOtherHost},
    {SYS_AUTO, SYS_AUTO, nullptr, {}, &kNothing},
    {SYS_WINDOWS_NT, SYS_WINDOWS_NT, nullptr, {"nt"}, &kSysNtHost},
    {SYS_TANDEM, SYS_TANDEM, nullptr, {}, &kSysTandemHost},
    {SYS_AS400, SYS_AS400, nullptr, {"as400"}, &kSysAs400Host},
    {SYS_OS9, SYS_OS9, nullptr, {}, &kSysOs9Host},
    {SYS_NETWARE, SYS_NETWARE, nullptr, {}, &kSysNetWareHost},
    {SYS_UNIX_SUNOS, SYS_UNIX, nullptr, {"sunos"}, &kSysUnixHost},
    {SYS_WINDOWS_PCTCP, SYS_WINDOWS, nullptr, {"pctcp"}, &kSysPcTcpHost},
    {SYS_NT_DOSSTYLE, SYS_WINDOWS_NT, nullptr, {"nt-dos"}, &kSysNtDosHost},
    {SYS_NT_TARVOLLEN32, SYS_WINDOWS_NT, nullptr, {"tarvollen32"}, &kSysNtDosHost},
    {SYS_VMS_MULTINET, SYS_VMS, nullptr, {"multinet"}, &kSysVmsHost},
    {SYS_VMS_401, SYS_VMS, nullptr, {}, &kSysVmsHost},
    {SYS_VMS_402, SYS_VMS, nullptr, {}, &kSysVmsHost},
    {SYS_MAC_VERSATERM, SYS_MACINTOSH, nullptr, {"versaterm"}, &kSysVersaTermHost},
    {SYS_MAC_XELQA, SYS_MACINTOSH, nullptr, {"xelqa"}, &kSysXelqaHost},
    {SYS_MLSD, SYS_MLSD, "MLSD", {"mlsd"}, &kSysMlsdHost},
    {SYS_EPLF, SYS_EPLF, "EPLF", {"eplf"}, &kSysEplfHost},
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

// Identification tries the shape tests in this order, which breaks the last
// ties (ident/shapes.cpp). MLSD and EPLF first: no host's lines pass for
// theirs; Windows NT's Unix columns before Unix; Other last. A variant that
// lists like its base is not tried.
constexpr SysId kIdentOrder[] = {
    SYS_MLSD,      SYS_EPLF,          SYS_WINDOWS_NT, SYS_UNIX,          SYS_BULL, SYS_NETWARE, SYS_NT_DOSSTYLE,
    SYS_WINDOWS,   SYS_WINDOWS_PCTCP, SYS_OS2,        SYS_OS9,           SYS_VMS,  SYS_TOPS20,  SYS_TANDEM,
    SYS_MACINTOSH, SYS_MAC_VERSATERM, SYS_MVS_IBM,    SYS_MVS_INTERLINK, SYS_VM,   SYS_AS400,   SYS_OTHER,
};

}  // namespace

const SysHostRow *SysHostRows() { return kRows; }

size_t SysHostCount() { return kRowCount; }

const SysId *SysIdentOrder(size_t *count) {
    *count = sizeof kIdentOrder / sizeof kIdentOrder[0];
    return kIdentOrder;
}

const SysHostRow *SysHostOf(SysId id) {
    if (id >= SYS_UNIX && id <= SYS_NETWARE) return &kRows[id - SYS_UNIX];
    for (size_t i = kBaseRows; i < kRowCount; ++i) {
        if (kRows[i].id == id) return &kRows[i];
    }
    return nullptr;
}

bool SysReadTimestamp(int32_t sysId, const char *date, size_t len, int64_t now, SysTimestamp *out) {
    const SysHostRow *row = SysHostOf(sysId);
    if (!date || !out || !row || !row->ops->readDate) return false;
    return row->ops->readDate(date, date + len, now, out);
}

}  // namespace zrsys
