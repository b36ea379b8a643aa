// Time zones of the C++ interface: fixed offsets and the zones of the
// system's database, read from their TZif files (RFC 8536) once per parse,
// so nothing is shared between threads and no process-wide TZ setting is
// touched.
#include "zone.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "dates/date_fields.h"

using namespace zrsys;  // the library's internals

namespace zrftpsn {
inline namespace v4 {
namespace detail {
namespace {

constexpr std::int64_t kDay = 86400;

[[noreturn]] void Refuse(std::string_view text) {
    throw std::invalid_argument("zrftpsn: unknown time zone \"" + std::string(text) + "\"");
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// [+-]HH[[:]MM[[:]SS]] from *p; seconds, or false. POSIX rules allow a
// missing sign, and their times of a change hours up to 167 (three
// digits, which then stand alone or before a colon).
bool ReadOffset(const char *&p, const char *end, bool signRequired, int maxHours, std::int32_t *seconds) {
    const int hourDigits = maxHours > 99 ? 3 : 2;
    int sign = 1;
    if (p < end && (*p == '+' || *p == '-')) {
        sign = *p == '-' ? -1 : 1;
        ++p;
    } else if (signRequired) {
        return false;
    }
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p < end && *p == ':')
                ++p;
            else if (!(p + 1 < end && Digit(*p) && Digit(p[1])))
                break;
        }
        int digits = 0, value = 0;
        while (p < end && Digit(*p) && digits < (i == 0 ? hourDigits : 2)) value = value * 10 + (*p++ - '0'), ++digits;
        if (digits == 0 || (i > 0 && digits != 2)) return false;
        parts[i] = value;
    }
    if (parts[0] > maxHours || parts[1] > 59 || parts[2] > 59) return false;
    *seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return true;
}

// The UTC moment of a rule's change in a year, the clock showing offset.
std::int64_t ChangeAt(const ZoneRule::Change &c, std::int64_t year, std::int32_t offset) {
    std::int64_t first = SysDaysFromCivil(year, c.month, 1);
    int firstWeekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    std::int64_t day = first + (c.weekday - firstWeekday + 7) % 7 + std::int64_t{c.week - 1} * 7;
    int monthDays = static_cast<int>(SysDaysFromCivil(year + (c.month == 12), c.month % 12 + 1, 1) - first);
    while (day - first >= monthDays) day -= 7;  // week 5: the last one
    return day * kDay + c.seconds - offset;
}

std::int32_t RuleOffset(const ZoneRule &rule, std::int64_t utc) {
    if (!rule.daylight) return rule.standard;
    SysTimestamp at{};
    std::int64_t year = SysTimestampFromSeconds(utc + rule.standard, &at) ? at.year : 1970;
    std::int64_t start = ChangeAt(rule.start, year, rule.standard);
    std::int64_t end = ChangeAt(rule.end, year, rule.saving);
    bool saving = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
    return saving ? rule.saving : rule.standard;
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// What a zone of the database needs: reading its TZif file.

// A zone abbreviation: letters, or anything between < and >.
bool SkipAbbreviation(const char *&p, const char *end) {
    const char *begin = p;
    if (p < end && *p == '<') {
        p = std::find(p, end, '>');
        if (p == end) return false;
        ++p;
        return true;
    }
    while (p < end && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))) ++p;
    return p - begin >= 3;
}

bool ReadChange(const char *&p, const char *end, ZoneRule::Change *change) {
    if (p >= end || *p != 'M') return false;  // Julian-day rules are not used by the database's zones
    ++p;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (p >= end || *p++ != '.')) return false;
        int v = 0, digits = 0;
        while (p < end && Digit(*p) && digits < 2) v = v * 10 + (*p++ - '0'), ++digits;
        if (!digits) return false;
        values[i] = v;
    }
    if (values[0] < 1 || values[0] > 12 || values[1] < 1 || values[1] > 5 || values[2] > 6) return false;
    change->month = values[0], change->week = values[1], change->weekday = values[2];
    change->seconds = 7200;
    if (p < end && *p == '/') {
        ++p;
        std::int32_t s = 0;
        if (!ReadOffset(p, end, false, 167, &s)) return false;
        change->seconds = s;
    }
    return true;
}

// The footer's TZ string, e.g. "CET-1CEST,M3.5.0,M10.5.0/3". POSIX writes
// offsets west of UTC, so their sign is turned.
ZoneRule ReadRule(std::string_view tz) {
    ZoneRule rule;
    const char *p = tz.data(), *end = tz.data() + tz.size();
    std::int32_t west = 0;
    if (!SkipAbbreviation(p, end) || !ReadOffset(p, end, false, 24, &west)) return rule;
    rule.standard = -west;
    if (p == end) {
        rule.known = true;
        return rule;
    }
    if (!SkipAbbreviation(p, end)) return rule;
    rule.saving = rule.standard + 3600;
    if (p < end && *p != ',') {
        if (!ReadOffset(p, end, false, 24, &west)) return rule;
        rule.saving = -west;
    }
    if (p >= end || *p++ != ',' || !ReadChange(p, end, &rule.start)) return rule;
    if (p >= end || *p++ != ',' || !ReadChange(p, end, &rule.end) || p != end) return rule;
    rule.daylight = true;
    rule.known = true;
    return rule;
}

