// The C++ interface as the WebAssembly module exports it: a few C functions
// over plain bytes in the module's memory, called by the package's own
// loader (src/api.js). Texts go in as bytes with a length; every answer that
// is text comes back as JSON in one reply buffer, written by the tool's own
// JSON writer, so that a name reads in JavaScript exactly as in the tool's
// --json (UTF-8 where valid, else Windows-1252).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "json.h"
#include "utf8.h"
#include "zrftpsn.hpp"

#define ZR_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace zr = zrftpsn;

namespace {

// The last answer; its bytes stay put until the next call that writes one.
std::string gReply;

std::string_view Text(const char *data, std::uint32_t size) { return {data, size}; }

zr::SysId Id(std::int32_t id) { return static_cast<zr::SysId>(id); }

std::uint32_t Reply(std::string text) {
    gReply = std::move(text);
    return static_cast<std::uint32_t>(gReply.size());
}

// What a call that failed returns; its reply is {"error": KIND, "message":
// TEXT}.
constexpr std::uint32_t kFailed = 0xFFFFFFFF;

// The reply of answer(), or where the C++ interface raises (memory ran out,
// an option names nothing it knows) the error's, for the loader to throw.
template <class Answer>
std::uint32_t Guarded(Answer answer) {
    const char *kind = "other";
    std::string message;
    try {
        return Reply(answer());
    } catch (const std::bad_alloc &) {
        kind = "memory";
        message = "out of memory";
    } catch (const std::invalid_argument &e) {
        kind = "argument";
        message = e.what();
    } catch (const std::exception &e) {
        message = e.what();
    }
    gReply = std::string("{\"error\":\"") + kind + "\",\"message\":" + JsonString(message) + '}';
    return kFailed;
}

// JSON values of the member types an entry may have.
void Append(std::string &out, const std::string &text) { out += JsonString(text); }
template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
void Append(std::string &out, Number n) {
    out += std::to_string(n);
}
template <class T>
void Append(std::string &out, const std::optional<T> &value) {
    if (value) {
        Append(out, *value);
    } else {
        out += "null";
    }
}

// The members that not every version of zrftpsn::Entry has: each is written
// when the header declares it and left out otherwise, so this file builds
// against the interface as it stands and passes on what it gains.
// clang-format off
#define ZR_OPTIONAL_MEMBER(member)                                                   \
    template <class E>                                                               \
    auto AppendMember_##member(std::string &out, const E &e, int)                   \
        -> decltype(Append(out, e.member), void()) {                                 \
        out += ",\"" #member "\":";                                                  \
        Append(out, e.member);                                                       \
    }                                                                                \
    template <class E>                                                               \
    void AppendMember_##member(std::string &, const E &, long) {}
// clang-format on
ZR_OPTIONAL_MEMBER(permissions)
ZR_OPTIONAL_MEMBER(mode)
ZR_OPTIONAL_MEMBER(owner)
ZR_OPTIONAL_MEMBER(group)
ZR_OPTIONAL_MEMBER(unique)
#undef ZR_OPTIONAL_MEMBER

// A time as [year, month, day, hour, minute, second, nanosecond,
// fraction digits, precision (0 day, 1 minute, 2 second), utc (0 or 1)].
void AppendTimestamp(std::string &out, const zr::Timestamp &t) {
    const int fields[] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    out += '[';
    for (int f : fields) out += std::to_string(f) + ',';
    out += std::to_string(t.nanosecond) + ',' + std::to_string(t.fraction_digits) + ',' +
           std::to_string(static_cast<int>(t.precision)) + ',' + (t.utc ? '1' : '0') + ']';
}

void AppendEntry(std::string &out, const zr::Entry &e) {
    out += "{\"type\":\"";
    out += zr::to_string(e.type);
    out += "\",\"size\":";
    Append(out, e.size);
    out += ",\"date\":";
    Append(out, e.date);
    out += ",\"time\":";
    out += e.time ? JsonString(zr::to_string(*e.time)) : "null";
    out += ",\"stamp\":";
    if (e.time) {
        AppendTimestamp(out, *e.time);
    } else {
        out += "null";
    }
    out += ",\"name\":";
    Append(out, e.name);
    out += ",\"target\":";
    Append(out, e.target);
    out += ",\"line\":";
    Append(out, e.line);
    // The line's bytes where JSON cannot carry them as they are, as the
    // tool gives them.
    if (!IsUtf8(e.line)) out += ",\"raw\":\"" + Base64(e.line) + '"';
    AppendMember_permissions(out, e, 0);
    AppendMember_mode(out, e, 0);
    AppendMember_owner(out, e, 0);
    AppendMember_group(out, e, 0);
    AppendMember_unique(out, e, 0);
    out += '}';
}

}  // namespace

// Room for a text the caller is about to pass; null when memory runs out.
ZR_EXPORT void *zr_alloc(std::uint32_t size) { return std::malloc(size ? size : 1); }
ZR_EXPORT void zr_free(void *block) { std::free(block); }
// The bytes of the last reply; its length is what the call returned, or
// for a call that failed this.
ZR_EXPORT const char *zr_reply() { return gReply.data(); }
ZR_EXPORT std::uint32_t zr_reply_size() { return static_cast<std::uint32_t>(gReply.size()); }

