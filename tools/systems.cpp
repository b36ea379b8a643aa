#include "systems.h"

#include <cctype>
#include <cstdlib>

namespace {
struct Alias {
    const char *name;
    SysId id;
};
// clang-format off
const Alias kAliases[] = {
    {"sunos", SYS_UNIX_SUNOS},   {"dos", SYS_WINDOWS},        {"pctcp", SYS_WINDOWS_PCTCP},
    {"nt", SYS_WINDOWS_NT},      {"nt-dos", SYS_NT_DOSSTYLE}, {"tarvollen32", SYS_NT_TARVOLLEN32},
    {"tops20", SYS_TOPS20},      {"multinet", SYS_VMS_MULTINET}, {"os2", SYS_OS2},
    {"mvs", SYS_MVS_IBM},        {"interlink", SYS_MVS_INTERLINK}, {"mac", SYS_MACINTOSH},
    {"versaterm", SYS_MAC_VERSATERM}, {"xelqa", SYS_MAC_XELQA}, {"as400", SYS_AS400},
    {"vmcms", SYS_VM},           {"mlsd", SYS_MLSD},          {"eplf", SYS_EPLF},
};
// clang-format on

// The listing forms that name no host system, and so have no catalogue
// name to show.
bool IsListingForm(SysId id) { return id == SYS_MLSD || id == SYS_EPLF; }

// The base system of a variant id, or 0 for an id that is not a variant.
SysId BaseOf(SysId id) {
    switch (id) {
        case SYS_UNIX_SUNOS: return SYS_UNIX;
        case SYS_WINDOWS_PCTCP: return SYS_WINDOWS;
        case SYS_NT_DOSSTYLE:
        case SYS_NT_TARVOLLEN32: return SYS_WINDOWS_NT;
        case SYS_VMS_MULTINET:
        case 401:
        case 402: return SYS_VMS;
        case SYS_MAC_VERSATERM:
        case SYS_MAC_XELQA: return SYS_MACINTOSH;
        default: return 0;
    }
}

std::string Lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

SysId ParseSystem(const std::string &text) {
    if (text.empty()) return 0;
    if (Lower(text) == "auto") return SYS_AUTO;
    if (text.find_first_not_of("0123456789") == std::string::npos) {
        if (text.size() > 6) return 0;
        SysId id = static_cast<SysId>(std::atol(text.c_str()));
        if ((id >= SYS_UNIX && id <= SYS_NETWARE) || BaseOf(id) || IsListingForm(id)) return id;
        return 0;
    }
    for (const Alias &a : kAliases) {
        if (Lower(text) == a.name) return a.id;
    }
    SysId id = ZRSYSGetSystemID(text.c_str());
    return id == SYS_AUTO ? 0 : id;
}

std::string SystemLabel(SysId id) {
    if (IsListingForm(id)) return id == SYS_MLSD ? "MLSD" : "EPLF";
    SysId base = BaseOf(id);
    char name[32];
    if (!ZRSYSGetSystemText(base ? base : id, name, sizeof name)) return "";
    return base ? std::string(name) + " (variant)" : std::string(name);
}

std::string SystemAliases() {
    std::string out;
    for (const Alias &a : kAliases) {
        if (!out.empty()) out += ", ";
        out += a.name;
    }
    return out;
}
