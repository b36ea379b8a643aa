#include "listing.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "json.h"
#include "now.h"
#include "zrftpsn.hpp"

namespace {

using zrftpsn::EntryType;

const char *TypeName(EntryType type) {
    switch (type) {
        case EntryType::Dir: return "dir";
        case EntryType::File: return "file";
        case EntryType::Link: return "link";
        case EntryType::Disk: return "disk";
        default: return "unknown";
    }
}

// The entry's time in ISO 8601, or "" where the listing gives none.
std::string TimeText(const zrftpsn::Entry &e) { return e.time ? zrftpsn::to_string(*e.time) : std::string(); }

void PrintJson(const zrftpsn::Entry &e) {
    std::cout << "{\"type\":\"" << TypeName(e.type) << "\",\"size\":";
    if (e.size) {
        std::cout << *e.size;
    } else {
        std::cout << "null";
    }
    std::cout << ",\"date\":" << JsonString(e.date) << ",\"time\":" << (e.time ? JsonString(TimeText(e)) : "null")
              << ",\"name\":" << JsonString(e.name) << ",\"target\":" << JsonString(e.target)
              << ",\"line\":" << JsonString(e.line) << "}\n";
}

struct Row {
    std::string type, size, date, time, name, target, line;
};

// True when some row has a text in the column.
bool Filled(const std::vector<Row> &rows, std::string Row::*column) {
    return std::any_of(rows.begin(), rows.end(), [column](const Row &r) { return !(r.*column).empty(); });
}

// The columns in their order: the time's and the target's only when some
// entry has one, the raw line's only when asked for.
void PrintRows(const std::vector<Row> &rows, bool lines) {
    std::vector<std::string Row::*> columns = {&Row::type, &Row::size, &Row::date};
    if (Filled(rows, &Row::time)) columns.push_back(&Row::time);
    columns.push_back(&Row::name);
    if (Filled(rows, &Row::target)) columns.push_back(&Row::target);
    if (lines) columns.push_back(&Row::line);
    std::vector<size_t> width(columns.size(), 4);
    for (const Row &r : rows) {
        for (size_t c = 0; c < columns.size(); ++c) width[c] = std::max(width[c], (r.*columns[c]).size());
    }
    auto print = [&](const Row &r) {
        std::string out;
        size_t written = 0;  // the row up to the end of its last non-empty cell
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string &cell = r.*columns[c];
            const size_t pad = width[c] - cell.size();
            // Sizes are right-aligned, the other columns left-aligned.
            if (columns[c] == &Row::size) out.append(pad, ' ');
            out += cell;
            if (!cell.empty()) written = out.size();
            if (columns[c] != &Row::size) out.append(pad, ' ');
            out += "  ";
        }
        // Only the padding goes, so a name's own trailing spaces are kept.
        out.resize(written);
        std::cout << out << '\n';
    };
    print({"TYPE", "SIZE", "DATE", "TIME", "NAME", "TARGET", "LINE"});
    for (const Row &r : rows) print(r);
}

}  // namespace

SysId AutoSystem(const std::string &greeting, const std::string *syst) {
    zrftpsn::SysId id = zrftpsn::identify_greeting(greeting);
    if (id == zrftpsn::SysId::Other && syst) id = zrftpsn::identify_syst(*syst);
    return static_cast<SysId>(id);
}

SysId ListingSystem(SysId fromServer, const std::string &text) {
    return fromServer == SYS_OTHER ? static_cast<SysId>(zrftpsn::identify_listing(text)) : fromServer;
}

ListingOutput ListingOutputOf(const OptionValues &options) {
    ListingOutput how;
    if (const std::string *now = Value(options, "--now")) how.now = NowOrFail(*now);
    how.names = Value(options, "--names") != nullptr;
    how.lines = Value(options, "--lines") != nullptr;
    how.json = Value(options, "--json") != nullptr;
    return how;
}

void PrintListing(SysId id, const std::string &dirPath, const std::string &text, const ListingOutput &how) {
    const auto system = zrftpsn::SysId(id);
    zrftpsn::ParseOptions options;
    options.now = how.now;
    zrftpsn::Listing listing = how.names ? zrftpsn::parse_names(system, text, dirPath, options)
                                         : zrftpsn::parse(system, text, dirPath, options);
    if (how.json) {
        for (const zrftpsn::Entry &e : listing) PrintJson(e);
        return;
    }
    std::vector<Row> rows;
    for (const zrftpsn::Entry &e : listing) {
        // A name list gives no sizes; the table has always shown its
        // entries with size 0.
        std::string size = e.size ? std::to_string(*e.size) : how.names ? "0" : "-";
        const char *type = e.type == EntryType::Unknown ? "-" : TypeName(e.type);
        rows.push_back({type, size, e.date, TimeText(e), e.name, e.target, e.line});
    }
    PrintRows(rows, how.lines);
}
