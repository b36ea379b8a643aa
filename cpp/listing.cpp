// Listings of the C++ interface: an owner of one listing of the store,
// parsed by the same host handlers as the C interface's, whose entries are
// read straight from the store, every text and the size whole.
#include <climits>
#include <new>
#include <stdexcept>
#include <utility>

#include "dates/timestamp.h"
#include "frame/sys.h"
#include "store/store.h"
#include "store/text.h"
#include "zrftpsn.hpp"

namespace zrftpsn {
namespace {

const SysEntry *Stored(const void *at) { return static_cast<const SysEntry *>(at); }

const SysEntry *FirstOf(int handle) {
    const SysList *l = SysListFind(handle);
    return l ? l->first : nullptr;
}

// The store compares and copies with memcmp and memcpy, which must not see
// a null pointer, even for no bytes.
const char *Bytes(std::string_view text) { return text.data() ? text.data() : ""; }

// Runs the host's parser over text into the listing, as the exports do.
void Run(SysId id, int handle, SysOp op, std::string_view text, std::string &dir_path) {
    // The handlers take a 32-bit length, and a longer text cut short would
    // lose entries without a word.
    if (text.size() > UINT_MAX) throw std::length_error("zrftpsn: a listing text of 4 GiB or more");
    // The entries reach the listing without the handle table's lock, as
    // they do through the C interface: one parse is one use of one listing.
    SysListInUse parsing(handle);
    // The handlers take writable pointers for the path operations' sake; a
    // listing operation only reads its text.
    SysDispatch(static_cast<::SysId>(id), handle, op, const_cast<char *>(Bytes(text)), dir_path.data(),
                static_cast<unsigned>(text.size()));
}

std::optional<Timestamp> TimeOf(const SysEntry &stored, SysId id, std::int64_t now) {
    SysTimestamp t;
    if (stored.dateLen == 0 ||
        !SysReadTimestamp(static_cast<std::int32_t>(id), stored.Date(), stored.dateLen, now, &t)) {
        return std::nullopt;
    }
    Timestamp out;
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
    return out;
}

std::int64_t SecondsOf(const ParseOptions &options) {
    const auto now = options.now ? *options.now : std::chrono::system_clock::now();
    return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
}

Entry MakeEntry(const SysEntry &stored, bool names, SysId id, std::int64_t now) {
    Entry e;
    e.type = static_cast<EntryType>(stored.type);
    // A name list has no size column: its entries' stored 0 is none.
    if (!names && stored.size != SYS_SIZE_NONE) e.size = stored.size;
    e.date.assign(stored.Date(), stored.dateLen);
    const char *name = stored.Name();
    const char *end = name + stored.nameLen;
    const char *arrow = stored.type == SYS_TYPE_LINK ? SysFindText(name, end, " -> ", 4) : nullptr;
    if (arrow) {
        e.name.assign(name, arrow);
        e.target.assign(arrow + 4, end);
    } else {
        e.name.assign(name, end);
    }
    e.line.assign(stored.Raw(), stored.rawLen);
    e.time = TimeOf(stored, id, now);
    return e;
}

}  // namespace

bool operator==(const Timestamp &a, const Timestamp &b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.nanosecond == b.nanosecond && a.fraction_digits == b.fraction_digits &&
           a.precision == b.precision && a.utc == b.utc;
}

bool operator!=(const Timestamp &a, const Timestamp &b) { return !(a == b); }

bool operator==(const Entry &a, const Entry &b) {
    return a.type == b.type && a.size == b.size && a.date == b.date && a.name == b.name && a.target == b.target &&
           a.line == b.line && a.time == b.time;
}

bool operator!=(const Entry &a, const Entry &b) { return !(a == b); }

Listing::Listing(SysId id, std::string_view dir_path, bool names, std::int64_t now)
    : id_(id), names_(names), now_(now), dir_path_(dir_path) {
    handle_ = SysListCreate();
    if (handle_ == 0) throw std::bad_alloc();
}

Listing::Listing(Listing &&other) noexcept
    : handle_(std::exchange(other.handle_, 0)),
      id_(std::exchange(other.id_, SysId::Auto)),
      names_(std::exchange(other.names_, false)),
      now_(other.now_),
      dir_path_(std::move(other.dir_path_)) {}

Listing &Listing::operator=(Listing &&other) noexcept {
    if (this != &other) {
        if (handle_) SysListDestroy(handle_);
        handle_ = std::exchange(other.handle_, 0);
        id_ = std::exchange(other.id_, SysId::Auto);
        names_ = std::exchange(other.names_, false);
        now_ = other.now_;
        dir_path_ = std::move(other.dir_path_);
    }
    return *this;
}

Listing::~Listing() {
    if (handle_) SysListDestroy(handle_);
}

void Listing::add(std::string_view text) {
    if (handle_) Run(id_, handle_, names_ ? SYSOP_NAMELIST : SYSOP_LISTADD, text, dir_path_);
}

std::optional<Entry> Listing::find(std::string_view name) const {
    const SysEntry *e = SysEntryLookup(handle_, Bytes(name), name.size());
    if (!e) return std::nullopt;
    return MakeEntry(*e, names_, id_, now_);
}

bool Listing::erase(std::string_view name) {
    SysList *l = SysListFind(handle_);
    SysEntry *e = l ? SysEntryLookup(handle_, Bytes(name), name.size()) : nullptr;
    if (!e) return false;
    SysEntryDelete(*l, e);
    return true;
}

Listing::size_type Listing::size() const noexcept {
    const SysList *l = SysListFind(handle_);
    return l ? l->entries : 0;
}

bool Listing::empty() const noexcept { return FirstOf(handle_) == nullptr; }

Listing::iterator Listing::begin() const noexcept { return iterator(FirstOf(handle_), names_, id_, now_); }

Listing::iterator Listing::end() const noexcept { return iterator(); }

Entry Listing::iterator::operator*() const { return MakeEntry(*Stored(at_), names_, id_, now_); }

Listing::iterator &Listing::iterator::operator++() noexcept {
    at_ = Stored(at_)->next;
    return *this;
}

Listing::iterator Listing::iterator::operator++(int) noexcept {
    iterator was = *this;
    ++*this;
    return was;
}

Listing parse(SysId id, std::string_view text, std::string_view dir_path, const ParseOptions &options) {
    Listing listing(id, dir_path, false, SecondsOf(options));
    Run(id, listing.handle_, SYSOP_LISTOPEN, text, listing.dir_path_);
    return listing;
}

Listing parse_names(SysId id, std::string_view text, std::string_view dir_path, const ParseOptions &options) {
    Listing listing(id, dir_path, true, SecondsOf(options));
    Run(id, listing.handle_, SYSOP_NAMELIST, text, listing.dir_path_);
    return listing;
}

}  // namespace zrftpsn
