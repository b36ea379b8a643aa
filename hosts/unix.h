// What the hosts that list in Unix-style columns (Windows NT in its Unix
// style, Xelqa's Macintosh server) take from the Unix host: its reading of
// the fields of an ls -l line, so that owner, group, mode and date read
// the same whichever of them sent the line.
#pragma once

#include "hosts/line_shape.h"
#include "store/line_facts.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

// The fields of one ls -l line, as runs of the line; an empty run is a
// field the line does not show.
struct SysLsFields {
    SysLine raw;   // from the permission field to the line's end: the stored line
    SysLine mode;  // the permission word, without a link count glued to it
    SysLine links;
    SysLine owner;
    SysLine group;        // every word between the owner and the size ("Domain Users")
    SysLine size;         // the word before the date; a device's "major, minor" whole
    bool device = false;  // the size field holds a device's numbers, not a size
    SysLine date;
    SysLine name;
};

// How the words between the link count and the size are read.
enum class SysLsOwners : bool {
    OwnerThenGroup,  // ls: the owner, then the group where one is listed
    ForkSizes,       // Xelqa's server: as ls, but a number alone there is a fork's size, no owner
};

// Reads [line, end) into fields; false when the line holds no date (it
// then gives no entry).
bool SysReadLsFields(const char *line, const char *end, SysLsOwners owners, SysLsFields *fields);
// The shape of a line judged by its fields whole (owners do not change it).
SysShape SysLsLineShape(const char *line, const char *end);
// The shape of a Unix host's line: an ls -l line's, or where the ls -l
// reader finds no date, a /bin/dls line's (hosts/dls.h). Hosts that list
// in ls -l's columns are judged by it too, so that identification tries
// the one shape once.
SysShape SysUnixLineShape(const char *line, const char *end);
// What a stored ls -l line shows beyond its entry: permissions, mode,
// owner, group, the size (none for a device) and the time of its date.
void SysLsReadLine(const SysEntry &entry, const SysLineContext &context, SysLsOwners owners, SysLineFacts &facts);

}  // namespace zrsys
