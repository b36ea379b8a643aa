// zrftpsn.hpp -- FTP server system support: the library's C++ interface.
//
// The same identification, listing parsers and path rules as the C
// interface (zrftpsn.h), with values in place of handles and caller-sized
// buffers: texts go in as std::string_view and come out whole as
// std::string, a listing is an owner object, an entry a plain record.
//
// Conventions that hold for everything below:
//   - Bad server text is never an error: the parsers take any bytes and
//     give the entries they can read. The only exceptions are
//     std::bad_alloc when memory runs out, std::length_error for a
//     listing text of 4 GiB or more, and std::invalid_argument for a
//     ParseOptions::zone that names no zone.
//   - Texts are bytes in the server's code page (Windows-1252 for the
//     catalogue); nothing is converted. Listing texts may hold any byte,
//     NUL included; identification and path texts are read up to their
//     first NUL, as the C interface reads them.
//   - Threads: distinct Listing objects may be made, used, moved and
//     destroyed from different threads at the same time, and the
//     identification, path and catalogue functions may be called from any
//     number of threads at once. One Listing follows the standard
//     library's rule: any number of threads may call its const members
//     (find, size, begin and walking) at once, the first find making the
//     lookup index while the others wait for it; add, finish, erase, moving
//     and destroying it need the listing to themselves. An iterator is its
//     thread's own.
//   - The names are in the inline namespace zrftpsn::v4, so a program
//     built against one major version never links another's by mistake.
//   - On Linux this interface is part of libzrftpsn.so. On Windows the
//     DLL's export table holds the C interface alone, so C++ programs link
//     the static library zrftpsn_static.
#ifndef ZRFTPSN_HPP
#define ZRFTPSN_HPP

// string_view, optional and the rest: the CMake package asks for C++17
// (cxx_std_17), and any other build must too.
#if __cplusplus < 201703L && !(defined(_MSVC_LANG) && _MSVC_LANG >= 201703L)
#error "zrftpsn.hpp needs C++17 or later (e.g. -std=c++17); the C interface zrftpsn.h needs no C++"
#endif

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The header stands alone: it takes none of the C interface's macros and
// names (zrftpsn.h), which a program may include beside it.

// The library exports what this header declares, and nothing else of its
// C++ code.
#if defined(ZRFTPSN_BUILDING) && !defined(_WIN32)
#pragma GCC visibility push(default)
#endif

