// Host-system identification from the greeting, the SYST reply, the
// Windows NT directory-style reply and the form of a directory path.
#include <string.h>

#include "frame/platform.h"
#include "store/text.h"
#include "zrftpsn.h"

namespace zrsys {

namespace {
constexpr int kNoMarker = -1;

bool Holds(const char *text, const char *marker) {
    return SysStrFind(text, marker, static_cast<int>(strlen(marker))) != 0;
}

// A greeting probe: the first marker of its row found anywhere in the
// greeting (case counts) gives that marker's id.
struct Marker {
    const char *text;
    SysId id;
};

template <size_t N>
int Probe(const char *greeting, const Marker (&markers)[N]) {
    for (const Marker &m : markers) {
        if (Holds(greeting, m.text)) return m.id;
    }
    return kNoMarker;
}

int SysProbeNetWare(const char *g) { return Probe(g, {{"NetWare", SYS_NETWARE}}); }
int SysProbeSunOS(const char *g) { return Probe(g, {{"SunOS", SYS_UNIX_SUNOS}}); }
int SysProbePcTcp(const char *g) { return Probe(g, {{"PC/TCP", SYS_WINDOWS_PCTCP}, {"(KOBU ", SYS_WINDOWS}}); }
int SysProbeWindowsNt(const char *g) {
    return Probe(g, {{"Tarvollen32", SYS_NT_TARVOLLEN32}, {"Windows NT", SYS_WINDOWS_NT}});
}
int SysProbeOs2(const char *g) { return Probe(g, {{"OS/2", SYS_OS2}}); }
int SysProbeTandem(const char *g) { return Probe(g, {{"TANDEM", SYS_TANDEM}}); }
int SysProbeMac(const char *g) { return Probe(g, {{"VersaTerm", SYS_MAC_VERSATERM}, {"Xelqa's Mac", SYS_MAC_XELQA}}); }
int SysProbeMultiNet(const char *g) { return Probe(g, {{"MultiNet", SYS_VMS_MULTINET}}); }
int SysProbeIbmMvs(const char *g) { return Probe(g, {{"IBM MVS", SYS_MVS_IBM}}); }

// The probes for SYS_AUTO, in the order that decides between markers that
// occur together (NetWare before SunOS, Windows NT before OS/2).
int SysAutoFromGreeting(const char *greeting) {
    if (greeting[0] == '\0') return SYS_OTHER;
    int (*const probes[])(const char *) = {
        SysProbeNetWare, SysProbeSunOS, SysProbePcTcp,    SysProbeWindowsNt, SysProbeOs2,
        SysProbeTandem,  SysProbeMac,   SysProbeMultiNet, SysProbeIbmMvs,
    };
    for (auto probe : probes) {
        int id = probe(greeting);
        if (id != kNoMarker) return id;
    }
    return kNoMarker;
}

bool SysIsDosPathStart(const char *path) {
    if (path[0] == '\0') return false;
    if (path[1] == ':') return SysPlatformIsLetter(static_cast<unsigned char>(path[0]));
    return path[0] == '\\' || path[0] == '/';
}
}  // namespace
}  // namespace zrsys

using namespace zrsys;

extern "C" {

int ZRSYSCALL ZRSYSFromGreeting(SysId id, const char *greeting) {
    if (!greeting) greeting = "";
    int found;
    switch (id) {
        case SYS_AUTO: found = SysAutoFromGreeting(greeting); break;
        case SYS_WINDOWS: found = SysProbePcTcp(greeting); break;
        case SYS_MACINTOSH: found = SysProbeMac(greeting); break;
        case SYS_WINDOWS_NT: found = SysProbeWindowsNt(greeting); break;
        case SYS_NETWARE: found = SysProbeNetWare(greeting); break;
        default: return id;
    }
    if (found == kNoMarker) return id == SYS_AUTO ? SYS_OTHER : id;
    return found;
}

int ZRSYSCALL ZRSYSFromSyst(const char *reply) {
    if (!reply || strlen(reply) < 4) return SYS_OTHER;
    // The system name follows the reply code and its separator.
    const char *name = reply + 4;
    static const struct {
        const char *prefix;
        SysId id;
    } kPrefixes[] = {
        {"UNIX", SYS_UNIX},   {"NETWARE", SYS_NETWARE}, {"DOS", SYS_WINDOWS},     {"VMS", SYS_VMS},
        {"MVS", SYS_MVS_IBM}, {"VM", SYS_VM},           {"MACOS", SYS_MAC_XELQA},
    };
    for (const auto &p : kPrefixes) {
        if (SysStrNICmp(name, p.prefix, static_cast<int>(strlen(p.prefix))) == 0) return p.id;
    }
    if (Holds(name, "OS/400") || Holds(name, "AS/400")) return SYS_AS400;
    return SYS_OTHER;
}

int ZRSYSCALL ZRSYSFromNTDirstyle(const char *reply) {
    if (!reply) reply = "";
    return Holds(reply, "off") ? SYS_UNIX : SYS_NT_DOSSTYLE;
}

int ZRSYSCALL ZRSYSFromDirectory(const char *path) {
    if (!path) path = "";
    if (path[0] == '/') return SYS_UNIX;
    if (SysIsDosPathStart(path)) return SYS_WINDOWS;
    if (Holds(path, ":[")) return SYS_VMS;
    return SYS_OTHER;
}

}  // extern "C"
