// The ids as the tool names and labels them, read from the host table: its
// rows' bases, labels and aliases.
#include <string>

#include "frame/host_table.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace zrftpsn {
inline namespace v4 {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

const SysHostRow *RowOf(SysId id) { return SysHostOf(static_cast<::SysId>(id)); }

// Six digits hold every id, and no longer number can overflow the reading.
constexpr size_t kLongestNumber = 6;

std::optional<SysId> FromNumber(std::string_view digits) {
    if (digits.size() > kLongestNumber) return std::nullopt;
    ::SysId id = 0;
    for (char c : digits) id = id * 10 + (c - '0');
    if (!SysHostOf(id)) return std::nullopt;
    return SysId(id);
}

}  // namespace

SysId base_of(SysId id) {
    const SysHostRow *row = RowOf(id);
    return row ? SysId(row->base) : id;
}

std::string system_label(SysId id) {
    const SysHostRow *row = RowOf(id);
    if (!row) return "";
    if (row->label) return row->label;
    std::string name = system_name(SysId(row->base));
    return row->base == row->id ? name : name + " (variant)";
}

std::optional<SysId> system_from_name(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::string lower = Lower(name);
    if (lower == "auto") return SysId::Auto;
    if (name.find_first_not_of("0123456789") == std::string_view::npos) return FromNumber(name);
    const SysHostRow *rows = SysHostRows();
    for (size_t i = 0; i < SysHostCount(); ++i) {
        for (const char *alias : rows[i].aliases) {
            if (alias && lower == alias) return SysId(rows[i].id);
        }
    }
    std::optional<SysId> id = system_id(name);
    if (id == SysId::Auto) return std::nullopt;  // its name is taken above, as "auto"
    return id;
}

std::vector<std::string> system_aliases() {
    std::vector<std::string> out;
    const SysHostRow *rows = SysHostRows();
    for (size_t i = 0; i < SysHostCount(); ++i) {
        for (const char *alias : rows[i].aliases) {
            if (alias) out.emplace_back(alias);
        }
    }
    return out;
}

}  // namespace v4
}  // namespace zrftpsn
