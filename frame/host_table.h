// The host table: one row per id the library knows (base systems, their
// server variants, the listing forms that name no host, and SYS_AUTO),
// the one place that says what each id is and how its texts are read. The
// dispatcher, the catalogue, identification, the date reader of an id and
// the C++ helpers on ids (base_of, system_label, system_from_name) read it.
#pragma once

#include <stddef.h>

#include "hosts/host.h"
#include "zrftpsn.h"

namespace zrsys {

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
    const SysHostOps *ops;  // never null; SYS_AUTO's does nothing
};

// The rows in table order: the base ids 2400..2416, then the variants and
// listing forms by id (the fuzz target picks a host by this order).
const SysHostRow *SysHostRows();
size_t SysHostCount();
// The ids whose shape tests identification tries, in the order it tries
// them (the order breaks the last ties); *count gets their number.
const SysId *SysIdentOrder(size_t *count);
// The row of an id, or nullptr for an id the library does not know.
const SysHostRow *SysHostOf(SysId id);
// The rows of the catalogue: a base system with a name in the string
// table under its id (2400..2416).
inline bool SysInCatalogue(const SysHostRow &row) { return row.base == row.id && !row.label; }

}  // namespace zrsys
