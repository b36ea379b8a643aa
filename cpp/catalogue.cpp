// The catalogue for the C++ interface: the systems' display names and the
// version text from the library's string table.
#include "frame/platform.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace zrftpsn {
inline namespace v4 {
namespace {

constexpr int kVersionText = 100;

// The string-table text of id (names need at most 16 bytes, the version 5).
std::string Text(int id) {
    char text[32];
    int n = ZRSYSGetSystemText(id, text, sizeof text);
    return std::string(text, static_cast<size_t>(n));
}

bool IsBase(SysId id) { return id >= SysId::Unix && id <= SysId::NetWare; }

}  // namespace

std::vector<System> systems() {
    std::vector<System> out;
    for (int id = SYS_UNIX; id <= SYS_NETWARE; ++id) out.push_back({SysId(id), Text(id)});
    return out;
}

std::string system_name(SysId id) {
    // The table's other ids (the version's) are no systems.
    return IsBase(id) ? Text(static_cast<int>(id)) : std::string();
}

std::optional<SysId> system_id(std::string_view name) {
    const std::string wanted(name);
    SysId id = SysId(ZRSYSGetSystemID(wanted.c_str()));
    // The C function answers Auto both for "no such name" and for Auto's own
    // name.
    if (id == SysId::Auto && !SysPlatformEqualNoCase(system_name(SysId::Auto).c_str(), wanted.c_str())) {
        return std::nullopt;
    }
    return id;
}

std::string version() { return Text(kVersionText); }

}  // namespace v4
}  // namespace zrftpsn
