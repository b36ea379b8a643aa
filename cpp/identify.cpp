// Identification for the C++ interface: the C interface's rules and the
// reading of a listing's own form, given texts that need not be
// zero-terminated.
#include "ident/listing.h"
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

SysId identify_listing(std::string_view text) { return SysId(SysIdentifyListing(text.data(), text.size())); }

}  // namespace v4
}  // namespace zrftpsn
