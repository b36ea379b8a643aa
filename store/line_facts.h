// What one stored listing line shows beyond the entry the C interface
// gives: the size in bytes, the time, permissions, owner and group, the
// server's unique id of the file, and a finer type; and the line reader
// that finds them, the type each host's record names (hosts/host.h) and a
// listing that keeps facts calls as entries are added (store/facts.h
// packs them with the entry). Texts are runs inside the stored
// raw line, or the continuation line stored with it (no second copy of any
// line); an empty run, or a flag left false, means the line shows nothing
// of that kind.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace zrsys {

// A run of characters inside the stored raw line; len 0 is none.
struct SysRun {
    const char *text = nullptr;
    size_t len = 0;
};

// A calendar time as a listing gives it, to the precision it gives.
enum class SysTimePrecision : uint8_t { Day, Minute, Second };

struct SysTimestamp {
    int32_t year;
    uint8_t month, day, hour, minute, second;
    uint32_t nanosecond;     // the fraction of a second as given, 0 if none
    uint8_t fractionDigits;  // digits of the fraction as sent (at most 9), 0 if none
    SysTimePrecision precision;
    bool utc;  // false: the server's own local time
};

// One date form's reader: the time the stored date text [date, end) gives;
// false leaves *out as it was (dates/timestamp.h has one per form).
using SysTimestampReader = bool (*)(const char *date, const char *end, int64_t now, SysTimestamp *out);

// What the reader is given beside the line: the id the listing was parsed
// with, the moment year-less dates are read against (seconds since 1970)
// and the date reader of that id's row, so a reader turns a date run into
// a time without asking the host table (nullptr: dates give no time).
struct SysLineContext {
    int32_t sysId = 0;
    int64_t now = 0;
    SysTimestampReader readDate = nullptr;
    // The year of now plus one day and that moment's place in it, worked
    // out once for a listing (dates/date_fields.h, SysPlaceYearlessDates)
    // so that each year-less date is placed by one comparison; year 0: not
    // worked out, each date is placed by the calendar sums.
    int32_t latestYear = 0;
    uint32_t latestInYear = 0;
};

struct SysLineFacts {
    bool hasSize = false;  // the line shows a size, in bytes
    uint64_t size = 0;
    bool hasTime = false;  // the line shows a date
    SysTimestamp time{};
    SysRun permissions;    // as shown: "-rw-r--r--", "[RWCEAFMS]", "(RWED,RWED,RE,)"
    bool hasMode = false;  // the Unix permission bits, where they can be known
    uint32_t mode = 0;
    SysRun owner;
    SysRun group;
    SysRun unique;      // a server-unique id of the file as sent (MLSD unique, EPLF i), compared case-sensitively
    SysRun rights;      // what the client may do with the entry, as sent (MLSD perm letters)
    uint16_t type = 0;  // a type the line shows beyond the stored one; 0 keeps the stored type
};

struct SysEntry;

// Fills facts from one stored entry of a listing of that host.
using SysLineReader = void (*)(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts);

}  // namespace zrsys
