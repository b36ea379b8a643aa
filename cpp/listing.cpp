// Listings of the C++ interface: an owner of one listing of the store,
// parsed by the same host handlers as the C interface's, whose entries are
// read straight from the store, every text and the size whole.
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "cpp/zone.h"
#include "dates/date_fields.h"
#include "dates/timestamp.h"
#include "frame/host_table.h"
#include "frame/sys.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "ident/shapes.h"
#include "store/handles.h"
#include "store/index.h"
#include "store/text.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace zrftpsn {
inline namespace v4 {
namespace {

const SysEntry *Stored(const void *at) { return static_cast<const SysEntry *>(at); }

const SysEntry *FirstOf(int handle) {
    const SysList *l = SysListFind(handle);
    return l ? l->first : nullptr;
}

// Entry::name is a link's own name, and find(e.name) finds e.
constexpr bool kLinksByOwnName = true;

// The store compares and copies with memcmp and memcpy, which must not see
// a null pointer, even for no bytes.
const char *Bytes(std::string_view text) { return text.data() ? text.data() : ""; }

// What a parse read: the non-blank lines of its text, and of them those
// that gave an entry or are headings and totals its host is known to send.
struct LinesRead {
    std::size_t lines = 0;
    std::size_t read = 0;
    bool nul = false;  // the text held a NUL
};

// A count of the lines of a text, as its parse goes or after it. A name
// list sends no headings.
SysLineCount StartCount(SysId id, bool names, std::string_view text) {
    return SysStartLineCount(names ? SYS_AUTO : static_cast<::SysId>(id), text.data(), text.size());
}

// The non-blank lines of a text and its host's headings and totals among
// them.
SysLineCounts CountLines(SysId id, bool names, std::string_view text) {
    SysLineCount count = StartCount(id, names, text);
    return SysFinishLineCount(count);
}

// Runs the host's parser over text into the listing, as the exports do.
LinesRead Run(SysId id, int handle, bool names, std::string_view text, const std::string &dir_path,
              SysColumnsKept &columns) {
    // The handlers take a 32-bit length, and a longer text cut short would
    // lose entries without a word.
    if (text.size() > UINT_MAX) throw std::length_error("zrftpsn: a listing text of 4 GiB or more");
    SysList *l = SysListFind(handle);
    if (!l) return {};
    // An entry the store could not keep would leave a listing that looks
    // whole but is not.
    size_t refused = l->refused;
    const std::size_t before = l->entries;
    // The lines are counted as the parse stores their entries, while each
    // line is still in the caches.
    SysLineCount count = StartCount(id, names, text);
    l->entryStored = SysCountEntryLine;
    l->entryStoredTo = &count;
    SysParseList(static_cast<::SysId>(id), *l, names ? SYSOP_NAMELIST : SYSOP_LISTADD, Bytes(text), dir_path.c_str(),
                 static_cast<unsigned>(text.size()), &columns);
    l->entryStored = nullptr;
    l->entryStoredTo = nullptr;
    if (l->refused != refused) throw std::bad_alloc();
    const SysLineCounts lines = SysFinishLineCount(count);
    return {lines.lines, l->entries - before + lines.extras, count.sawNul};
}

// The non-blank lines that gave no entry. A line may give more than one
// entry, so the count is taken of the totals, not of each piece.
std::size_t Unread(const LinesRead &total) { return total.lines > total.read ? total.lines - total.read : 0; }

// The listing parser of a text: nullptr for a name list, whose lines
// read alike wherever they stand, and for an id that parses nothing.
SysListingParser ParserOf(SysId id, bool names) {
    const SysHostRow *row = names ? nullptr : SysHostOf(static_cast<::SysId>(id));
    return row ? row->ops->parse : nullptr;
}

// Whether the parser ends a listing at its first NUL: the rest of the
// reply, in the same text or a later one, gives nothing.
bool EndsAtNul(SysListingParser parser) { return parser == kSysUnixHost.parse || parser == kSysNetWareHost.parse; }

// Whether the first lines of a reply wait for the lines after them, where
// its host lets a later line decide how they read (SysHostOps::formOpen).
bool WaitsForItsForm(SysId id, bool names, std::string_view lines) {
    const SysHostRow *row = names ? nullptr : SysHostOf(static_cast<::SysId>(id));
    return row && row->ops->formOpen && row->ops->formOpen(lines.data(), lines.data() + lines.size());
}

// A later text continues the reply just past a line end. The Other host's
// parser passes a run of line ends after a line over as one but gives a
// text that begins with one an empty first entry, which inside the whole
// reply it would not: the run is passed over here. (Hosts that read a
// blank line after a line end as a line of its own read it so at the start
// of a text too, and the rest give a blank line nothing.)
std::string_view ContinuedText(SysListingParser parser, std::string_view text) {
    if (parser != kSysOtherHost.parse) return text;
    const std::size_t start = text.find_first_not_of(std::string_view("\r\n\0", 3));
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// A local time of day in UTC by the server's zone; a date alone (no
// time of day to place) and a time already in UTC stay as they are.
SysTimestamp InZone(const SysTimestamp &t, const detail::Zone *zone) {
    if (!zone || t.utc || t.precision == SysTimePrecision::Day) return t;
    std::int64_t local = SysDaysFromCivil(t.year, t.month, t.day) * 86400 + std::int64_t{t.hour} * 3600 +
                         std::int64_t{t.minute} * 60 + t.second;
    SysTimestamp out;
    if (!SysTimestampFromSeconds(zone->ToUtc(local), &out)) return t;
    out.nanosecond = t.nanosecond;
    out.fractionDigits = t.fractionDigits;
    out.precision = t.precision;
    out.utc = true;
    return out;
}

void PutTime(const SysTimestamp &t, Timestamp &out) {
    out.year = t.year;
    out.month = t.month;
    out.day = t.day;
    out.hour = t.hour;
    out.minute = t.minute;
    out.second = t.second;
    out.nanosecond = t.nanosecond;
    out.fraction_digits = t.fractionDigits;
    out.precision = t.precision == SysTimePrecision::Second   ? TimePrecision::Second
                    : t.precision == SysTimePrecision::Minute ? TimePrecision::Minute
                                                              : TimePrecision::Day;
    out.utc = t.utc;
}

// The time of the facts, placed in the server's zone where one is given.
// Made in the place it is returned to (the view's own member): one built
// aside and copied in would make the copy's wide loads wait for its narrow
// stores.
std::optional<Timestamp> TimeOf(const SysKeptFacts &facts, const detail::Zone *zone) {
    std::optional<Timestamp> time;
    if (facts.hasTime && zone) {
        PutTime(InZone(facts.time, zone), time.emplace());
    } else if (facts.hasTime) {
        PutTime(facts.time, time.emplace());
    }
    return time;
}

std::string_view RunOf(const SysKeptFacts &facts, SysFactsRun run) { return {facts.runText[run], facts.runLen[run]}; }

// Copies n bytes. Most of an entry's texts are short (permissions, owner,
// group, date): those are moved by two fixed-size moves that overlap, not
// by a call.
void CopyText(char *to, const char *from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n != 0) {
        std::memcpy(to, from, n);
    }
}

// A text copied into a string that keeps its memory: an iterator fills one
// Entry in turn with every entry of its walk, and most of an entry's texts
// (owner, group, permissions) are no longer than the previous entry's.
// Those are written in place, which the library's general replace, with
// its checks for overlap, is not. The text never lies in out.
void Put(std::string &out, std::string_view text) {
    const std::size_t n = text.size();
    if (n > out.size()) {
        out.assign(text);
        return;
    }
    CopyText(&out[0], text.data(), n);
    out.erase(n);
}

// An optional text made the view's text, as Put.
void Assign(std::optional<std::string> &out, std::string_view text) {
    if (text.empty()) {
        out.reset();
    } else if (out) {
        Put(*out, text);
    } else {
        out.emplace(text);
    }
}

// Fills e with the view's members, the texts copied into e's own strings.
void Fill(Entry &e, const EntryView &view) {
    e.type = view.type;
    e.size = view.size;
    Put(e.date, view.date);
    Put(e.name, view.name);
    Put(e.target, view.target);
    Put(e.line, view.line);
    e.time = view.time;
    Assign(e.permissions, view.permissions);
    e.mode = view.mode;
    Assign(e.owner, view.owner);
    Assign(e.group, view.group);
    Assign(e.unique, view.unique);
    Assign(e.rights, view.rights);
}

// What a host's line reader is given: year-less dates are placed against
// now on the server's clock.
SysLineContext ContextOf(const SysHostRow &row, std::int64_t now, const detail::Zone *zone) {
    SysLineContext context;
    context.sysId = static_cast<std::int32_t>(row.id);
    SysPlaceYearlessDates(zone ? now + zone->OffsetAt(now) : now, context);
    context.readDate = row.ops->readDate;
    return context;
}

// How a listing's entries are read: what the listing was parsed as and the
// moment and zone its times are placed by.
struct Reading {
    bool names;  // a name list: its lines show a name alone
    SysId id;
    std::int64_t now;
    const detail::Zone *zone;
};

// What the host's reader finds in the stored line, as the listing kept it
// when the entry was stored (else read now): size, time and type where it
// reads them, and the rest of what the line shows. The one place where an
// entry's facts are had, for views and entries alike. Written into the
// caller's record: one returned from two places is copied out whole, and
// the copy's wide loads wait for the reading's narrow stores.
void EntryFacts(const Reading &how, const SysEntry &stored, SysKeptFacts &kept) {
    if (SysEntryFacts(stored, kept)) return;
    SysLineFacts facts;
    const SysHostRow *row = SysHostOf(static_cast<::SysId>(how.id));
    SysLineReader reader = row ? row->ops->readLine : nullptr;
    if (reader) reader(stored, ContextOf(*row, how.now, how.zone), facts);
    kept = SysKeptFactsOf(facts);
}

std::int64_t SecondsOf(const ParseOptions &options) {
    const auto now = options.now ? *options.now : std::chrono::system_clock::now();
    return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
}

// Every member given at once: a view made empty first and filled after
// the calls that read its entry would be zeroed whole and written again.
EntryView ViewOf(const Reading &how, const SysEntry &stored) {
    const char *name = stored.Name();
    const size_t own = SysOwnNameLen(stored);
    // What follows the own name of a link is " -> " and its target.
    const std::string_view target =
        own < stored.NameLen() ? std::string_view(name + own + 4, stored.NameLen() - own - 4) : std::string_view();
    const std::string_view date(stored.Date(), stored.DateLen());
    const std::string_view line(stored.Raw(), stored.RawLen());
    const auto type = static_cast<EntryType>(stored.type);
    // A name list's line is a name alone: no size, date or anything else.
    if (how.names) return EntryView{type, {}, date, {name, own}, target, line, {}, {}, {}, {}, {}, {}, {}};
    SysKeptFacts facts;
    EntryFacts(how, stored, facts);
    return EntryView{facts.type != 0 ? static_cast<EntryType>(facts.type) : type,
                     facts.hasSize ? std::optional<std::uint64_t>(facts.size) : std::nullopt,
                     date,
                     {name, own},
                     target,
                     line,
                     TimeOf(facts, how.zone),
                     RunOf(facts, kSysRunPermissions),
                     facts.hasMode ? std::optional<std::uint32_t>(facts.mode) : std::nullopt,
                     RunOf(facts, kSysRunOwner),
                     RunOf(facts, kSysRunGroup),
                     RunOf(facts, kSysRunUnique),
                     RunOf(facts, kSysRunRights)};
}

Entry MakeEntry(const Reading &how, const SysEntry &stored) { return to_entry(ViewOf(how, stored)); }

}  // namespace

// The name index is made by the first find, which a const Listing may
// see from several threads at once: the others wait for it, and from then
// on lookups only read. add, finish and erase (which have the listing to
// themselves) keep the index as the store does, and make it anew at the
// next find where the store had to drop it.
struct Listing::Lookup {
    std::mutex making;
    std::atomic<bool> made{false};
    // The columns the host learned from the first entry line, which hold
    // for every later piece add takes: the pieces read as the whole reply.
    SysColumnsKept columns{};
    // The lines of every text parsed so far, for unread_lines, whether
    // there was one, and whether it ended the reply.
    LinesRead total;
    bool begun = false;
    bool ended = false;  // a NUL ended the reply for the host's parser
};

std::string to_string(EntryType type) {
    switch (type) {
        case EntryType::Dir: return "dir";
        case EntryType::File: return "file";
        case EntryType::Link: return "link";
        case EntryType::Disk: return "disk";
        default: return "unknown";
    }
}

bool operator==(const Timestamp &a, const Timestamp &b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.nanosecond == b.nanosecond && a.fraction_digits == b.fraction_digits &&
           a.precision == b.precision && a.utc == b.utc;
}

bool operator!=(const Timestamp &a, const Timestamp &b) { return !(a == b); }

bool operator==(const Entry &a, const Entry &b) {
    return a.type == b.type && a.size == b.size && a.date == b.date && a.name == b.name && a.target == b.target &&
           a.line == b.line && a.time == b.time && a.permissions == b.permissions && a.mode == b.mode &&
           a.owner == b.owner && a.group == b.group && a.unique == b.unique && a.rights == b.rights;
}

bool operator!=(const Entry &a, const Entry &b) { return !(a == b); }

Entry to_entry(const EntryView &view) {
    Entry e;
    Fill(e, view);
    return e;
}

Listing::Listing(SysId id, std::string_view dir_path, bool names, std::int64_t now,
                 std::shared_ptr<const detail::Zone> zone)
    : id_(id), names_(names), now_(now), zone_(std::move(zone)), dir_path_(dir_path) {
    lookup_ = std::make_unique<Lookup>();
    handle_ = SysListCreate();
    if (handle_ == 0) throw std::bad_alloc();
    // Every entry is read whole, so its line is read once, as it is stored.
    const SysHostRow *row = SysHostOf(static_cast<::SysId>(id));
    if (!names && row && row->ops->readLine) {
        SysList *l = SysListFind(handle_);
        l->keepsFacts = true;
        l->factsReader = row->ops->readLine;
        l->factsContext = ContextOf(*row, now, zone_.get());
    }
}

Listing::Listing() noexcept = default;

Listing::Listing(Listing &&other) noexcept
    : handle_(std::exchange(other.handle_, 0)),
      id_(std::exchange(other.id_, SysId::Auto)),
      names_(std::exchange(other.names_, false)),
      now_(other.now_),
      zone_(std::move(other.zone_)),
      unread_(std::exchange(other.unread_, 0)),
      dir_path_(std::move(other.dir_path_)),
      held_(std::exchange(other.held_, std::string())),
      lookup_(std::move(other.lookup_)) {}

Listing &Listing::operator=(Listing &&other) noexcept {
    if (this != &other) {
        if (handle_) SysListDestroy(handle_);
        handle_ = std::exchange(other.handle_, 0);
        id_ = std::exchange(other.id_, SysId::Auto);
        names_ = std::exchange(other.names_, false);
        now_ = other.now_;
        zone_ = std::move(other.zone_);
        unread_ = std::exchange(other.unread_, 0);
        dir_path_ = std::move(other.dir_path_);
        held_ = std::exchange(other.held_, std::string());
        lookup_ = std::move(other.lookup_);
    }
    return *this;
}

Listing::~Listing() {
    if (handle_) SysListDestroy(handle_);
}

void Listing::parse_more(std::string_view text) {
    Lookup &state = *lookup_;
    const SysListingParser parser = ParserOf(id_, names_);
    if (state.begun) text = ContinuedText(parser, text);
    if (text.empty()) return;
    state.begun = true;
    // Past the NUL that ended the reply its lines are counted, as in the
    // whole reply, and read no more.
    LinesRead read;
    if (state.ended) {
        const SysLineCounts lines = CountLines(id_, names_, text);
        read = {lines.lines, lines.extras};
    } else {
        read = Run(id_, handle_, names_, text, dir_path_, state.columns);
        state.ended = (EndsAtNul(parser) || state.columns.by == SysMvsUnixTag()) && read.nul;
    }
    state.total.lines += read.lines;
    state.total.read += read.read;
    unread_ = Unread(state.total);
    // The store drops an index it has no memory to grow; the next find
    // makes it anew.
    const SysList *l = SysListFind(handle_);
    if (l && !l->index) lookup_->made.store(false, std::memory_order_relaxed);
}

void Listing::add(std::string_view piece) {
    if (!handle_) return;
    // Lines are parsed once they are whole: up to the last LF (a CR LF
    // split between pieces ends at its LF). The rest waits for the next
    // piece, or for finish().
    const size_t last = piece.rfind('\n');
    if (last == std::string_view::npos) {
        held_.append(piece);
        return;
    }
    const std::string_view whole = piece.substr(0, last + 1), rest = piece.substr(last + 1);
    // Taken out first, so that a parse that throws leaves nothing held to
    // be read twice.
    std::string lines = std::exchange(held_, std::string());
    if (!lines.empty()) lines.append(whole);
    const std::string_view text = lines.empty() ? whole : std::string_view(lines);
    if (!lookup_->begun && WaitsForItsForm(id_, names_, text)) {
        held_ = lines.empty() ? std::string(whole) : std::move(lines);
        held_.append(rest);
        return;
    }
    held_.assign(rest);
    parse_more(text);
}

void Listing::finish() {
    if (!handle_ || held_.empty()) return;
    parse_more(std::exchange(held_, std::string()));
}

const void *Listing::look_up(std::string_view name) const {
    SysList *l = SysListFind(handle_);
    if (!l) return nullptr;
    if (!lookup_->made.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> hold(lookup_->making);
        // Without memory for the index, lookups walk the listing.
        SysListMakeIndex(*l, kLinksByOwnName);
        lookup_->made.store(true, std::memory_order_release);
    }
    return SysEntryLookupAsIs(*l, Bytes(name), name.size(), kLinksByOwnName);
}

std::optional<Entry> Listing::find(std::string_view name) const {
    const void *e = look_up(name);
    if (!e) return std::nullopt;
    return MakeEntry({names_, id_, now_, zone_.get()}, *Stored(e));
}

std::optional<EntryView> Listing::find_view(std::string_view name) const {
    const void *e = look_up(name);
    if (!e) return std::nullopt;
    return ViewOf({names_, id_, now_, zone_.get()}, *Stored(e));
}

bool Listing::erase(std::string_view name) {
    SysList *l = SysListFind(handle_);
    SysEntry *e = l ? SysEntryLookup(*l, Bytes(name), name.size(), kLinksByOwnName) : nullptr;
    if (!e) return false;
    SysEntryDelete(*l, e);
    return true;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): iterators go by value, as the standard containers take them
Listing::iterator Listing::erase(iterator position) {
    SysList *l = SysListFind(handle_);
    if (!l || !position.at_) return end();
    // The iterator walks the entries as read-only; this listing owns them.
    auto *e = const_cast<SysEntry *>(Stored(position.at_));
    const SysEntry *next = e->next;
    SysEntryDelete(*l, e);
    return iterator(next, names_, id_, now_, zone_);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): iterators go by value, as the standard containers take them
Listing::view_iterator Listing::erase(view_iterator position) {
    SysList *l = SysListFind(handle_);
    if (!l || !position.at_) return {};
    // The iterator walks the entries as read-only; this listing owns them.
    auto *e = const_cast<SysEntry *>(Stored(position.at_));
    const SysEntry *next = e->next;
    SysEntryDelete(*l, e);
    return view_iterator(next, names_, id_, now_, zone_.get());
}

Listing::size_type Listing::size() const noexcept {
    const SysList *l = SysListFind(handle_);
    return l ? l->entries : 0;
}

bool Listing::empty() const noexcept { return FirstOf(handle_) == nullptr; }

Listing::iterator Listing::begin() const noexcept { return iterator(FirstOf(handle_), names_, id_, now_, zone_); }

Listing::iterator Listing::end() const noexcept { return iterator(); }

Listing::view_range Listing::views() const noexcept {
    return view_range(view_iterator(FirstOf(handle_), names_, id_, now_, zone_.get()));
}

const Entry &Listing::iterator::operator*() const {
    if (made_ != at_) {
        Fill(entry_, ViewOf({names_, id_, now_, zone_.get()}, *Stored(at_)));
        made_ = at_;
    }
    return entry_;
}

EntryView Listing::view_iterator::operator*() const { return ViewOf({names_, id_, now_, zone_}, *Stored(at_)); }

Listing::view_iterator &Listing::view_iterator::operator++() noexcept {
    at_ = Stored(at_)->next;
    return *this;
}

Listing::view_iterator Listing::view_iterator::operator++(int) noexcept {
    view_iterator was = *this;
    ++*this;
    return was;
}

Listing::iterator &Listing::iterator::operator++() noexcept {
    at_ = Stored(at_)->next;
    return *this;
}

Listing::iterator Listing::iterator::operator++(int) {
    iterator was = *this;
    ++*this;
    return was;
}

Listing parse(SysId id, std::string_view text, std::string_view dir_path, const ParseOptions &options) {
    Listing listing(id, dir_path, false, SecondsOf(options), detail::MakeZone(options.zone));
    listing.parse_more(text);
    return listing;
}

Listing parse_names(SysId id, std::string_view text, std::string_view dir_path, const ParseOptions &options) {
    Listing listing(id, dir_path, true, SecondsOf(options), detail::MakeZone(options.zone));
    listing.parse_more(text);
    return listing;
}

}  // namespace v4
}  // namespace zrftpsn