std::int64_t BigEndian(const unsigned char *p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    // Sign-extend from the width read.
    if (bytes < 8 && (v >> (bytes * 8 - 1)) & 1) v |= ~std::uint64_t(0) << (bytes * 8);
    return static_cast<std::int64_t>(v);
}

// The transitions and offsets of a TZif file's data block at p (times of
// timeBytes each), and the footer after it for version 2 and later.
bool ReadTzif(const std::string &file, Zone *zone) {
    const auto *data = reinterpret_cast<const unsigned char *>(file.data());
    size_t size = file.size(), at = 0;
    auto block = [&](int timeBytes, bool keep) -> bool {
        if (size - at < 44 || file.compare(at, 4, "TZif") != 0) return false;
        std::int64_t counts[6];
        for (int i = 0; i < 6; ++i) counts[i] = BigEndian(data + at + 20 + size_t{4} * i, 4);
        std::int64_t isut = counts[0], isstd = counts[1], leap = counts[2], times = counts[3], types = counts[4],
                     chars = counts[5];
        for (std::int64_t c : counts) {
            if (c < 0 || c > 100000) return false;
        }
        if (types == 0) return false;
        size_t need =
            static_cast<size_t>(times * (timeBytes + 1) + types * 6 + chars + leap * (timeBytes + 4) + isstd + isut);
        at += 44;
        if (size - at < need) return false;
        if (keep) {
            const unsigned char *t = data + at, *idx = t + times * timeBytes, *info = idx + times;
            auto offsetOf = [&](std::int64_t type) { return static_cast<std::int32_t>(BigEndian(info + 6 * type, 4)); };
            zone->transitions.clear();
            zone->offsets.clear();
            // Local time type 0 holds before the first transition.
            zone->initial = offsetOf(0);
            for (std::int64_t i = 0; i < times; ++i) {
                if (idx[i] >= types) return false;
                zone->transitions.push_back(BigEndian(t + i * timeBytes, timeBytes));
                zone->offsets.push_back(offsetOf(idx[i]));
            }
        }
        at += need;
        return true;
    };
    bool later = size > 4 && data[4] >= '2';
    if (!block(4, !later)) return false;
    if (!later) return true;
    if (!block(8, true)) return false;
    if (at < size && data[at] == '\n') {
        size_t close = file.find('\n', at + 1);
        if (close != std::string::npos) zone->rule = ReadRule(std::string_view(file).substr(at + 1, close - at - 1));
    }
    return true;
}

// A zone of the database, named as a path inside it. "localtime" is there
// too on many systems, but it is the zone of the machine the library runs
// on, which a server's is only by chance: a name that reads the client's
// own clock settings is refused like any name of no zone.
bool IsZoneName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    if (name == "localtime") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || Digit(c) || c == '/' || c == '_' || c == '-' ||
               c == '+';
    });
}

#endif

}  // namespace

std::int32_t Zone::OffsetAt(std::int64_t utc) const {
    auto after = std::upper_bound(transitions.begin(), transitions.end(), utc);
    if (after == transitions.begin()) return initial;
    if (after == transitions.end() && rule.known) return RuleOffset(rule, utc);
    return offsets[static_cast<size_t>(after - transitions.begin() - 1)];
}

std::int64_t Zone::ToUtc(std::int64_t local) const {
    std::int64_t guess = local - OffsetAt(local);
    std::int64_t utc = local - OffsetAt(guess);
    return OffsetAt(utc) == local - utc ? utc : local - OffsetAt(utc);
}

std::shared_ptr<const Zone> MakeZone(std::string_view text) {
    if (text.empty()) return nullptr;
    auto zone = std::make_shared<Zone>();
    if (text == "UTC" || text == "Z" || text == "GMT") return zone;
    const char *p = text.data();
    if (ReadOffset(p, text.data() + text.size(), true, 23, &zone->initial) && p == text.data() + text.size()) {
        return zone;
    }
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    Refuse(text);  // no TZif database on Windows, none in the WebAssembly module: offsets only
#else
    if (!IsZoneName(text)) Refuse(text);
    // C stdio: a directory of the database opens and then reads nothing.
    std::FILE *in = std::fopen(("/usr/share/zoneinfo/" + std::string(text)).c_str(), "rb");
    if (!in) Refuse(text);
    std::string file;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0 && file.size() < (1u << 20);)
        file.append(buffer, n);
    std::fclose(in);
    if (!ReadTzif(file, zone.get())) Refuse(text);
    return zone;
#endif
}

}  // namespace detail
}  // namespace v4
}  // namespace zrftpsn
