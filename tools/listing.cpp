#include "listing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "json.h"
#include "now.h"
#include "output.h"
#include "terminal.h"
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

// The type's name as --json gives it: the library's own words, made once.
std::string_view TypeText(EntryType type) {
    static const std::string kDir = zrftpsn::to_string(EntryType::Dir), kFile = zrftpsn::to_string(EntryType::File),
                             kLink = zrftpsn::to_string(EntryType::Link), kDisk = zrftpsn::to_string(EntryType::Disk),
                             kUnknown = zrftpsn::to_string(EntryType::Unknown);
    switch (type) {
        case EntryType::Dir: return kDir;
        case EntryType::File: return kFile;
        case EntryType::Link: return kLink;
        case EntryType::Disk: return kDisk;
        default: return kUnknown;
    }
}

void AppendNumber(std::string &out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}

// A number the line may not show, as JSON: null where it shows none.
template <typename Number>
void AppendNumberOrNull(std::string &out, const std::optional<Number> &number) {
    if (number) {
        AppendNumber(out, *number);
    } else {
        out += "null";
    }
}

// A text the line may not show, as JSON: null where it shows none.
void AppendJsonOrNull(std::string &out, std::string_view text) {
    if (text.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, text);
    }
}

void AppendJson(std::string &out, const zrftpsn::EntryView &e) {
    out += "{\"type\":\"";
    out += TypeText(e.type);
    out += "\",\"size\":";
    AppendNumberOrNull(out, e.size);
    out += ",\"date\":";
    AppendJsonString(out, e.date);
    out += ",\"time\":";
    if (e.time) {
        // A time's text needs no escape.
        out += '"';
        AppendTimeText(out, *e.time);
        out += '"';
    } else {
        out += "null";
    }
    out += ",\"name\":";
    AppendJsonString(out, e.name);
    out += ",\"target\":";
    AppendJsonString(out, e.target);
    out += ",\"line\":";
    const bool utf8 = AppendJsonString(out, e.line);
    out += ",\"permissions\":";
    AppendJsonOrNull(out, e.permissions);
    out += ",\"mode\":";
    AppendNumberOrNull(out, e.mode);
    out += ",\"owner\":";
    AppendJsonOrNull(out, e.owner);
    out += ",\"group\":";
    AppendJsonOrNull(out, e.group);
    out += ",\"unique\":";
    AppendJsonOrNull(out, e.unique);
    out += ",\"rights\":";
    AppendJsonOrNull(out, e.rights);
    // A line read as Windows-1252 need not be in that code page: its bytes
    // as sent, for a script that has to name the entry to the server.
    if (!utf8) {
        out += ",\"raw\":\"";
        out += Base64(e.line);
        out += '"';
    }
    out += "}\n";
}

// The table's columns in their order.
enum Column { kType, kPermissions, kOwner, kGroup, kSize, kDate, kTime, kName, kTarget, kLine, kColumns };

const std::array<std::string_view, kColumns> kTitles = {"TYPE", "PERMISSIONS", "OWNER", "GROUP",  "SIZE",
                                                        "DATE", "TIME",        "NAME",  "TARGET", "LINE"};

// An entry's row as the table shows it, server text with its controls
// escaped and read as --json reads it; the cells of columns not asked for
// stay empty. A cell is the listing's own text where that needs no escape,
// as nearly all do, else made in the row's room for it, which the next
// entry's row reuses: a row allocates nothing once the rooms have grown.
class Row {
public:
    explicit Row(const ListingOutput &how) : longForm_(how.longForm), lines_(how.lines) {}

    void Fill(const zrftpsn::EntryView &e) {
        cells_[kType] = e.type == EntryType::Unknown ? std::string_view("-") : TypeText(e.type);
        if (longForm_) {
            Text(kPermissions, e.permissions);
            Text(kOwner, e.owner);
            Text(kGroup, e.group);
        }
        if (e.size) {
            room_[kSize].clear();
            AppendNumber(room_[kSize], *e.size);
            cells_[kSize] = room_[kSize];
        } else {
            cells_[kSize] = "-";
        }
        Text(kDate, e.date);
        room_[kTime].clear();
        if (e.time) AppendTimeText(room_[kTime], *e.time);
        cells_[kTime] = room_[kTime];
        Text(kName, e.name);
        Text(kTarget, e.target);
        if (lines_) Text(kLine, e.line);
    }
    std::string_view operator[](Column c) const { return cells_[c]; }

private:
    void Text(Column c, std::string_view text) {
        if (IsPrintableAscii(text)) {
            cells_[c] = text;
            return;
        }
        room_[c].clear();
        AppendCellText(room_[c], text);
        cells_[c] = room_[c];
    }

    const bool longForm_, lines_;
    std::array<std::string_view, kColumns> cells_;
    std::array<std::string, kColumns> room_;
};

// The table is written in two passes over the listing, the first for the
// columns' widths, so that no row is kept: a listing of short lines would
// take several times its own store in copied cells.
void PrintTable(const zrftpsn::Listing &listing, const ListingOutput &how) {
    // The titles count too: a column whose cells are all shorter than its
    // title is as wide as the title.
    std::array<size_t, kColumns> width;
    std::array<bool, kColumns> filled{};
    for (size_t c = 0; c < kColumns; ++c) width[c] = kTitles[c].size();
    Row row(how);
    for (const zrftpsn::EntryView e : listing.views()) {
        row.Fill(e);
        for (size_t c = 0; c < kColumns; ++c) {
            const std::string_view cell = row[Column(c)];
            width[c] = std::max(width[c], cell.size());
            filled[c] = filled[c] || !cell.empty();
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

    OutputBuffer output;
    std::string &out = output.text();
    auto print = [&](auto cellOf) {
        size_t written = out.size();  // the row up to the end of its last non-empty cell
        for (Column c : columns) {
            const std::string_view cell = cellOf(c);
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
        output.Written();
    };
    print([](Column c) { return kTitles[c]; });
    for (const zrftpsn::EntryView e : listing.views()) {
        row.Fill(e);
        print([&](Column c) { return row[c]; });
    }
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
        OutputBuffer output;
        for (const zrftpsn::EntryView e : listing.views()) {
            AppendJson(output.text(), e);
            output.Written();
        }
        return 0;
    }
    PrintTable(listing, how);
    return 0;
}
