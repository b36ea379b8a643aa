// The C++ interface as the WebAssembly module exports it: a few C functions
// over plain bytes in the module's memory, called by the package's own
// loader (src/api.js). Texts go in as bytes with a length. A listing comes
// back as a table of numbers whose texts are runs of the text the loader
// passed, or of texts decoded once each (where JSON would cost a parse of
// every entry's every key); every other answer that is text comes back as
// JSON, written by the tool's own JSON writer. Each text reads in
// JavaScript exactly as in the tool's --json: UTF-8 where valid, else
// Windows-1252.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A listing as the loader reads it, left in the module's memory until the
// next table is made (no copy of it into the reply): the reply is a header
// of thirteen 32-bit numbers, the entries, the numbers per entry, the place
// and length of each of the table's parts (the entries' numbers, kFields
// 32-bit numbers each; their sizes, a double each, -1 for none; the ASCII
// texts, bytes; the other texts, UTF-16 units; the raw lines, bytes), and
// the length of the parsed text that the ASCII texts' starts count on from.
// Per entry: type (EntryType), mode (-1 for none), whether a time follows,
// the time's year, month, day, hour, minute, second, nanosecond, fraction
// digits, precision and utc (0 or 1), the texts in kTexts' order (the time's
// ISO text only where the loader asked for it), the raw line where the line
// is not UTF-8 (else -1, -1), and LinkCount's. A text is a start and
// a length (-1 for none): a start from 0 up counts bytes into the parsed
// text (where the header gives its length; the loader holds it) followed by
// the ASCII texts, a start s below 0 counts units into the other texts from
// ~s; a raw line is a start and a length in its bytes.
//
// An ASCII line is given as the run of the parsed text it is (else copied
// into the ASCII texts whole), and the texts found in it as runs of it:
// most listings are ASCII throughout, so that the loader slices the text it
// passed and decodes next to nothing.
constexpr std::size_t kTexts = 10;  // date, name, target, line, time, permissions, owner, group, unique, rights
constexpr std::size_t kHead = 13;
constexpr std::size_t kFields = kHead + 2 * kTexts + 2 + 1;

// Whether two texts hold the same bytes, compared eight at a time: the C
// library's memcmp, which a string_view's == calls, compares texts that are
// not both aligned a byte at a time, and a table compares a few an entry.
bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) return false;
    }
    for (; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// What LinkCount gives where the loader must read the line itself.
constexpr std::int32_t kLinksUnread = -2;

// The link count of an ls line, the number after its first word, where the
// line begins with its permissions; -1 where it has none. Read here for
// ASCII lines only, where a word ends at the ASCII white space that ends it
// in JavaScript's reading too; kLinksUnread for any other line or a count
// of more digits than an int32 is sure to hold.
std::int32_t LinkCount(std::string_view line, std::string_view permissions, bool ascii) {
    if (!ascii) return kLinksUnread;
    if (permissions.empty() || !Same(line.substr(0, permissions.size()), permissions)) return -1;
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t i = 0;
    while (i < line.size() && !space(line[i])) ++i;
    if (i == 0 || i == line.size() || line[i] != ' ') return -1;
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t digits = i;
    std::int32_t count = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        if (i - digits == 9) return kLinksUnread;
        count = count * 10 + (line[i] - '0');
    }
    return i > digits && i < line.size() && line[i] == ' ' ? count : -1;
}

class Table {
public:
    // Empties the table for the next entries. timeTexts: whether each
    // time's ISO text is written, which basic-ftp's entries do without.
    // input: the text parsed, where the loader holds it while it reads this
    // table, so that a line found in it is given as a run of it, not
    // copied; cursor: where in it the lines are looked for from, as the
    // table before of the same listing left it. The buffers keep their
    // room: a listing is handed over a few thousand entries a table, and
    // the memory the table before touched costs no page faults again.
    void Reset(bool timeTexts, std::string_view input, std::size_t cursor) {
        input_ = input;
        cursor_ = cursor;
        timeTexts_ = timeTexts;
        date_ = permissions_ = owner_ = group_ = rights_ = Previous{};
        ints_.clear();
        sizes_.clear();
        ascii_.clear();
        wide_.clear();
        raw_.clear();
    }

    // Room for the numbers of `entries` entries.
    void Reserve(std::size_t entries) {
        ints_.reserve(entries * kFields);
        sizes_.reserve(entries);
    }

    // Where the next table of the same listing looks for its lines from.
    std::size_t Cursor() const { return cursor_; }

