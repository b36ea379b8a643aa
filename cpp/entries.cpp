// Complete entries through C (zrftpsn_entries.h): a table of C++ listings
// under int handles, each entry written into the caller's record from its
// view, so the C walk reads what the C++ view walk reads and copies no
// text.
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zrftpsn.hpp"
#include "zrftpsn_entries.h"

namespace zr = zrftpsn;

namespace {

// One listing of this interface and the place of its walk: the entry the
// next ZRSYSEntryNext gives.
struct Record {
    zr::Listing listing;
    zr::Listing::view_iterator next;
};

// Handles count up from far above the small numbers of zrftpsn.h's
// listings, so that a handle of one interface given to the other finds
// nothing rather than someone else's listing.
constexpr int kFirstHandle = 1 << 24;

struct Table {
    std::mutex lock;
    std::unordered_map<int, std::unique_ptr<Record>> open;
    int last = kFirstHandle - 1;
};

// Made on first use and never destroyed, so that a listing closed while
// the process exits still finds it.
Table &Listings() {
    static Table *table = new Table;
    return *table;
}

// The record of an open handle, or null. The record itself is used
// outside the lock: one listing is one thread's at a time.
Record *Find(int list) {
    Table &t = Listings();
    std::lock_guard<std::mutex> hold(t.lock);
    auto found = t.open.find(list);
    return found == t.open.end() ? nullptr : found->second.get();
}

// The next handle that no open listing has, after the last one given.
int Keep(std::unique_ptr<Record> record) {
    Table &t = Listings();
    std::lock_guard<std::mutex> hold(t.lock);
    do {
        t.last = t.last == INT_MAX ? kFirstHandle : t.last + 1;
    } while (t.open.count(t.last) != 0);
    t.open.emplace(t.last, std::move(record));
    return t.last;
}

std::string_view Text(const char *text, unsigned len) { return text ? std::string_view(text, len) : ""; }

SysTextSpan Span(std::string_view text) {
    // An empty view may have no place at all; the record promises one.
    return {text.empty() ? "" : text.data(), text.size()};
}

SysEntryTime TimeOf(const zr::Timestamp &t) {
    SysEntryTime out{};
    out.year = t.year;
    out.month = t.month;
    out.day = t.day;
    out.hour = t.hour;
    out.minute = t.minute;
    out.second = t.second;
    out.nanosecond = t.nanosecond;
    out.fractionDigits = t.fraction_digits;
    out.precision = t.precision == zr::TimePrecision::Second   ? SYS_TIME_SECOND
                    : t.precision == zr::TimePrecision::Minute ? SYS_TIME_MINUTE
                                                               : SYS_TIME_DAY;
    out.utc = t.utc ? 1 : 0;
    // The moment is known only in UTC: a local time's zone is not listed.
    if (t.utc) {
        if (auto at = zr::to_sys_time(t)) {
            out.seconds = std::chrono::floor<std::chrono::seconds>(at->time_since_epoch()).count();
            out.hasSeconds = 1;
        }
    }
    return out;
}

void Write(const zr::EntryView &v, SysEntryInfo *out) {
    *out = SysEntryInfo{};
    out->type = static_cast<uint32_t>(v.type);
    if (v.size) {
        out->size = *v.size;
        out->hasSize = 1;
    }
    if (v.time) {
        out->time = TimeOf(*v.time);
        out->hasTime = 1;
    }
    if (v.mode) {
        out->mode = *v.mode;
        out->hasMode = 1;
    }
    out->name = Span(v.name);
    out->target = Span(v.target);
    out->line = Span(v.line);
    out->date = Span(v.date);
    out->permissions = Span(v.permissions);
    out->owner = Span(v.owner);
    out->group = Span(v.group);
    out->unique = Span(v.unique);
    out->rights = Span(v.rights);
}

// The clock of ParseOptions counts nanoseconds in 64 bits.
bool ClockHolds(int64_t seconds) {
    using std::chrono::duration_cast;
    using Ticks = std::chrono::system_clock::duration;
    constexpr auto most = duration_cast<std::chrono::seconds>(Ticks::max()).count();
    constexpr auto least = duration_cast<std::chrono::seconds>(Ticks::min()).count();
    return seconds > least && seconds < most;
}

// No exception may leave a C function: each becomes its code. A bad zone
// is all the interface throws std::invalid_argument for, and out of memory
// (std::bad_alloc) all else.
template <typename Call>
int Guarded(Call call) noexcept {
    try {
        return call();
    } catch (const std::invalid_argument &) {
        return SYS_ERR_OPTION;
    } catch (...) {
        return SYS_ERR_MEMORY;
    }
}

// The walk's next entry into *entry, and the walk a step on.
int Give(Record &r, SysEntryInfo *entry) {
    if (r.next == zr::Listing::view_iterator()) return 0;
    Write(*r.next, entry);
    ++r.next;
    return 1;
}

int Open(SysId id, const char *dirPath, const char *text, unsigned len, const SysListingOptions *options, int *list) {
    const SysListingOptions none{};
    const SysListingOptions &o = options ? *options : none;
    zr::ParseOptions how;
    if (o.hasNow) {
        if (!ClockHolds(o.now)) return SYS_ERR_OPTION;
        how.now = std::chrono::system_clock::time_point(std::chrono::seconds(o.now));
    }
    if (o.zone) how.zone = o.zone;
    const auto system = zr::SysId(id);
    const std::string_view dir = dirPath ? std::string_view(dirPath) : std::string_view();
    auto record = std::make_unique<Record>();
    record->listing =
        o.names ? zr::parse_names(system, Text(text, len), dir, how) : zr::parse(system, Text(text, len), dir, how);
    record->next = record->listing.views().begin();
    *list = Keep(std::move(record));
    return SYS_OK;
}

}  // namespace

