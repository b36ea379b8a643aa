// The server's time zone of ParseOptions::zone: a fixed offset, or the
// rules of a zone of the system's time-zone database read from its TZif
// file, so local listing times can be given in UTC with the offset in
// force at each date. The core reads no files; this layer does.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zrftpsn {
inline namespace v4 {
namespace detail {

// The daylight-saving rule of a TZif file's footer (a POSIX TZ string with
// "Mm.w.d" dates), for the times after its last transition.
struct ZoneRule {
    struct Change {
        int month = 0, week = 0, weekday = 0;  // week 5: the last such weekday
        std::int32_t seconds = 7200;           // local time of day of the change
    };
    bool known = false;         // false: the last offset holds from then on
    std::int32_t standard = 0;  // seconds east of UTC
    bool daylight = false;
    std::int32_t saving = 0;  // seconds east of UTC while daylight saving is in force
    Change start, end;
};

struct Zone {
    std::vector<std::int64_t> transitions;  // UTC seconds, ascending
    std::vector<std::int32_t> offsets;      // in force from each transition on
    std::int32_t initial = 0;               // before the first transition, or the fixed offset
    ZoneRule rule;

    // Seconds east of UTC at a moment (UTC seconds since 1970).
    std::int32_t OffsetAt(std::int64_t utc) const;
    // The UTC moment of a local time (seconds since 1970 as if it were
    // UTC); a time in a gap or an overlap of the clocks takes one offset
    // of the two around it.
    std::int64_t ToUtc(std::int64_t local) const;
};

// The zone that text names: "UTC", "Z", an offset ("+0100", "-05:30",
// "+01"), or a zone name of the database ("Europe/Berlin"; not on Windows
// nor in the WebAssembly module). nullptr for an empty text; throws
// std::invalid_argument for any other text.
std::shared_ptr<const Zone> MakeZone(std::string_view text);

}  // namespace detail
}  // namespace v4
}  // namespace zrftpsn
