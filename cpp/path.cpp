// Path rules for the C++ interface: the C interface's operations, each
// given an output buffer of the room its header promises is enough.
#include "zrftpsn.h"
#include "zrftpsn.hpp"

namespace zrftpsn {
inline namespace v4 {
namespace {

::SysId C(SysId id) { return static_cast<::SysId>(id); }

// The output written into a buffer of room bytes by op, read up to its NUL.
template <typename Op>
std::string Output(size_t room, Op op) {
    std::string out(room, '\0');
    op(out.data());
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

}  // namespace

std::string cat_tail(SysId id, std::string_view path, std::string_view name) {
    const std::string dir(path), tail(name);
    // The path is rewritten in place, so it starts the buffer.
    return Output(dir.size() + tail.size() + 2, [&](char *out) {
        dir.copy(out, dir.size());
        ZRSYSCatTail(C(id), out, tail.c_str());
    });
}

std::string cut_tail(SysId id, std::string_view path) {
    std::string in(path);
    return Output(in.size() + 1, [&](char *out) { ZRSYSCutTail(C(id), in.c_str(), out); });
}

std::string clip_name(SysId id, std::string_view path) {
    std::string in(path);
    return Output(in.size() + 6, [&](char *out) { ZRSYSDirClipName(C(id), in.c_str(), out); });
}

std::string dir_name(SysId id, std::string_view path) {
    std::string in(path);
    return Output(in.size() + 1, [&](char *out) { ZRSYSDirName(C(id), in.c_str(), out); });
}

bool is_case(SysId id) { return ZRSYSIsCase(C(id)) != 0; }

bool is_dir_up(SysId id, std::string_view name) { return ZRSYSIsDirUp(C(id), std::string(name).c_str()) != 0; }

bool is_root(SysId id, std::string_view path) { return ZRSYSIsRoot(C(id), std::string(path).c_str()) != 0; }

bool is_wild(SysId id, std::string_view name) { return ZRSYSIsWild(C(id), std::string(name).c_str()) != 0; }

}  // namespace v4
}  // namespace zrftpsn
