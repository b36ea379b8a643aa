// Identification for the C++ interface: the C interface's rules and the
// reading of a listing's own form, given texts that need not be
// zero-terminated.
#include "hosts/line_shapes.h"
#include "ident/shapes.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

namespace zrftpsn {
inline namespace v4 {

SysId identify_greeting(std::string_view greeting, SysId held) {
    return SysId(ZRSYSFromGreeting(static_cast<::SysId>(held), std::string(greeting).c_str()));
}

SysId identify_syst(std::string_view reply) { return SysId(ZRSYSFromSyst(std::string(reply).c_str())); }

SysId identify_dirstyle(std::string_view reply) { return SysId(ZRSYSFromNTDirstyle(std::string(reply).c_str())); }

SysId identify_path(std::string_view path) { return SysId(ZRSYSFromDirectory(std::string(path).c_str())); }

ListingForm identify_listing(std::string_view text) {
    SysListingForm form = SysIdentifyListingForm(text.data(), text.size());
    if (form.passed == 0) return {};
    return {SysId(form.id), static_cast<double>(form.passed) / form.lines};
}

SysId listing_system(SysId named, std::string_view text) {
    if (named == SysId::Auto || named == SysId::Other) {
        ListingForm form = identify_listing(text);
        return form.share > 0 ? form.system : SysId::Auto;
    }
    if (named == SysId::WindowsNt) {
        SysListingForm form = SysIdentifyListingForm(text.data(), text.size());
        if (form.id == SYS_NT_DOSSTYLE) return SysId::NtDosStyle;
    }
    return named;
}

}  // namespace v4
}  // namespace zrftpsn