    void Add(const zr::EntryView &e) {
        const std::size_t at = ints_.size();
        ints_.resize(at + kFields);
        std::int32_t *row = ints_.data() + at;
        const zr::Timestamp t = e.time.value_or(zr::Timestamp{});
        const std::int32_t head[kHead] = {static_cast<std::int32_t>(e.type),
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
        std::copy(std::begin(head), std::end(head), row);
        const bool plainLine = IsAscii(e.line);
        const Span line = plainLine ? InInput(e.line) : Wide(e.line);
        const auto text = [&](std::string_view t) { return plainLine ? InLine(e.line, line.start, t) : Any(t); };
        // The texts the listing may lack are empty where it does.
        const auto optional = [&](std::string_view t) { return t.empty() ? kNone : text(t); };
        // The texts that most entries share with the entry before them (a
        // day's date, one owner) are given as the same run as before, so
        // that the loader makes one string of them, not one an entry.
        const auto repeated = [&](Previous &previous, std::string_view t, Span span) {
            if (span.length >= 0) previous = {t, span};
            return span;
        };
        const auto same = [&](Previous &previous, std::string_view t, auto make) {
            return previous.span.length >= 0 && Same(previous.text, t) ? previous.span : repeated(previous, t, make(t));
        };
        const Span texts[kTexts] = {
            same(date_, e.date, text),
            text(e.name),
            text(e.target),
            line,
            e.time && timeTexts_ ? Ascii(zr::to_string(*e.time)) : kNone,
            same(permissions_, e.permissions, optional),
            same(owner_, e.owner, optional),
            same(group_, e.group, optional),
            optional(e.unique),
            same(rights_, e.rights, optional),
        };
        std::int32_t *out = row + kHead;
        for (const Span &span : texts) {
            *out++ = span.start;
            *out++ = span.length;
        }
        if (plainLine || IsUtf8(e.line)) {
            out[0] = out[1] = -1;
        } else {
            out[0] = static_cast<std::int32_t>(raw_.size());
            out[1] = static_cast<std::int32_t>(e.line.size());
            raw_ += e.line;
        }
        out[2] = LinkCount(e.line, e.permissions, plainLine);
        sizes_.push_back(e.size ? static_cast<double>(*e.size) : -1.0);
    }

    // The header of the reply; the parts stay where it says until the
    // table changes.
    std::string Header() const {
        const std::uint32_t header[13] = {Count(sizes_.size()),   kFields,
                                          Address(ints_.data()),  Count(ints_.size()),
                                          Address(sizes_.data()), Count(sizes_.size()),
                                          Address(ascii_.data()), Count(ascii_.size()),
                                          Address(wide_.data()),  Count(wide_.size()),
                                          Address(raw_.data()),   Count(raw_.size()),
                                          Count(input_.size())};
        // WebAssembly is little-endian, as the loader's views read.
        return std::string(reinterpret_cast<const char *>(header), sizeof header);
    }

private:
    struct Span {
        std::int32_t start, length;
    };
    static constexpr Span kNone = {0, -1};
    // A text of the entry before and the run it was given as; the listing
    // keeps the text while the table is made.
    struct Previous {
        std::string_view text;
        Span span = kNone;
    };

    static std::uint32_t Count(std::size_t n) { return static_cast<std::uint32_t>(n); }
    static std::uint32_t Address(const void *p) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
    }

