#include "listing.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "json.h"
#include "now.h"
#include "terminal.h"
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

// The entry's time in ISO 8601, or "" where the listing gives none.
std::string TimeText(const zrftpsn::EntryView &e) { return e.time ? zrftpsn::to_string(*e.time) : std::string(); }

// A text the line may not show, as JSON: null where it shows none.
std::string JsonOrNull(std::string_view text) { return text.empty() ? std::string("null") : JsonString(text); }

void PrintJson(const zrftpsn::EntryView &e) {
    std::cout << "{\"type\":\"" << zrftpsn::to_string(e.type) << "\",\"size\":";
    if (e.size) {
        std::cout << *e.size;
    } else {
        std::cout << "null";
    }
    std::cout << ",\"date\":" << JsonString(e.date) << ",\"time\":" << (e.time ? JsonString(TimeText(e)) : "null")
              << ",\"name\":" << JsonString(e.name) << ",\"target\":" << JsonString(e.target)
              << ",\"line\":" << JsonString(e.line);
    std::cout << ",\"permissions\":" << JsonOrNull(e.permissions)
              << ",\"mode\":" << (e.mode ? std::to_string(*e.mode) : std::string("null"))
              << ",\"owner\":" << JsonOrNull(e.owner) << ",\"group\":" << JsonOrNull(e.group)
              << ",\"unique\":" << JsonOrNull(e.unique) << ",\"rights\":" << JsonOrNull(e.rights);
    // A line read as Windows-1252 need not be in that code page: its bytes
    // as sent, for a script that has to name the entry to the server.
    if (!IsUtf8(e.line)) std::cout << ",\"raw\":\"" << Base64(e.line) << '"';
    std::cout << "}\n";
}

// The table's columns in their order.
enum Column { kType, kPermissions, kOwner, kGroup, kSize, kDate, kTime, kName, kTarget, kLine, kColumns };
using Cells = std::array<std::string, kColumns>;

const Cells kTitles = {"TYPE", "PERMISSIONS", "OWNER", "GROUP", "SIZE", "DATE", "TIME", "NAME", "TARGET", "LINE"};

// An entry's row as the table shows it, server text with its controls
// escaped and read as --json reads it.
Cells CellsOf(const zrftpsn::EntryView &e) {
    return {e.type == EntryType::Unknown ? "-" : zrftpsn::to_string(e.type),
            CellText(e.permissions),
            CellText(e.owner),
            CellText(e.group),
            e.size ? std::to_string(*e.size) : "-",
            CellText(e.date),
            TimeText(e),
            CellText(e.name),
            CellText(e.target),
            CellText(e.line)};
}

// The table is written in two passes over the listing, the first for the
// columns' widths, so that no row is kept: a listing of short lines would
// take several times its own store in copied cells.
void PrintTable(const zrftpsn::Listing &listing, const ListingOutput &how) {
    // The titles count too: a column whose cells are all shorter than its
    // title is as wide as the title.
    std::array<size_t, kColumns> width;
    std::array<bool, kColumns> filled{};
    for (size_t c = 0; c < kColumns; ++c) width[c] = kTitles[c].size();
    for (const zrftpsn::EntryView e : listing.views()) {
        const Cells cells = CellsOf(e);
        for (size_t c = 0; c < kColumns; ++c) {
            width[c] = std::max(width[c], cells[c].size());
            filled[c] = filled[c] || !cells[c].empty();
        }
    }
    // The time's and the target's columns only when some entry has one,
    // the raw line's and the long form's only when asked for.
    std::vector<Column> columns = {kType};
    if (how.longForm) columns.insert(columns.end(), {kPermissions, kOwner, kGroup});
    columns.insert(columns.end(), {kSize, kDate});
    if (filled[kTime]) columns.push_back(kTime);
    columns.push_back(kName);
    if (filled[kTarget]) columns.push_back(kTarget);
    if (how.lines) columns.push_back(kLine);

    std::string out;
    auto print = [&](const Cells &cells) {
        out.clear();
        size_t written = 0;  // the row up to the end of its last non-empty cell
        for (Column c : columns) {
            const std::string &cell = cells[c];
            const size_t pad = width[c] - cell.size();
            // Sizes are right-aligned, the other columns left-aligned.
            if (c == kSize) out.append(pad, ' ');
            out += cell;
            if (!cell.empty()) written = out.size();
            if (c != kSize) out.append(pad, ' ');
            out += "  ";
        }
        // Only the padding goes, so a name's own trailing spaces are kept.
        out.resize(written);
        out += '\n';
        std::cout << out;
    };
    print(kTitles);
    for (const zrftpsn::EntryView e : listing.views()) print(CellsOf(e));
}

}  // namespace

SysId AutoSystem(const std::string &greeting, const std::string *syst) {
    zrftpsn::SysId id = zrftpsn::identify_greeting(greeting);
    if (id == zrftpsn::SysId::Other && syst) id = zrftpsn::identify_syst(*syst);
    return static_cast<SysId>(id);
}

SysId ListingSystem(const zrftpsn::ServerReplies &server, const std::string &text) {
    const zrftpsn::SysId chosen = zrftpsn::choose_system(server, text);
    // Other is also a form of its own, whose lines it keeps.
    if (chosen == zrftpsn::SysId::Other && zrftpsn::identify_listing(text).share == 0) return SYS_AUTO;
    return static_cast<SysId>(chosen);
}

int NoListingForm(const std::string &text) {
    // Blank as the library reads lines: spaces, and what ends a line.
    if (text.find_first_not_of(std::string(" \t\r\n\v\f\0", 7)) == std::string::npos) return 0;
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

int PrintListing(SysId id, const std::string &dirPath, const std::string &text, const ListingOutput &how) {
    const auto system = zrftpsn::SysId(id);
    zrftpsn::ParseOptions options;
    options.now = how.now;
    options.zone = how.zone;
    zrftpsn::Listing listing =
        how.names ? zrftpsn::parse_names(system, {}, dirPath, options) : zrftpsn::parse(system, {}, dirPath, options);
    // Handed over in pieces, so that the bound holds while the store grows:
    // past it by at most the entries of one piece.
    const std::string_view whole(text);
    for (size_t at = 0; at < whole.size(); at += kListingPiece) {
        listing.add(whole.substr(at, kListingPiece));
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
        for (const zrftpsn::EntryView e : listing.views()) PrintJson(e);
        return 0;
    }
    PrintTable(listing, how);
    return 0;
}