// A LIST (names 0) or NLST (names 1) reply parsed for id, as a JSON array of
// entries. hasNow 0: year-less dates are read against the clock; else
// against nowMs, milliseconds since 1970. zone: ParseOptions::zone.
ZR_EXPORT std::uint32_t zr_parse(std::int32_t id, const char *text, std::uint32_t textSize, const char *dir,
                                 std::uint32_t dirSize, int names, int hasNow, double nowMs, const char *zone,
                                 std::uint32_t zoneSize) {
    return Guarded([&] {
        zr::ParseOptions options;
        if (hasNow) {
            options.now =
                std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::milliseconds(static_cast<std::int64_t>(nowMs))));
        }
        options.zone.assign(zone, zoneSize);
        const std::string_view listed = Text(text, textSize), dirPath = Text(dir, dirSize);
        const zr::Listing listing =
            names ? zr::parse_names(Id(id), listed, dirPath, options) : zr::parse(Id(id), listed, dirPath, options);
        std::string out = "[";
        for (const zr::Entry &e : listing) {
            if (out.size() > 1) out += ',';
            AppendEntry(out, e);
        }
        return out + ']';
    });
}

// Identification from one server text; kind 0 greeting (with the id held),
// 1 SYST reply, 2 directory-style reply, 3 path.
ZR_EXPORT std::int32_t zr_identify(int kind, const char *text, std::uint32_t size, std::int32_t held) {
    const std::string_view t = Text(text, size);
    zr::SysId id = kind == 0   ? zr::identify_greeting(t, Id(held))
                   : kind == 1 ? zr::identify_syst(t)
                   : kind == 2 ? zr::identify_dirstyle(t)
                               : zr::identify_path(t);
    return static_cast<std::int32_t>(id);
}

// The form of a LIST reply as the JSON object {"id": ID, "share": SHARE},
// the share as exact as JSON's numbers are.
ZR_EXPORT std::uint32_t zr_identify_listing(const char *text, std::uint32_t size) {
    const zr::ListingForm form = zr::identify_listing(Text(text, size));
    char share[32];
    std::snprintf(share, sizeof share, "%.17g", form.share);
    return Reply("{\"id\":" + std::to_string(static_cast<std::int32_t>(form.system)) + ",\"share\":" + share + '}');
}

// The system to read a LIST reply with, given the one the greeting and the
// SYST reply named (Auto for none).
ZR_EXPORT std::int32_t zr_listing_system(std::int32_t named, const char *text, std::uint32_t size) {
    return static_cast<std::int32_t>(zr::listing_system(Id(named), Text(text, size)));
}

// The system to read a LIST reply with, chosen from the server's greeting,
// SYST reply and PWD path ("" for one not asked) and the listing's own form.
ZR_EXPORT std::int32_t zr_choose_system(const char *listing, std::uint32_t listingSize, const char *greeting,
                                        std::uint32_t greetingSize, const char *syst, std::uint32_t systSize,
                                        const char *pwd, std::uint32_t pwdSize) {
    const zr::ServerReplies server{Text(greeting, greetingSize), Text(syst, systSize), Text(pwd, pwdSize)};
    return static_cast<std::int32_t>(zr::choose_system(server, Text(listing, listingSize)));
}

// The id a system's name gives as the tool reads --system (a display name,
// an alias, a number as text, "auto"); 0 when it names none.
ZR_EXPORT std::int32_t zr_system_id(const char *name, std::uint32_t size) {
    const std::optional<zr::SysId> id = zr::system_from_name(Text(name, size));
    return id ? static_cast<std::int32_t>(*id) : 0;
}

// The tool's label of an id as a JSON string ("" for an unknown id).
ZR_EXPORT std::uint32_t zr_system_label(std::int32_t id) { return Reply(JsonString(zr::system_label(Id(id)))); }

// The catalogue as a JSON array of [id, name].
ZR_EXPORT std::uint32_t zr_systems() {
    std::string out = "[";
    for (const zr::System &s : zr::systems()) {
        if (out.size() > 1) out += ',';
        out += '[' + std::to_string(static_cast<std::int32_t>(s.id)) + ',' + JsonString(s.name) + ']';
    }
    return Reply(out + ']');
}

ZR_EXPORT std::uint32_t zr_version() { return Reply(JsonString(zr::version())); }

// A path rule that gives a path, as a JSON string: op 0 cat_tail (path,
// name), 1 cut_tail, 2 clip_name, 3 dir_name (path alone).
ZR_EXPORT std::uint32_t zr_path(int op, std::int32_t id, const char *path, std::uint32_t pathSize, const char *name,
                                std::uint32_t nameSize) {
    const std::string_view p = Text(path, pathSize);
    std::string out = op == 0   ? zr::cat_tail(Id(id), p, Text(name, nameSize))
                      : op == 1 ? zr::cut_tail(Id(id), p)
                      : op == 2 ? zr::clip_name(Id(id), p)
                                : zr::dir_name(Id(id), p);
    return Reply(JsonString(out));
}

// A path rule that answers yes or no: op 0 is_case (no text), 1 is_dir_up,
// 2 is_root, 3 is_wild.
ZR_EXPORT int zr_path_test(int op, std::int32_t id, const char *text, std::uint32_t size) {
    const std::string_view t = Text(text, size);
    return op == 0   ? zr::is_case(Id(id))
           : op == 1 ? zr::is_dir_up(Id(id), t)
           : op == 2 ? zr::is_root(Id(id), t)
                     : zr::is_wild(Id(id), t);
}
