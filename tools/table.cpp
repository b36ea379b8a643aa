#include "table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "entry_text.h"
#include "output.h"
#include "terminal.h"
#include "time_text.h"
#include "utf8.h"

namespace {

using zrftpsn::EntryType;

// The table's columns in their order.
enum Column { kType, kPermissions, kOwner, kGroup, kSize, kDate, kTime, kName, kTarget, kLine, kColumns };

const std::array<std::string_view, kColumns> kTitles = {"TYPE", "PERMISSIONS", "OWNER", "GROUP",  "SIZE",
                                                        "DATE", "TIME",        "NAME",  "TARGET", "LINE"};

std::string_view TypeCell(EntryType type) {
    return type == EntryType::Unknown ? std::string_view("-") : TypeText(type);
}

// The cells of server text, controls escaped and read as --json reads it:
// the listing's own text where that needs no escape, as nearly all do,
// else made in the column's room, which the next entry's cell reuses, so
// that a cell allocates nothing once the rooms have grown.
class TextCells {
public:
    std::string_view Of(Column c, std::string_view text) {
        if (IsPrintableAscii(text)) return text;
        room_[c].clear();
        AppendCellText(room_[c], text);
        return room_[c];
    }

private:
    std::array<std::string, kColumns> room_;
};

// The columns' widths and which of them some entry fills, from a walk that
// measures each cell and formats none: a title counts too, so a column
// whose cells are all shorter than its title is as wide as the title.
struct Layout {
    std::array<std::size_t, kColumns> width{};
    bool anyTime = false, anyTarget = false;
};

Layout Measure(const zrftpsn::Listing &listing, const ListingOutput &how, TextCells &cells) {
    Layout layout;
    for (std::size_t c = 0; c < kColumns; ++c) layout.width[c] = kTitles[c].size();
    const auto widen = [&](Column c, std::size_t length) { layout.width[c] = std::max(layout.width[c], length); };
    for (const zrftpsn::EntryView e : listing.views()) {
        widen(kType, TypeCell(e.type).size());
        if (how.longForm) {
            widen(kPermissions, cells.Of(kPermissions, e.permissions).size());
            widen(kOwner, cells.Of(kOwner, e.owner).size());
            widen(kGroup, cells.Of(kGroup, e.group).size());
        }
        widen(kSize, e.size ? DigitCount(*e.size) : 1);
        widen(kDate, cells.Of(kDate, e.date).size());
        if (e.time) {
            layout.anyTime = true;
            widen(kTime, TimeTextLength(*e.time));
        }
        widen(kName, cells.Of(kName, e.name).size());
        if (!e.target.empty()) {
            layout.anyTarget = true;
            widen(kTarget, cells.Of(kTarget, e.target).size());
        }
        if (how.lines) widen(kLine, cells.Of(kLine, e.line).size());
    }
    return layout;
}

// The time's and the target's columns only when some entry has one, the
// raw line's and the long form's only when asked for.
std::vector<Column> ShownColumns(const Layout &layout, const ListingOutput &how) {
    std::vector<Column> columns = {kType};
    if (how.longForm) columns.insert(columns.end(), {kPermissions, kOwner, kGroup});
    columns.insert(columns.end(), {kSize, kDate});
    if (layout.anyTime) columns.push_back(kTime);
    columns.push_back(kName);
    if (layout.anyTarget) columns.push_back(kTarget);
    if (how.lines) columns.push_back(kLine);
    return columns;
}

// Writes one row of cells, each padded to its column's width and two
// spaces apart, into room for the widest row.
class RowWriter {
public:
    RowWriter(const Layout &layout, const ListingOutput &how)
        : width_(layout.width), columns_(ShownColumns(layout, how)) {
        for (const Column c : columns_) room_ += width_[c] + 2;
    }

    template <typename CellOf>
    void Write(OutputBuffer &output, CellOf cellOf) const {
        char *at = output.Room(room_);
        char *written = at;  // the row up to the end of its last non-empty cell
        for (const Column c : columns_) {
            const std::string_view cell = cellOf(c);
            const std::size_t pad = width_[c] - cell.size();
            // Sizes are right-aligned, the other columns left-aligned.
            if (c == kSize) at = Spaces(at, pad);
            at = Put(at, cell);
            if (!cell.empty()) written = at;
            at = Spaces(at, (c == kSize ? 0 : pad) + 2);
        }
        // Only the padding goes, so a name's own trailing spaces are kept.
        *written++ = '\n';
        output.Written(written);
    }

private:
    static char *Spaces(char *at, std::size_t count) {
        std::memset(at, ' ', count);
        return at + count;
    }

    const std::array<std::size_t, kColumns> width_;
    const std::vector<Column> columns_;
    std::size_t room_ = 1;  // every shown column padded, and the line's end
};

}  // namespace

// Two walks over the listing, the first for the columns' widths, so that no
// row is kept: a listing of short lines would take several times its own
// store in copied cells.
void PrintTable(const zrftpsn::Listing &listing, const ListingOutput &how) {
    TextCells cells;
    const RowWriter row(Measure(listing, how, cells), how);
    OutputBuffer output;
    row.Write(output, [](Column c) { return kTitles[c]; });
    char size[kNumberRoom], time[64];
    for (const zrftpsn::EntryView e : listing.views()) {
        row.Write(output, [&](Column c) -> std::string_view {
            switch (c) {
                case kType: return TypeCell(e.type);
                case kPermissions: return cells.Of(c, e.permissions);
                case kOwner: return cells.Of(c, e.owner);
                case kGroup: return cells.Of(c, e.group);
                case kSize: return e.size ? std::string_view(size, PutNumber(size, *e.size) - size) : "-";
                case kDate: return cells.Of(c, e.date);
                case kTime: return e.time ? std::string_view(time, PutTimeText(time, *e.time) - time) : "";
                case kName: return cells.Of(c, e.name);
                case kTarget: return cells.Of(c, e.target);
                default: return cells.Of(c, e.line);
            }
        });
    }
}
