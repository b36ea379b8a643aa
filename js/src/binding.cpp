// The C++ interface as the WebAssembly module exports it: a few C functions
// over plain bytes in the module's memory, called by the package's own
// loader (src/api.js). Texts go in as bytes with a length. A listing comes
// back as a table of numbers with its texts in one run of UTF-16 (the
// loader decodes the run once and slices it, where JSON would cost a parse
// of every entry's every key); every other answer that is text comes back as
// JSON, written by the tool's own JSON writer. Each text reads in JavaScript
// exactly as in the tool's --json: UTF-8 where valid, else Windows-1252.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "utf8.h"
#include "windows1252.h"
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

// A listing as the loader reads it: a header of four 32-bit numbers (the
// entries, the numbers per entry, the UTF-16 units of the texts, the bytes
// of the raw lines), then per entry kFields 32-bit numbers, then (at a
// multiple of 8) each entry's size as a double (-1 for none), the texts and
// the raw lines. A text is a start and a length in units of the texts (a
// length of -1 for none); a raw line a start and a length in its bytes.
// Per entry: type (EntryType), mode (-1 for none), whether a time follows,
// the time's year, month, day, hour, minute, second, nanosecond, fraction
// digits, precision and utc (0 or 1), the texts in kTexts' order, and the
// raw line where the line is not UTF-8 (else -1, -1).
constexpr std::size_t kTexts = 10;  // date, name, target, line, time, permissions, owner, group, unique, rights
constexpr std::size_t kFields = 13 + 2 * kTexts + 2;

class Table {
public:
    void Add(const zr::Entry &e) {
        const zr::Timestamp t = e.time.value_or(zr::Timestamp{});
        const std::int32_t head[] = {static_cast<std::int32_t>(e.type),
                                     e.mode ? static_cast<std::int32_t>(*e.mode) : -1,
                                     e.time ? 1 : 0,
                                     static_cast<std::int32_t>(t.year),
                                     static_cast<std::int32_t>(t.month),
                                     static_cast<std::int32_t>(t.day),
                                     static_cast<std::int32_t>(t.hour),
                                     static_cast<std::int32_t>(t.minute),
                                     static_cast<std::int32_t>(t.second),
                                     static_cast<std::int32_t>(t.nanosecond),
                                     static_cast<std::int32_t>(t.fraction_digits),
                                     static_cast<std::int32_t>(t.precision),
                                     t.utc ? 1 : 0};
        ints_.insert(ints_.end(), std::begin(head), std::end(head));
        // The line first, so that a text found in an ASCII line is given as
        // a run of it rather than copied again.
        const Span line = Units(e.line);
        const bool plainLine = IsAscii(e.line);
        const auto text = [&](const std::string *t) {
            if (!t) return Run({0, static_cast<std::size_t>(-1)});
            const std::size_t at = plainLine && !t->empty() ? e.line.find(*t) : std::string::npos;
            Run(at == std::string::npos ? Units(*t) : Span{line.start + at, t->size()});
        };
        const auto optional = [](const std::optional<std::string> &t) { return t ? &*t : nullptr; };
        text(&e.date);
        text(&e.name);
        text(&e.target);
        Run(line);
        const std::string time = e.time ? zr::to_string(*e.time) : std::string();
        text(e.time ? &time : nullptr);
        text(optional(e.permissions));
        text(optional(e.owner));
        text(optional(e.group));
        text(optional(e.unique));
        text(optional(e.rights));
        if (plainLine || IsUtf8(e.line)) {
            ints_.push_back(-1);
            ints_.push_back(-1);
        } else {
            ints_.push_back(static_cast<std::int32_t>(raw_.size()));
            ints_.push_back(static_cast<std::int32_t>(e.line.size()));
            raw_ += e.line;
        }
        sizes_.push_back(e.size ? static_cast<double>(*e.size) : -1.0);
    }

    std::string Bytes() const {
        const std::uint32_t header[4] = {static_cast<std::uint32_t>(sizes_.size()), kFields,
                                         static_cast<std::uint32_t>(units_.size()),
                                         static_cast<std::uint32_t>(raw_.size())};
        std::string out;
        std::size_t numbers = sizeof header + ints_.size() * sizeof(std::int32_t);
        const std::size_t padding = (8 - numbers % 8) % 8;
        out.reserve(numbers + padding + sizes_.size() * sizeof(double) + units_.size() * 2 + raw_.size());
        Append(out, header, sizeof header);
        Append(out, ints_.data(), ints_.size() * sizeof(std::int32_t));
        out.append(padding, '\0');
        Append(out, sizes_.data(), sizes_.size() * sizeof(double));
        Append(out, units_.data(), units_.size() * sizeof(char16_t));
        out += raw_;
        return out;
    }

private:
    static bool IsAscii(std::string_view text) {
        for (char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        }
        return true;
    }