extern "C" {

const char *ZRSYSCALL ZRSYSErrorText(int result) {
    switch (result) {
        case SYS_OK: return "done";
        case SYS_ERR_NULL: return "a pointer that must not be null was null";
        case SYS_ERR_HANDLE: return "no listing is open with that handle";
        case SYS_ERR_OPTION:
            return "an option is out of range: a zone that names no zone, or a time the clock cannot hold";
        case SYS_ERR_MEMORY: return "memory ran out";
        case SYS_ERR_SYSTEM: return "the text names no system";
        default: return "not a result of this library";
    }
}

int ZRSYSCALL ZRSYSListingOpen(SysId id, const char *dirPath, const char *text, unsigned len,
                               const SysListingOptions *options, int *list) {
    if (!list) return SYS_ERR_NULL;
    return Guarded([&] { return Open(id, dirPath, text, len, options, list); });
}

int ZRSYSCALL ZRSYSListingClose(int list) {
    std::unique_ptr<Record> gone;
    {
        Table &t = Listings();
        std::lock_guard<std::mutex> hold(t.lock);
        auto found = t.open.find(list);
        if (found == t.open.end()) return SYS_ERR_HANDLE;
        gone = std::move(found->second);
        t.open.erase(found);
    }
    // Freed outside the lock: a large listing takes a while.
    gone.reset();
    return SYS_OK;
}

int ZRSYSCALL ZRSYSListingCount(int list, uint32_t *entries, uint32_t *unread) {
    const Record *r = Find(list);
    if (!r) return SYS_ERR_HANDLE;
    if (entries) *entries = static_cast<uint32_t>(r->listing.size());
    if (unread) *unread = static_cast<uint32_t>(r->listing.unread_lines());
    return SYS_OK;
}

int ZRSYSCALL ZRSYSEntryFirst(int list, SysEntryInfo *entry) {
    Record *r = Find(list);
    if (!r) return SYS_ERR_HANDLE;
    if (!entry) return SYS_ERR_NULL;
    r->next = r->listing.views().begin();
    return Give(*r, entry);
}

int ZRSYSCALL ZRSYSEntryNext(int list, SysEntryInfo *entry) {
    Record *r = Find(list);
    if (!r) return SYS_ERR_HANDLE;
    if (!entry) return SYS_ERR_NULL;
    return Give(*r, entry);
}

int ZRSYSCALL ZRSYSEntryFind(int list, const char *name, unsigned len, SysEntryInfo *entry) {
    const Record *r = Find(list);
    if (!r) return SYS_ERR_HANDLE;
    if (!entry) return SYS_ERR_NULL;
    return Guarded([&] {
        std::optional<zr::EntryView> found = r->listing.find_view(Text(name, len));
        if (!found) return 0;
        Write(*found, entry);
        return 1;
    });
}

int ZRSYSCALL ZRSYSEntryErase(int list, const char *name, unsigned len) {
    Record *r = Find(list);
    if (!r) return SYS_ERR_HANDLE;
    return Guarded([&] {
        const std::string_view key = Text(name, len);
        std::optional<zr::EntryView> found = r->listing.find_view(key);
        if (!found) return 0;
        // Views of one entry share the place of its line: the walk's next
        // entry is the one going when their lines are one.
        if (r->next != zr::Listing::view_iterator() && (*r->next).line.data() == found->line.data()) ++r->next;
        r->listing.erase(key);
        return 1;
    });
}

int ZRSYSCALL ZRSYSFromListing(const char *text, unsigned len, double *share) {
    return Guarded([&] {
        const zr::ListingForm form = zr::identify_listing(Text(text, len));
        if (share) *share = form.share;
        return static_cast<int>(form.system);
    });
}

int ZRSYSCALL ZRSYSListingSystem(SysId named, const char *text, unsigned len) {
    return Guarded([&] { return static_cast<int>(zr::listing_system(zr::SysId(named), Text(text, len))); });
}

int ZRSYSCALL ZRSYSChooseSystem(const char *greeting, const char *syst, const char *pwd, const char *listing,
                                unsigned len) {
    return Guarded([&] {
        zr::ServerReplies server;
        server.greeting = greeting ? greeting : "";
        server.syst = syst ? syst : "";
        server.pwd = pwd ? pwd : "";
        return static_cast<int>(zr::choose_system(server, Text(listing, len)));
    });
}

int ZRSYSCALL ZRSYSSystemAt(unsigned index, SysId *id, SysTextSpan *name) {
    return Guarded([&] {
        // Read once and kept for the process: the names are handed out as
        // static text.
        static const std::vector<zr::System> *catalogue = new std::vector<zr::System>(zr::systems());
        if (index >= catalogue->size()) return 0;
        const zr::System &s = (*catalogue)[index];
        if (id) *id = static_cast<SysId>(s.id);
        if (name) *name = Span(s.name);
        return 1;
    });
}

int ZRSYSCALL ZRSYSSystemFromName(const char *name, unsigned len, SysId *id) {
    if (!id) return SYS_ERR_NULL;
    return Guarded([&] {
        const std::optional<zr::SysId> found = zr::system_from_name(Text(name, len));
        if (!found) return SYS_ERR_SYSTEM;
        *id = static_cast<SysId>(*found);
        return SYS_OK;
    });
}

int ZRSYSCALL ZRSYSReleaseMemory(void) {
    zr::release_memory();
    return SYS_OK;
}

}  // extern "C"