    // Eight bytes at a time: every entry's line is tested.
    static bool IsAscii(std::string_view text) {
        std::uint64_t high = 0;
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            high |= word;
        }
        for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
        return (high & 0x8080808080808080u) == 0;
    }

    // An ASCII text copied; its start counts on from the input's end.
    Span Ascii(std::string_view text) {
        const Span span{static_cast<std::int32_t>(input_.size() + ascii_.size()),
                        static_cast<std::int32_t>(text.size())};
        ascii_.append(text);
        return span;
    }

    // An ASCII line as the run of the input it is, looked for a little way
    // on from the last line found (the lines come in order, with at most a
    // line end, a total or a few columns a host's reader skips between);
    // else copied.
    Span InInput(std::string_view line) {
        constexpr std::size_t kLookAhead = 1024;
        if (input_.empty() || cursor_ > input_.size()) return Ascii(line);
        // Most lines start just past the line end of the one before.
        std::size_t start = input_.find_first_not_of("\r\n", cursor_);
        if (start == std::string_view::npos || !Same(input_.substr(start, line.size()), line)) {
            const std::size_t found = input_.substr(cursor_, line.size() + kLookAhead).find(line);
            if (found == std::string_view::npos) return Ascii(line);
            start = cursor_ + found;
        }
        cursor_ = start + line.size();
        return {static_cast<std::int32_t>(start), static_cast<std::int32_t>(line.size())};
    }

    // A text of an ASCII line whose copy starts at lineStart: the run of
    // that copy that it is (most texts are views of the line itself; a
    // name usually ends it), else a copy of its own.
    Span InLine(std::string_view line, std::int32_t lineStart, std::string_view t) {
        const auto address = [](const char *p) { return reinterpret_cast<std::uintptr_t>(p); };
        std::size_t at = std::string_view::npos;
        if (t.empty()) {
            at = 0;
        } else if (address(t.data()) >= address(line.data()) &&
                   address(t.data()) + t.size() <= address(line.data()) + line.size()) {
            at = static_cast<std::size_t>(t.data() - line.data());
        } else if (line.size() >= t.size() && Same(line.substr(line.size() - t.size()), t)) {
            at = line.size() - t.size();
        } else {
            at = line.find(t);
        }
        if (at == std::string_view::npos) return Any(t);
        return {lineStart + static_cast<std::int32_t>(at), static_cast<std::int32_t>(t.size())};
    }

    Span Any(std::string_view t) { return IsAscii(t) ? Ascii(t) : Wide(t); }

    // The text in UTF-16: as UTF-8 where it is valid, else each byte as
    // its Windows-1252 character.
    Span Wide(std::string_view text) {
        const std::size_t start = wide_.size();
        if (!IsUtf8(text)) {
            for (char c : text) wide_.push_back(Windows1252Char(static_cast<unsigned char>(c)));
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
                    wide_.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
                    wide_.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
                } else {
                    wide_.push_back(static_cast<char16_t>(point));
                }
                i += n;
            }
        }
        return {~static_cast<std::int32_t>(start), static_cast<std::int32_t>(wide_.size() - start)};
    }

    std::string_view input_;
    std::size_t cursor_ = 0;
    Previous date_, permissions_, owner_, group_, rights_;
    std::vector<std::int32_t> ints_;
    std::vector<double> sizes_;
    std::string ascii_;
    std::vector<char16_t> wide_;
    std::string raw_;
    bool timeTexts_ = true;
};

// The table the loader reads now.
Table gTable;

// The system the last zr_parse read its text with.
zr::SysId gParsedSystem = zr::SysId::Auto;
// Whether the last zr_parse read its text as MLSD because the caller asked
// for that wherever the text has MLSD's form.
bool gMlsdForm = false;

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

// A listing whose entries are handed over a table at a time, and whose
// text may be parsed a piece at a time before, so that the loader can let
// other work run between the steps.
struct Pending {
    zr::Listing listing;
    // The text parsed, which the loader holds until the listing's last
    // table, and the part of it not yet given to the listing.
    std::string_view input, unread;
    std::size_t pieceBytes = 0;
    zr::Listing::view_iterator next;
    std::size_t cursor = 0;  // Table::Cursor() after the table before
    bool timeTexts = true;
};
std::map<std::int32_t, std::unique_ptr<Pending>> gPending;
std::int32_t gLastPending = 0;
// The listing the last zr_parse left for zr_parse_more; 0 for none.
std::int32_t gPendingHandle = 0;

// Where a piece of at least `least` bytes of text ends: at a line end that
// a line starting in its first column follows, the first from `least` on
// within kSearch bytes, else the first line end from there; the whole text
// where that is shorter or has none. A line that carries on the one before
// it (a wrapped VMS name's size and dates, a long dls name's size) starts
// with blanks, and is then read with it in one piece.
std::size_t PieceEnd(std::string_view text, std::size_t least) {
    constexpr std::size_t kSearch = 64 * 1024;
    if (text.size() <= least) return text.size();
    const std::size_t first = text.find('\n', least - 1);
    if (first == std::string_view::npos) return text.size();
    for (std::size_t at = first; at != std::string_view::npos && at - first <= kSearch; at = text.find('\n', at + 1)) {
        if (at + 1 == text.size()) return text.size();
        const char c = text[at + 1];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return at + 1;
    }
    return first + 1;
}

// Gives the listing the next piece of its text, the last followed by
// finish(); the entries are handed over from the first once all is read.
void ParsePiece(Pending &pending) {
    const std::size_t end = PieceEnd(pending.unread, pending.pieceBytes);
    pending.listing.add(pending.unread.substr(0, end));
    pending.unread.remove_prefix(end);
    if (!pending.unread.empty()) return;
    pending.listing.finish();
    pending.next = pending.listing.views().begin();
}