    // WebAssembly is little-endian, as the loader's views read.
    static void Append(std::string &out, const void *data, std::size_t size) {
        out.append(static_cast<const char *>(data), size);
    }

    struct Span {
        std::size_t start, length;
    };

    void Run(Span span) {
        ints_.push_back(static_cast<std::int32_t>(span.start));
        ints_.push_back(static_cast<std::int32_t>(span.length));
    }

    // The text in UTF-16: as UTF-8 where it is valid, else each byte as
    // its Windows-1252 character.
    Span Units(std::string_view text) {
        const std::size_t start = units_.size();
        if (IsAscii(text)) {
            // Most listings: each byte its own unit.
            units_.resize(start + text.size());
            char16_t *out = units_.data() + start;
            for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
        } else if (!IsUtf8(text)) {
            for (char c : text) units_.push_back(Windows1252Char(static_cast<unsigned char>(c)));
        } else {
            for (std::size_t i = 0; i < text.size();) {
                const std::size_t n = Utf8SequenceAt(text, i);
                std::uint32_t point = static_cast<unsigned char>(text[i]);
                if (n > 1) {
                    point &= 0x7Fu >> n;
                    for (std::size_t k = 1; k < n; ++k)
                        point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
                }
                if (point >= 0x10000) {
                    point -= 0x10000;
                    units_.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
                    units_.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
                } else {
                    units_.push_back(static_cast<char16_t>(point));
                }
                i += n;
            }
        }
        return {start, units_.size() - start};
    }

    std::vector<std::int32_t> ints_;
    std::vector<double> sizes_;
    std::vector<char16_t> units_;
    std::string raw_;
};

// The system the last zr_parse read its text with.
zr::SysId gParsedSystem = zr::SysId::Auto;

// The text a PWD reply's quotes held, without the single quotes of a z/OS
// data set name ("'USER.'").
std::string_view WithoutQuotes(std::string_view dir) {
    return dir.size() >= 2 && dir.front() == '\'' && dir.back() == '\'' ? dir.substr(1, dir.size() - 2) : dir;
}

// An MVS data-set name may come quoted, as a z/OS server's PWD gives it
// ("'USER.'"); the parsers name members relative to the name itself.
std::string_view ListedDirectory(zr::SysId id, std::string_view dir) {
    return id == zr::SysId::MvsIbm || id == zr::SysId::MvsInterlink ? WithoutQuotes(dir) : dir;
}

// A listing whose entries are handed over a table at a time, so that the
// loader can let other work run between the tables.
struct Pending {
    zr::Listing listing;
    zr::Listing::iterator next;
};
std::map<std::int32_t, std::unique_ptr<Pending>> gPending;
std::int32_t gLastPending = 0;
// The listing the last zr_parse left for zr_parse_more; 0 for none.
std::int32_t gPendingHandle = 0;

// The table of the next at most `most` entries (0: all) of pending; true in
// done when none are left.
std::string NextTable(Pending &pending, std::uint32_t most, bool &done) {
    Table table;
    std::uint32_t count = 0;
    const zr::Listing::iterator end = pending.listing.end();
    for (; pending.next != end && (most == 0 || count < most); ++pending.next, ++count) table.Add(*pending.next);
    done = pending.next == end;
    return table.Bytes();
}

// The system to read a LIST reply with: the one the caller named where its
// parser reads the listing, else what the server's replies name and the
// listing's own form (choose_system); Auto where the text has no listing
// form, so that it gives no entries, unless Other was named.
zr::SysId ListingSystem(zr::SysId named, const zr::ServerReplies &server, std::string_view listed) {
    if (named == zr::SysId::Other) {
        // Other named: the listing's form where it has one, else Other's
        // reading, which keeps each line.
        const zr::SysId form = zr::listing_system(zr::SysId::Auto, listed);
        return form == zr::SysId::Auto ? zr::SysId::Other : form;
    }
    if (named != zr::SysId::Auto) return zr::listing_system(named, listed);
    const zr::SysId chosen = zr::choose_system(server, listed);
    return chosen == zr::SysId::Other && zr::identify_listing(listed).share == 0 ? zr::SysId::Auto : chosen;
}

