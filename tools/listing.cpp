#include "listing.h"

#include <array>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "entry_text.h"
#include "json.h"
#include "now.h"
#include "output.h"
#include "table.h"
#include "time_text.h"
#include "utf8.h"
#include "zrftpsn.hpp"

namespace {

using zrftpsn::EntryType;

// The most entries the tool holds. The store takes some 50 bytes an entry
// beside its texts, so a text of one-character names (the most entries for
// its bytes) would take 17 times its own size: 255 MiB of them 4.4 GB.
// Bounded, a listing holds at most about 250 MB, while 4 million entries
// are more than any directory a person lists.
constexpr size_t kMostListingEntries = size_t{4} << 20;
constexpr size_t kListingPiece = size_t{1} << 20;

std::runtime_error TooManyEntries() {
    return std::runtime_error("the listing has more than " + std::to_string(kMostListingEntries) +
                              " entries, more than this tool holds");
}

// The JSON text of an entry's strings, quotes not included: the listing's
// own text where it needs no escape, as nearly all do, else escaped in the
// field's room, which the next entry's reuses.
class JsonTexts {
public:
    enum Field { kDate, kName, kTarget, kLine, kPermissions, kOwner, kGroup, kUnique, kRights, kFields };

    // Begins an entry with its line, whose text it gives; sets utf8 false
    // where the line is read as Windows-1252. The line is tested once:
    // its other texts are mostly parts of it, and a part of a line that
    // needs no escape needs none either.
    std::string_view Line(std::string_view line, bool &utf8) {
        line_ = line;
        lineAsIs_ = IsPrintableAscii(line, kEscaped);
        return lineAsIs_ ? line : Escaped(kLine, line, utf8);
    }
    std::string_view Of(Field f, std::string_view text) {
        if ((lineAsIs_ && WithinLine(text)) || IsPrintableAscii(text, kEscaped)) return text;
        bool utf8 = true;
        return Escaped(f, text, utf8);
    }

private:
    static constexpr std::string_view kEscaped = "\"\\";

    std::string_view Escaped(Field f, std::string_view text, bool &utf8) {
        std::string &room = room_[f];
        room.clear();
        utf8 = AppendJsonString(room, text);
        return std::string_view(room).substr(1, room.size() - 2);
    }
    bool WithinLine(std::string_view text) const {
        const std::less<const char *> before;
        return !before(text.data(), line_.data()) && !before(line_.data() + line_.size(), text.data() + text.size());
    }

    std::array<std::string, kFields> room_;
    std::string_view line_;
    bool lineAsIs_ = false;
};

// The keys, quotes, commas and nulls of an entry's object: fewer bytes than
// this.
constexpr size_t kJsonFrame = 256;

char *Quoted(char *at, std::string_view body) {
    *at++ = '"';
    at = Put(at, body);
    *at++ = '"';
    return at;
}

// A text the line may not show, as JSON: null where it shows none (whose
// JSON body alone is empty).
char *QuotedOrNull(char *at, std::string_view body) { return body.empty() ? Put(at, "null") : Quoted(at, body); }

template <typename Number>
char *NumberOrNull(char *at, const std::optional<Number> &number) {
    return number ? PutNumber(at, *number) : Put(at, "null");
}

void WriteJson(OutputBuffer &output, const zrftpsn::EntryView &e, JsonTexts &texts) {
    using F = JsonTexts::Field;
    bool utf8 = true;
    const std::string_view line = texts.Line(e.line, utf8), date = texts.Of(F::kDate, e.date),
                           name = texts.Of(F::kName, e.name), target = texts.Of(F::kTarget, e.target),
                           permissions = texts.Of(F::kPermissions, e.permissions), owner = texts.Of(F::kOwner, e.owner),
                           group = texts.Of(F::kGroup, e.group), unique = texts.Of(F::kUnique, e.unique),
                           rights = texts.Of(F::kRights, e.rights);
    // A line read as Windows-1252 need not be in that code page: its bytes
    // as sent, for a script that has to name the entry to the server.
    const std::string raw = utf8 ? std::string() : Base64(e.line);
    const size_t room = kJsonFrame + 2 * kNumberRoom + (e.time ? TimeTextLength(*e.time) : 0) + date.size() +
                        name.size() + target.size() + line.size() + permissions.size() + owner.size() + group.size() +
                        unique.size() + rights.size() + raw.size();
    char *at = output.Room(room);
    at = Put(at, "{\"type\":\"");
    at = Put(at, TypeText(e.type));
    at = Put(at, "\",\"size\":");
    at = NumberOrNull(at, e.size);
    at = Put(at, ",\"date\":");
    at = Quoted(at, date);
    at = Put(at, ",\"time\":");
    // A time's text needs no escape.
    if (e.time) {
        *at++ = '"';
        at = PutTimeText(at, *e.time);
        *at++ = '"';
    } else {
        at = Put(at, "null");
    }
    at = Put(at, ",\"name\":");
    at = Quoted(at, name);
    at = Put(at, ",\"target\":");
    at = Quoted(at, target);
    at = Put(at, ",\"line\":");
    at = Quoted(at, line);
    at = Put(at, ",\"permissions\":");
    at = QuotedOrNull(at, permissions);
    at = Put(at, ",\"mode\":");
    at = NumberOrNull(at, e.mode);
    at = Put(at, ",\"owner\":");
    at = QuotedOrNull(at, owner);
    at = Put(at, ",\"group\":");
    at = QuotedOrNull(at, group);
    at = Put(at, ",\"unique\":");
    at = QuotedOrNull(at, unique);
    at = Put(at, ",\"rights\":");
    at = QuotedOrNull(at, rights);
    if (!utf8) {
        at = Put(at, ",\"raw\":");
        at = Quoted(at, raw);
    }
    at = Put(at, "}\n");
    output.Written(at);
}

}  // namespace

