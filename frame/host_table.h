// The host table: one row per id the library knows (base systems, their
// server variants, the listing forms that name no host, and SYS_AUTO),
// the one place that says what each id is and how its texts are read. The
// dispatcher, the catalogue, identification, the date reader of an id and
// the C++ helpers on ids (base_of, system_label, system_from_name) read it.
#pragma once

#include <stddef.h>

#include "dates/timestamp.h"
#include "hosts/host.h"
#include "hosts/line_facts.h"
#include "hosts/line_shape.h"
#include "zrftpsn.h"

struct SysHostRow {
    SysId id;
    // The base system a variant is read as; the id itself for a base
    // system and a listing form.
    SysId base;
    // The tool's label of an id without a catalogue name of its own ("MLSD");
    // nullptr: the catalogue's name of base (2400..2416 are string ids),
    // marked as a variant when base is another id.
    const char *label;
    // The tool's short names for the id, beside the number and the name.
    const char *aliases[2];
    SysListingParser parseListing;  // nullptr: the id parses nothing (SYS_AUTO)
    SysNameListParser parseNames;
    const SysPathRules *paths;    // nullptr: every path operation answers 0
    SysTimestampReader readDate;  // nullptr: its dates give no time
    // Identification tries the shape tests of the rows with a place, in the
    // order of the places, which breaks the last ties (ident/shapes.cpp);
    // 0: not tried (a variant that lists like its base).
    int identPlace;
    SysLineReader readLine;  // what a line shows beyond the entry; nullptr: nothing
    SysLineShape lineShape;  // whether a line is one of this host's; nullptr: not known
};

// The rows in table order: the base ids 2400..2416, then the variants and
// listing forms by id (the fuzz target picks a host by this order).
const SysHostRow *SysHostRows();
size_t SysHostCount();
// The row of an id, or nullptr for an id the library does not know.
const SysHostRow *SysHostOf(SysId id);
// The rows of the catalogue: a base system with a name in the string
// table under its id (2400..2416).
inline bool SysInCatalogue(const SysHostRow &row) { return row.base == row.id && !row.label; }
