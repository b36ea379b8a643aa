// The two-step reading that column listings share: a host's first-entry
// parser finds the first line that gives an entry and learns its columns
// from it, and the host's rest-of-listing parser reads every later line at
// those columns. Each host keeps its columns in a record of its own, since
// what a column means differs from host to host.
#pragma once

#include <string.h>

#include <type_traits>

#include "hosts/host.h"
#include "store/store.h"

namespace zrsys {

// Adds the first entry of [text, end), fills columns, and returns where the
// rest of the text begins; nullptr when the text ends before a line fixes
// the columns (a line may fix them without giving an entry).
template <class Columns>
using SysFirstEntryParser = const char *(*)(SysList &list, const char *text, const char *end, Columns *columns);
// Reads [pos, end) at the columns learned.
template <class Columns>
using SysRestEntriesParser = void (*)(SysList &list, const char *pos, const char *end, const Columns &columns);

// Reads a listing text with a host's pair of parsers, from given: what the
// host knows before any line (its directory prefix), or nothing. The rest
// parser runs only when text remains after the first entry line. Where the
// text comes with a place to keep columns (SysListingText::kept), the
// record learned is kept there, and later texts are read by the rest
// parser alone: a reply handed over in pieces reads as the whole reply,
// whatever line a piece begins with.
template <class Columns>
void SysParseEntryPair(SysList &list, const SysListingText &in, SysFirstEntryParser<Columns> first,
                       SysRestEntriesParser<Columns> rest, const Columns &given = Columns()) {
    static_assert(std::is_trivially_copyable<Columns>::value && sizeof(Columns) <= sizeof(SysColumnsKept::record),
                  "a columns record is kept as bytes");
    const auto by = reinterpret_cast<void (*)()>(first);
    SysColumnsKept *kept = in.kept;
    Columns columns = given;
    const char *pos = in.text;
    if (kept && kept->by == by) {
        memcpy(&columns, kept->record, sizeof columns);
    } else {
        pos = first(list, in.text, in.end, &columns);
        if (!pos) return;
        if (kept) {
            memcpy(kept->record, &columns, sizeof columns);
            kept->by = by;
        }
    }
    if (pos < in.end) rest(list, pos, in.end, columns);
}

}  // namespace zrsys