// One step of pending: its next piece of text where some is left unread
// (an empty table), else the table of its next at most `most` entries (0:
// all); done once nothing is left.
std::string NextStep(Pending &pending, std::uint32_t most, bool &done) {
    gTable.Reset(pending.timeTexts, pending.input, pending.cursor);
    const zr::Listing::view_iterator end;
    if (!pending.unread.empty()) {
        ParsePiece(pending);
    } else {
        const std::size_t entries = pending.listing.size();
        gTable.Reserve(most == 0 || most > entries ? entries : most);
        for (std::uint32_t count = 0; pending.next != end && (most == 0 || count < most); ++pending.next, ++count)
            gTable.Add(*pending.next);
        pending.cursor = gTable.Cursor();
    }
    done = pending.unread.empty() && pending.next == end;
    return gTable.Header();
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

// A LIST (names 0) or NLST (names 1) reply parsed, giving the table of its
// first `most` entries (Table; 0: all of them), or with pieceBytes not 0
// and a longer text, reading its first piece of about that many bytes
// alone (an empty table); where pieces or entries are left,
// zr_pending_listing names the listing that zr_parse_more carries on. The
// text stays the caller's, and must stay put until that listing's last
// table or zr_parse_drop. The system read with is ListingSystem's
// (NameListSystem's for an NLST reply), from the system the caller named
// (Auto for none), the server's greeting and SYST reply ("" where not
// given) and the listed directory (dir); zr_parsed_system tells which.
// hasNow 0: year-less dates are read against the clock; else against
// nowMs, milliseconds since 1970. zone: ParseOptions::zone. timeTexts 0
// leaves out the times' ISO texts, here and in the listing's later tables.
// mlsdForm 1 reads a LIST reply of MLSD's form as MLSD whatever system is
// named (as basic-ftp, which asks for MLSD wherever it can, hands either
// reply to one parser); zr_mlsd_form tells whether it was.
ZR_EXPORT std::uint32_t zr_parse(std::int32_t named, const char *text, std::uint32_t textSize, const char *dir,
                                 std::uint32_t dirSize, int names, int hasNow, double nowMs, const char *zone,
                                 std::uint32_t zoneSize, std::uint32_t most, int timeTexts, const char *greeting,
                                 std::uint32_t greetingSize, const char *syst, std::uint32_t systSize, int mlsdForm,
                                 std::uint32_t pieceBytes) {
    gPendingHandle = 0;
    gMlsdForm = mlsdForm && !names && zr::identify_listing(Text(text, textSize)).system == zr::SysId::Mlsd;
    if (gMlsdForm) named = static_cast<std::int32_t>(zr::SysId::Mlsd);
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
        pending->input = listed;
        pending->timeTexts = timeTexts != 0;
        // A text of one piece is parsed whole, as parse() reads it.
        const bool inPieces = pieceBytes != 0 && listed.size() > pieceBytes;
        const std::string_view first = inPieces ? std::string_view() : listed;
        pending->listing = names ? zr::parse_names(gParsedSystem, first, listedDir, options)
                                 : zr::parse(gParsedSystem, first, listedDir, options);
        if (inPieces) {
            pending->unread = listed;
            pending->pieceBytes = pieceBytes;
        } else {
            pending->next = pending->listing.views().begin();
        }
        bool done = false;
        std::string out = NextStep(*pending, most, done);
        if (!done) {
            gPendingHandle = ++gLastPending;
            gPending[gPendingHandle] = std::move(pending);
        }
        return out;
    });
}

ZR_EXPORT std::int32_t zr_pending_listing() { return gPendingHandle; }

// The next step of the listing zr_parse left: its next piece of text (an
// empty table) while some is unread, else the table of its next at most
// `most` entries (an empty table for a handle it does not name);
// zr_pending_listing then names it while steps are left. The listing is
// freed with its last table, or by zr_parse_drop.
ZR_EXPORT std::uint32_t zr_parse_more(std::int32_t handle, std::uint32_t most) {
    gPendingHandle = 0;
    return Guarded([&] {
        const auto found = gPending.find(handle);
        if (found == gPending.end()) {
            gTable.Reset(true, {}, 0);
            return gTable.Header();
        }
        bool done = false;
        std::string out = NextStep(*found->second, most, done);
        gPendingHandle = done ? 0 : handle;
        if (done) gPending.erase(found);
        return out;
    });
}

ZR_EXPORT void zr_parse_drop(std::int32_t handle) { gPending.erase(handle); }

ZR_EXPORT std::int32_t zr_parsed_system() { return static_cast<std::int32_t>(gParsedSystem); }
ZR_EXPORT int zr_mlsd_form() { return gMlsdForm ? 1 : 0; }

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