SysId AutoSystem(const std::string &greeting, const std::string *syst) {
    zrftpsn::SysId id = zrftpsn::identify_greeting(greeting);
    if (id == zrftpsn::SysId::Other && syst) id = zrftpsn::identify_syst(*syst);
    return static_cast<SysId>(id);
}

SysId ListingSystem(const zrftpsn::ServerReplies &server, std::string_view text) {
    const zrftpsn::SysId chosen = zrftpsn::choose_system(server, text);
    // Other is also a form of its own, whose lines it keeps.
    if (chosen == zrftpsn::SysId::Other && zrftpsn::identify_listing(text).share == 0) return SYS_AUTO;
    return static_cast<SysId>(chosen);
}

int NoListingForm(std::string_view text) {
    // Blank as the library reads lines: spaces, and what ends a line.
    if (text.find_first_not_of(std::string_view(" \t\r\n\v\f\0", 7)) == std::string_view::npos) return 0;
    std::cerr << "zrftpsn: no listing form was recognised in the text\n";
    return 1;
}

ListingOutput ListingOutputOf(const OptionValues &options) {
    ListingOutput how;
    if (const std::string *now = Value(options, "--now")) how.now = NowOrFail(*now);
    how.names = Value(options, "--names") != nullptr;
    how.lines = Value(options, "--lines") != nullptr;
    how.json = Value(options, "--json") != nullptr;
    how.verbose = Value(options, "--verbose") != nullptr;
    how.longForm = Value(options, "--long") != nullptr;
    if (const std::string *zone = Value(options, "--zone")) {
        how.zone = *zone;
        zrftpsn::ParseOptions check;
        check.zone = how.zone;
        try {
            zrftpsn::parse(zrftpsn::SysId::Unix, {}, {}, check);
        } catch (const std::invalid_argument &) {
            throw UsageError{"--zone takes an offset such as +0100 or a zone name such as Europe/Berlin"};
        }
    }
    return how;
}

int PrintListing(SysId id, const std::string &dirPath, std::string_view text, const ListingOutput &how) {
    const auto system = zrftpsn::SysId(id);
    zrftpsn::ParseOptions options;
    options.now = how.now;
    options.zone = how.zone;
    zrftpsn::Listing listing =
        how.names ? zrftpsn::parse_names(system, {}, dirPath, options) : zrftpsn::parse(system, {}, dirPath, options);
    // Handed over in pieces, so that the bound holds while the store grows:
    // past it by at most the entries of one piece.
    for (size_t at = 0; at < text.size(); at += kListingPiece) {
        listing.add(text.substr(at, kListingPiece));
        if (listing.size() > kMostListingEntries) throw TooManyEntries();
    }
    listing.finish();
    if (listing.size() > kMostListingEntries) throw TooManyEntries();
    if (how.verbose) std::cerr << "unread lines " << listing.unread_lines() << '\n';
    if (listing.empty() && listing.unread_lines() > 0) {
        std::cerr << "zrftpsn: " << zrftpsn::system_label(system) << " reads no entry from the listing's "
                  << listing.unread_lines() << " lines\n";
        return 1;
    }
    if (how.json) {
        OutputBuffer output;
        JsonTexts texts;
        for (const zrftpsn::EntryView e : listing.views()) WriteJson(output, e, texts);
        return 0;
    }
    PrintTable(listing, how);
    return 0;
}