// The system of an NLST reply, which has no form to read: the one named,
// else the greeting's, else the SYST reply's, else Other.
zr::SysId NameListSystem(zr::SysId named, const zr::ServerReplies &server) {
    if (named != zr::SysId::Auto) return named;
    const zr::SysId greeting = zr::identify_greeting(server.greeting);
    return greeting != zr::SysId::Other ? greeting : zr::identify_syst(server.syst);
}

}  // namespace

// Room for a text the caller is about to pass; null when memory runs out.
ZR_EXPORT void *zr_alloc(std::uint32_t size) { return std::malloc(size ? size : 1); }
ZR_EXPORT void zr_free(void *block) { std::free(block); }
// The bytes of the last reply; its length is what the call returned, or
// for a call that failed this.
ZR_EXPORT const char *zr_reply() { return gReply.data(); }
ZR_EXPORT std::uint32_t zr_reply_size() { return static_cast<std::uint32_t>(gReply.size()); }

// A LIST (names 0) or NLST (names 1) reply parsed as a table of its first
// `most` entries (Table; 0: all of them); where entries are left,
// zr_pending_listing names the listing that zr_parse_more hands on. The
// system read with is ListingSystem's (NameListSystem's for an NLST reply),
// from the system the caller named (Auto for none), the server's greeting
// and SYST reply ("" where not given) and the listed directory (dir);
// zr_parsed_system tells which. hasNow 0: year-less dates are read against
// the clock; else against nowMs, milliseconds since 1970. zone:
// ParseOptions::zone.
ZR_EXPORT std::uint32_t zr_parse(std::int32_t named, const char *text, std::uint32_t textSize, const char *dir,
                                 std::uint32_t dirSize, int names, int hasNow, double nowMs, const char *zone,
                                 std::uint32_t zoneSize, std::uint32_t most, const char *greeting,
                                 std::uint32_t greetingSize, const char *syst, std::uint32_t systSize) {
    gPendingHandle = 0;
    return Guarded([&] {
        zr::ParseOptions options;
        if (hasNow) {
            options.now =
                std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::milliseconds(static_cast<std::int64_t>(nowMs))));
        }
        options.zone.assign(zone, zoneSize);
        const std::string_view listed = Text(text, textSize), dirPath = Text(dir, dirSize);
        const zr::ServerReplies server{Text(greeting, greetingSize), Text(syst, systSize), WithoutQuotes(dirPath)};
        gParsedSystem = names ? NameListSystem(Id(named), server) : ListingSystem(Id(named), server, listed);
        const std::string_view listedDir = ListedDirectory(gParsedSystem, dirPath);
        auto pending = std::make_unique<Pending>();
        pending->listing = names ? zr::parse_names(gParsedSystem, listed, listedDir, options)
                                 : zr::parse(gParsedSystem, listed, listedDir, options);
        pending->next = pending->listing.begin();
        bool done = false;
        std::string out = NextTable(*pending, most, done);
        if (!done) {
            gPendingHandle = ++gLastPending;
            gPending[gPendingHandle] = std::move(pending);
        }
        return out;
    });
}

ZR_EXPORT std::int32_t zr_pending_listing() { return gPendingHandle; }

// The table of the next at most `most` entries of the listing zr_parse left
// (an empty table for a handle it does not name); zr_pending_listing then
// names it while entries are left. The listing is freed with its last
// table, or by zr_parse_drop.
ZR_EXPORT std::uint32_t zr_parse_more(std::int32_t handle, std::uint32_t most) {
    gPendingHandle = 0;
    return Guarded([&] {
        const auto found = gPending.find(handle);
        if (found == gPending.end()) return Table().Bytes();
        bool done = false;
        std::string out = NextTable(*found->second, most, done);
        gPendingHandle = done ? 0 : handle;
        if (done) gPending.erase(found);
        return out;
    });
}

ZR_EXPORT void zr_parse_drop(std::int32_t handle) { gPending.erase(handle); }

ZR_EXPORT std::int32_t zr_parsed_system() { return static_cast<std::int32_t>(gParsedSystem); }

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