namespace zrftpsn {
inline namespace v4 {

// A host system or listing form; the values are the C interface's ids, so
// SysId(2400) and SysId::Unix are the same.
enum class SysId : std::int32_t {
    Unix = 2400,          // Unix and its many look-alikes
    Windows = 2401,       // MS-DOS and Windows servers
    Vm = 2402,            // VM/CMS
    Bull = 2403,          // Bull GCOS
    Macintosh = 2404,     // Macintosh servers
    Tops20 = 2405,        // TOPS-20
    Vms = 2406,           // OpenVMS
    Os2 = 2407,           // OS/2
    MvsIbm = 2408,        // MVS, IBM's server
    MvsInterlink = 2409,  // MVS, Interlink's server
    Other = 2410,         // an unknown system: lines kept, no names
    Auto = 2411,          // "identify from the greeting"; parses nothing
    WindowsNt = 2412,     // Windows NT, Unix-style listings
    Tandem = 2413,        // Tandem Guardian
    As400 = 2414,         // AS/400
    Os9 = 2415,           // OS-9
    NetWare = 2416,       // Novell NetWare
    UnixSunos = 100,      // Unix, SunOS server
    WindowsPctcp = 200,   // Windows, PC/TCP server
    NtDosStyle = 300,     // Windows NT listing in MS-DOS style
    NtTarvollen32 = 301,  // Windows NT, Tarvollen32 server
    VmsMultinet = 400,    // VMS, MultiNet server
    Vms401 = 401,         // VMS, read as VMS
    Vms402 = 402,         // VMS, read as VMS
    MacVersaTerm = 500,   // Macintosh, VersaTerm server
    MacXelqa = 501,       // Macintosh, Xelqa's Mac server
    Mlsd = 600,           // the machine-readable MLSD/MLST reply
    Eplf = 601,           // EPLF listings
};

// What an entry is; the values are the C interface's SYS_TYPE_... codes.
enum class EntryType : std::uint16_t {
    Unknown = 0,  // not given: name lists, hosts that list no type
    Dir = 1,      // a directory
    File = 2,     // a file
    Link = 4,     // a symbolic link
    Disk = 16,    // a VM/CMS minidisk
};

// The type's name as the tool and scripts show it: "unknown", "dir",
// "file", "link", "disk"; "unknown" for a value that names no type.
std::string to_string(EntryType type);

// How much of a time the listing gives: the fields below it are 0.
enum class TimePrecision : std::uint8_t {
    Day,     // the date alone
    Minute,  // the date, the hour and the minute
    Second,  // down to the second, perhaps with a fraction of it
};

// A calendar time read from an entry's date text, as the listing gives it.
struct Timestamp {
    std::int32_t year = 0;                         // the full year, e.g. 1996 for a listed "96"
    std::uint8_t month = 0;                        // 1..12
    std::uint8_t day = 0;                          // 1..31
    std::uint8_t hour = 0;                         // 0..23; 0 below Minute precision
    std::uint8_t minute = 0;                       // 0..59; 0 below Minute precision
    std::uint8_t second = 0;                       // 0..59; 0 below Second precision
    std::uint32_t nanosecond = 0;                  // the fraction of a second as given, 0 if none
    std::uint8_t fraction_digits = 0;              // the fraction's digits as listed (at most 9), 0 if none
    TimePrecision precision = TimePrecision::Day;  // the finest field the listing gives
    bool utc = false;  // true: UTC (MLSD, EPLF, an ISO date with a zone); false: the server's local time
};

// Timestamps are equal when every member is.
bool operator==(const Timestamp &a, const Timestamp &b);
// Timestamps differ when some member does.
bool operator!=(const Timestamp &a, const Timestamp &b);
// The time in ISO 8601, to its precision: "1996-01-05", "2024-03-14T09:20",
// "2024-01-15T10:30:00", with ".fraction" as listed and "Z" when UTC (a
// date alone takes no zone).
std::string to_string(const Timestamp &t);
// The moment the time names, as the system clock counts it: exact for a UTC
// time; a time of the server's own zone (utc false), which the listing
// does not name, is taken at server_offset from UTC (0: as if UTC). Empty
// where the clock cannot hold it (its ticks of nanoseconds reach from 1677
// to 2262) or the fields name no day (a month of 0, a 31 April).
std::optional<std::chrono::system_clock::time_point> to_sys_time(const Timestamp &t,
                                                                 std::chrono::minutes server_offset = {});

// One entry of a listing, every text whole (no length limit). Size, time,
// type and the members after time come from the whole line as the host
// writes it, beyond what the C interface copies out: sizes in bytes (VMS
// blocks of 512, VM/CMS records times their length), times of every
// host's date forms.
//
//   VMS     BUILD.COM;4   2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)
//           size 1024, time 1995-01-12T10:11:12, owner "SMITH",
//           permissions "(RWED,RWED,RE,)", no group, no mode
//   AS/400  OWNER1   36864 01/12/95 10:30:00   *FILE  PAYROLL
//           type File, size 36864, time 1995-01-12T10:30:00, owner "OWNER1"
struct Entry {
    EntryType type = EntryType::Unknown;  // what the listing says the entry is
    std::optional<std::uint64_t> size;  // the whole size in bytes; empty where the line shows none (or 2^64-1 or more)
    std::string date;                   // the date text as listed; "" where none
    std::string name;                   // the name; for a link "name -> target", its own name, before " -> "
    std::string target;                 // a link's target, after the first " -> "; else ""
    std::string line;                   // the raw listing line the entry comes from
    std::optional<Timestamp> time;  // the time the line gives; empty where none (no date, a placeholder, no real date)
    // What else the line shows; each empty where the line shows none.
    std::optional<std::string>
        permissions;                    // as listed: "-rw-r--r--", "[RWCEAFMS]", "(RWED,RWED,RE,)", MLSD's UNIX.mode
    std::optional<std::uint32_t> mode;  // the Unix permission bits (0644), where they can be known
    std::optional<std::string> owner;   // the owner: ls's owner word, a VMS UIC's member, the AS/400 owner
    std::optional<std::string> group;   // the group: ls's group word, a VMS UIC's group
    std::optional<std::string> unique;  // the server's id of the file as sent (MLSD unique, EPLF i): case-sensitive
    // What the server lets this client do with the entry, as sent: MLSD's
    // perm letters ("adfrw": append, delete, ...), which say nothing of the
    // file's own permissions.
    std::optional<std::string> rights;
};

// Entries are equal when every member is.
bool operator==(const Entry &a, const Entry &b);
// Entries differ when some member does.
bool operator!=(const Entry &a, const Entry &b);

// One entry seen in place: the members of Entry, the texts as views of the
// listing's own copy of them, so that reading an entry copies no text and
// allocates nothing. A view is good while its listing lives and is not
// changed: add, finish and erase may end it, destroying the listing ends
// it; moving the listing keeps it. Take to_entry(view) for an Entry that
// outlives the listing.
struct EntryView {
    EntryType type = EntryType::Unknown;  // as Entry::type
    std::optional<std::uint64_t> size;    // as Entry::size
    std::string_view date;                // the date text as listed; empty where none
    std::string_view name;                // as Entry::name: a link's own name
    std::string_view target;              // a link's target; empty for any other entry
    std::string_view line;                // the raw listing line
    std::optional<Timestamp> time;        // as Entry::time
    // What else the line shows, each empty where the line shows none (the
    // listing never gives an empty text for any of them).
    std::string_view permissions;       // as Entry::permissions
    std::optional<std::uint32_t> mode;  // as Entry::mode
    std::string_view owner;             // as Entry::owner
    std::string_view group;             // as Entry::group
    std::string_view unique;            // as Entry::unique
    std::string_view rights;            // as Entry::rights
};

// The entry the view shows, every text copied: equal to what iterating the
// listing gives for the same entry.
Entry to_entry(const EntryView &view);

// Options of parse and parse_names.
struct ParseOptions {
    // The moment a date listed without a year is read against: it gets the
    // year that puts it at or before now plus one day. Empty: the system
    // clock when the listing is parsed.
    std::optional<std::chrono::system_clock::time_point> now;
    // The server's time zone: "" (the default) leaves listed times as the
    // server's local time; an offset ("+0100", "-05:30", "UTC") or a zone
    // of the system's time-zone database ("Europe/Berlin", daylight saving
    // applied for each date) gives every local time of day in UTC instead
    // (dates without a time stay as listed), and dates without a year are
    // placed against now as the server's clock shows it. Windows builds
    // and the WebAssembly module take offsets only. A text that is neither throws
    // std::invalid_argument from parse and parse_names; so does "localtime",
    // which names the client machine's own zone, never the server's.
    std::string zone = {};
};

namespace detail {
struct Zone;
}

// A parsed listing, owned: move-only, freed when destroyed. A listing moved
// from is empty and add gives it nothing.
class Listing {
public:
    class iterator;                   // walks the entries; defined below
    class view_iterator;              // walks the entries' views; defined below
    class view_range;                 // what views() gives; defined below
    using const_iterator = iterator;  // iteration reads alone: the one kind serves both
    using value_type = Entry;         // what iteration yields
    using reference = const Entry &;  // what an iterator gives, for auto & and const auto &
    using size_type = std::size_t;    // what size() counts in

    Listing() noexcept;                            // an empty listing of no system; add gives it nothing
    Listing(Listing &&other) noexcept;             // takes over other's entries; other becomes empty
    Listing &operator=(Listing &&other) noexcept;  // frees this listing's entries, takes over other's
    Listing(const Listing &) = delete;             // a listing has one owner
    Listing &operator=(const Listing &) = delete;  // a listing has one owner
    ~Listing();                                    // frees the entries

    // Parses a further piece of reply text into this listing, as the kind of
    // reply (LIST or NLST), system and directory it was made with. Pieces
    // may be cut anywhere, as a socket delivers them: the lines they
    // complete are parsed now, and a last line without its LF is held
    // (a line split across two pieces gives one entry) until the next piece
    // or finish(). To read a reply as it arrives, start from parse(id, {})
    // or parse_names(id, {}), add each piece, then finish(). However the
    // pieces are cut, they give the entries of the whole reply: a host whose
    // first entry line sets the columns of the lines after it (PC/TCP,
    // Bull, VM/CMS, and the other column listings) keeps what it learned
    // from the text given before and reads the later pieces at those
    // columns, where the C interface's ZRSYSListAdd learns them anew from
    // each text.
    void add(std::string_view piece);
    // Parses the line that add holds back (the reply's last, when it ends
    // without a line end); nothing when none is held.
    void finish();
    // The first entry whose name (Entry::name: for a link its own name, the
    // target apart) equals name exactly, case counting; empty if none. So
    // find(e.name) finds e, a link "latest -> pub/v2" by "latest".
    std::optional<Entry> find(std::string_view name) const;
    // The view of the entry find(name) would give; empty if none. The index
    // is made and kept as by find.
    std::optional<EntryView> find_view(std::string_view name) const;
    // Removes the first entry find(name) would give; true if there was one.
    // Iterators to the removed entry become invalid; others stay valid.
    bool erase(std::string_view name);
    // Removes the entry at position, an iterator of this listing, and gives
    // the one after it (end() when it was the last); end() gives end().
    // As for erase(name), only iterators to the removed entry go invalid,
    // so a walk may remove as it goes: it = keep(*it) ? ++it : erase(it).
    iterator erase(iterator position);
    // The same for a walk of views: removes the entry at position and gives
    // the view iterator after it (end when it was the last). Views of other
    // entries are ended too (see EntryView), iterators are not.
    view_iterator erase(view_iterator position);
    // The number of entries.
    size_type size() const noexcept;
    // True when the listing holds no entry.
    bool empty() const noexcept;
    // The non-blank lines of the texts parsed into this listing that gave no
    // entry, not counting the headings, totals and trailers its host is known
    // to send (a VMS "Total of 7 files", a Unix "total 56"): lines the parser
    // could not read. Entries erased later do not change it; 0 for a
    // default-made listing.
    size_type unread_lines() const noexcept { return unread_; }
    // The system the listing was parsed for (SysId::Auto when default-made).
    SysId system() const noexcept { return id_; }

    // The first entry, for range-for: for (const auto &e : listing), or
    // for (Entry e : listing) for a copy of one's own.
    iterator begin() const noexcept;
    // Past the last entry.
    iterator end() const noexcept;
    // The entries as views, in order, for reading without copies:
    // for (zrftpsn::EntryView v : listing.views()). Each step reads the
    // entry's line afresh and allocates nothing.
    view_range views() const noexcept;

private:
    friend Listing parse(SysId, std::string_view, std::string_view, const ParseOptions &);
    friend Listing parse_names(SysId, std::string_view, std::string_view, const ParseOptions &);
    Listing(SysId id, std::string_view dir_path, bool names, std::int64_t now,
            std::shared_ptr<const detail::Zone> zone);  // an empty listing in the store
    void parse_more(std::string_view text);             // a text of the reply, whole lines
    const void *look_up(std::string_view name) const;   // the stored entry find(name) reads, or null

    int handle_ = 0;  // the store's handle; 0 when owning none
    SysId id_ = SysId::Auto;
    bool names_ = false;                        // an NLST reply: entries have no size
    std::int64_t now_ = 0;                      // seconds since 1970 that year-less dates are read against
    std::shared_ptr<const detail::Zone> zone_;  // the server's zone, or null
    size_type unread_ = 0;                      // see unread_lines()
    std::string dir_path_;
    std::string held_;  // the pieces' last line so far, not yet ended by LF
    struct Lookup;      // makes the name index once for readers at once
    std::unique_ptr<Lookup> lookup_;
};

// Walks a listing in order. Each entry is read from the listing when the
// iterator first reaches it and kept in the iterator, whose reference stays
// good until the iterator moves on or goes; two iterators at one place hold
// copies of their own.
class Listing::iterator {
public:
    using iterator_category = std::input_iterator_tag;  // each step reads the store anew
    using value_type = Entry;                           // what dereferencing gives
    using difference_type = std::ptrdiff_t;             // distance between two iterators
    using pointer = const Entry *;                      // the entry kept in the iterator
    using reference = const Entry &;                    // the entry kept in the iterator

    iterator() noexcept = default;                  // the end of every listing
    reference operator*() const;                    // the entry here
    pointer operator->() const { return &**this; }  // its members: it->name
    iterator &operator++() noexcept;                // to the next entry
    iterator operator++(int);                       // to the next entry, giving a copy at this one
    bool operator==(const iterator &other) const noexcept { return at_ == other.at_; }  // same place
    bool operator!=(const iterator &other) const noexcept { return at_ != other.at_; }  // other place

private:
    friend class Listing;
    iterator(const void *at, bool names, SysId id, std::int64_t now, std::shared_ptr<const detail::Zone> zone) noexcept
        : at_(at), names_(names), id_(id), now_(now), zone_(std::move(zone)) {}
    const void *at_ = nullptr;  // the stored entry, or null at the end
    // How the listing's entries are read, kept here so that an iterator
    // outlives a move of its listing as the entries do.
    bool names_ = false;
    SysId id_ = SysId::Auto;
    std::int64_t now_ = 0;
    std::shared_ptr<const detail::Zone> zone_;
    mutable const void *made_ = nullptr;  // the stored entry that entry_ was read from
    mutable Entry entry_;
};

// Walks a listing in order, giving each entry's view by value: nothing is
// kept in the iterator, so copies are cheap and two iterators at one place
// give equal views. An iterator outlives a move of its listing, and an
// erase of any other entry than its own, as Listing::iterator does; the
// views it gave are good as EntryView says.
class Listing::view_iterator {
public:
    using iterator_category = std::input_iterator_tag;  // each step reads the store anew
    using value_type = EntryView;                       // what dereferencing gives
    using difference_type = std::ptrdiff_t;             // distance between two iterators
    using reference = EntryView;                        // made on each dereference
    // What -> gives: the view, held for the length of the expression.
    struct pointer {
        EntryView view;
        const EntryView *operator->() const noexcept { return &view; }
    };

    view_iterator() noexcept = default;              // the end of every listing
    EntryView operator*() const;                     // the entry here
    pointer operator->() const { return {**this}; }  // its members: it->name
    view_iterator &operator++() noexcept;            // to the next entry
    view_iterator operator++(int) noexcept;          // to the next entry, giving a copy at this one
    bool operator==(const view_iterator &other) const noexcept { return at_ == other.at_; }  // same place
    bool operator!=(const view_iterator &other) const noexcept { return at_ != other.at_; }  // other place

private:
    friend class Listing;
    view_iterator(const void *at, bool names, SysId id, std::int64_t now, const detail::Zone *zone) noexcept
        : at_(at), names_(names), id_(id), now_(now), zone_(zone) {}
    const void *at_ = nullptr;  // the stored entry, or null at the end
    // How the entries are read. The zone is the listing's, which a move
    // hands on without moving it.
    bool names_ = false;
    SysId id_ = SysId::Auto;
    std::int64_t now_ = 0;
    const detail::Zone *zone_ = nullptr;
};

// The views of a listing's entries, for range-for. It holds the place of
// the first entry when views() was called, which an erase of that entry
// ends: call views() again after a change.
class Listing::view_range {
public:
    Listing::view_iterator begin() const noexcept { return begin_; }  // the first entry's
    Listing::view_iterator end() const noexcept { return {}; }        // past the last
private:
    friend class Listing;
    explicit view_range(Listing::view_iterator begin) noexcept : begin_(begin) {}
    Listing::view_iterator begin_;
};

// Parses a LIST reply of host id; dir_path is the listed directory as the
// server names it (some hosts' listings depend on it). An empty text, an
// unknown id or SysId::Auto gives an empty listing.
Listing parse(SysId id, std::string_view text, std::string_view dir_path = {}, const ParseOptions &options = {});
// Parses an NLST reply (one name per line): entries of type Unknown with
// neither size nor date.
Listing parse_names(SysId id, std::string_view text, std::string_view dir_path = {}, const ParseOptions &options = {});

// Gives back to the system the memory that closed listings left for the
// next ones to fill. Closing keeps the full 32 KiB blocks of the listing
// closed last, at most 8 MiB and at most what that listing held, so that a
// run of listings reuses warm memory; the rest goes back at close. Open
// listings keep theirs. May be called from any thread at any time; with
// nothing kept it does nothing.
void release_memory();

// The id for a greeting, given the id held: Auto is resolved from markers in
// the greeting (Other when none is found, so also for ""); Windows, Windows
// NT, Macintosh and NetWare may be refined to a variant; any other id comes
// back as is.
SysId identify_greeting(std::string_view greeting, SysId held = SysId::Auto);
// The id for a SYST reply such as "215 UNIX Type: L8"; Other when unknown
// or "".
SysId identify_syst(std::string_view reply);
// Unix when the Windows NT directory-style reply says "off", else (also for
// "") NtDosStyle.
SysId identify_dirstyle(std::string_view reply);
// Unix, Windows, Vms or Other (also for "") from the form of a directory
// path.
SysId identify_path(std::string_view path);
// The form of a LIST reply as identify_listing judges it.
struct ListingForm {
    SysId system = SysId::Other;  // Other with share 0 when no form is recognised
    double share = 0;             // of the first non-blank lines, the part that has system's shape (0 to 1)
};
// The form of a LIST reply, for a server whose greeting and SYST reply name
// no system: the form (a host, a variant with a shape of its own such as
// WindowsNt in Unix columns or MacVersaTerm, Mlsd or Eplf) whose lines make
// up the largest share of the first 400 non-blank lines, headings and totals
// its host sends included; it must be more than half of them, and one line
// at least an entry. Ties go to the form whose parser gives the most entries,
// then to a fixed order. {Other, 0} for "", blank text and text that is no
// listing (a greeting, an error reply, prose): there is nothing to read.
ListingForm identify_listing(std::string_view text);
// What a server said of itself, as choose_system reads it: each text as
// the server sent it, "" for one not asked for or refused.
struct ServerReplies {
    std::string_view greeting = {};  // the greeting, "220 ftp.example.com ready"
    std::string_view syst = {};      // the reply to SYST, "215 UNIX Type: L8"
    std::string_view pwd = {};       // the working directory that PWD names, without its quotes
};
// The system to read a LIST reply with. The server names a system by its
// greeting (identify_greeting), else by its SYST reply (identify_syst),
// else by the form of its PWD path where that form names one (Vms for
// "DISK$USER:[DIR]", Windows for "C:\"; a slash path, which servers of
// every kind show, names none). That system is chosen where it is a host
// (neither Other nor Auto) and its parser reads the listing: of the first
// 400 non-blank lines, its entries and the headings and totals its host
// sends make up at least half (a text without a non-blank line, "" too,
// is read by every host). Otherwise the listing's own form decides, as
// identify_listing judges it, and Other comes where the text has no
// listing form (identify_listing's share 0): parse keeps each line of it
// as an entry, so a caller that wants nothing read there asks
// identify_listing. So a SYST naming Unix over a DOS listing reads as that
// listing's form, SYST replies the catalogue does not know ("215
// Windows_NT", "215 Linux") let the listing decide, and a greeting naming
// Windows NT over IIS's default MS-DOS style reads as NtDosStyle.
SysId choose_system(const ServerReplies &server, std::string_view listing);
// choose_system's rule with named in place of the system the server's
// replies name, and Auto (which parse reads as an empty listing) where
// choose_system gives Other for a text of no listing form: for a caller
// that already holds an id.
SysId listing_system(SysId named, std::string_view text);

// Appends name to the directory path by the host's rule (hosts with opaque
// paths give the name alone; "" is a path like any other); an unknown id
// gives path unchanged.
std::string cat_tail(SysId id, std::string_view path, std::string_view name);
// The last component of path; "" for "" and for an unknown id.
std::string cut_tail(SysId id, std::string_view path);
// A short display form of path; "" for an unknown id or a host without one.
std::string clip_name(SysId id, std::string_view path);
// The directory name that path stands for (on VMS a directory file's name
// without type and version); "" for an unknown id or a host without one.
std::string dir_name(SysId id, std::string_view path);
// True when the host's names are case-sensitive; false for an unknown id.
bool is_case(SysId id);
// True when name is the host's parent-directory name; false for "".
bool is_dir_up(SysId id, std::string_view name);
// True when path is the host's root; false for an unknown id and, on most
// hosts, for "".
bool is_root(SysId id, std::string_view path);
// True when name holds one of the host's wildcards; false for "" and for an
// unknown id.
bool is_wild(SysId id, std::string_view name);

// One system of the catalogue.
struct System {
    SysId id;          // a base id, 2400..2416
    std::string name;  // its display name, e.g. "MVS (IBM)"
};

// The catalogue: every base id with its display name, in id order.
std::vector<System> systems();
// The display name of a base id; "" for a variant or unknown id.
std::string system_name(SysId id);
// The base id whose display name equals name ignoring case; empty if none.
std::optional<SysId> system_id(std::string_view name);
// The library's version text, e.g. "4.51".
std::string version();

// The base system a variant id is read as (UnixSunos gives Unix, Vms401
// gives Vms); the id itself for a base system, a listing form and an id the
// library does not know.
SysId base_of(SysId id);
// The tool's label of an id: a base system's display name ("MVS (IBM)"), a
// variant's base name marked "(variant)" ("Unix (variant)"), a listing
// form's name ("MLSD"); "" for an id the library does not know.
std::string system_label(SysId id);
// The id a name gives as the tool reads it: the number of any id the
// library knows (at most six digits), a display name in any case
// ("mvs (ibm)"), a short alias of system_aliases() in any case, or "auto"
// (Auto); empty for "" and for a text that names none.
std::optional<SysId> system_from_name(std::string_view name);
// The short aliases system_from_name takes ("sunos", "nt", "mvs", "mlsd"),
// in the library's order of ids: base systems first.
std::vector<std::string> system_aliases();

}  // namespace v4
}  // namespace zrftpsn

#if defined(ZRFTPSN_BUILDING) && !defined(_WIN32)
#pragma GCC visibility pop
#endif

#endif  // ZRFTPSN_HPP
