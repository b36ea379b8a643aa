// Identification for the C++ interface: the C interface's rules and the
// reading of a listing's own form, given texts that need not be
// zero-terminated.
#include "ident/shapes.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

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
    const bool host = named != SysId::Auto && named != SysId::Other;
    if (host && SysParserReads(static_cast<::SysId>(named), text.data(), text.size())) return named;
    ListingForm form = identify_listing(text);
    return form.share > 0 ? form.system : SysId::Auto;
}

SysId choose_system(const ServerReplies &server, std::string_view listing) {
    SysId named = identify_greeting(server.greeting);
    if (named == SysId::Other) named = identify_syst(server.syst);
    if (named == SysId::Other) {
        // Servers of every kind show slash paths: only the forms that
        // belong to one system tell.
        const SysId by_path = identify_path(server.pwd);
        if (by_path == SysId::Vms || by_path == SysId::Windows) named = by_path;
    }
    const SysId chosen = listing_system(named, listing);
    return chosen == SysId::Auto ? SysId::Other : chosen;
}

}  // namespace v4
}  // namespace zrftpsn
