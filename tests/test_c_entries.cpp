// Complete entries through C (zrftpsn_entries.h): the walk gives what the
// C++ interface gives for every sample read as every id, texts in place;
// handles, walk places and bad arguments behave as the header says.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "frame/host_table.h"
#include "support.h"
#include "zrftpsn.hpp"
#include "zrftpsn_entries.h"

using namespace zrsys;  // the library's internals

namespace zr = zrftpsn;

namespace {

// 2024-03-15T12:00:00Z, the moment year-less dates are read against.
constexpr int64_t kNow = 1710504000;

// The view copies nothing and takes its end from len, not from a terminator. It lasts only as long
// as the listing's text: closing the listing or erasing an entry ends it.
std::string_view View(const SysTextSpan &t) { return {t.text, t.len}; }

// These texts have no flag of their own in the C record, so length 0 stands for a missing one. An
// empty but present text cannot be told apart from that.
std::optional<std::string> Optional(const SysTextSpan &t) {
    if (t.len == 0) return std::nullopt;
    return std::string(View(t));
}

// The C record as the C++ interface's Entry, member by member.
zr::Entry EntryOf(const SysEntryInfo &c) {
    // The seconds since 1970 have no member to go to here, so a comparison of two entries says
    // nothing about them; the walk test checks them separately.
    zr::Entry e;
    e.type = static_cast<zr::EntryType>(c.type);
    // The flag decides, not the number: a file of 0 bytes has a size of 0, while an entry without
    // a size must stay empty to equal its C++ counterpart.
    if (c.hasSize) e.size = c.size;
    e.date = View(c.date);
    e.name = View(c.name);
    e.target = View(c.target);
    e.line = View(c.line);
    if (c.hasTime) {
        zr::Timestamp t;
        t.year = c.time.year;
        t.month = c.time.month;
        t.day = c.time.day;
        t.hour = c.time.hour;
        t.minute = c.time.minute;
        t.second = c.time.second;
        t.nanosecond = c.time.nanosecond;
        t.fraction_digits = c.time.fractionDigits;
        // Whatever is neither second nor minute becomes Day, so an unknown precision value would
        // show up only where the C++ entry has a finer one.
        t.precision = c.time.precision == SYS_TIME_SECOND   ? zr::TimePrecision::Second
                      : c.time.precision == SYS_TIME_MINUTE ? zr::TimePrecision::Minute
                                                            : zr::TimePrecision::Day;
        t.utc = c.time.utc != 0;
        e.time = t;
    }
    e.permissions = Optional(c.permissions);
    if (c.hasMode) e.mode = c.mode;
    e.owner = Optional(c.owner);
    e.group = Optional(c.group);
    e.unique = Optional(c.unique);
    return e;
}

// Used for failure messages only. A missing value prints as a dash, and the line text is not
// included, so two entries that differ in their line alone print alike.
std::string Describe(const zr::Entry &e) {
    std::string out = zr::to_string(e.type) + " size=" + (e.size ? std::to_string(*e.size) : "-") + " date=" + e.date +
                      " name=" + e.name + " target=" + e.target + " time=" + (e.time ? zr::to_string(*e.time) : "-") +
                      " perm=" + e.permissions.value_or("-") + " mode=" + (e.mode ? std::to_string(*e.mode) : "-") +
                      " owner=" + e.owner.value_or("-") + " group=" + e.group.value_or("-") +
                      " unique=" + e.unique.value_or("-");
    return out;
}

struct Reading {
    const char *what;
    // Picks parse_names over parse on the C++ side and sets the names option on the C side, so
    // both read the text as the same kind of list.
    bool names;
    // Null leaves the zone unset on both sides, and times without a zone of their own then stay
    // local.
    const char *zone;
};

const Reading kReadings[] = {
    {"LIST", false, nullptr},
    {"LIST with a zone", false, "+0130"},
    {"NLST", true, nullptr},
};

// The ids come from the host table itself, so a host added there is covered by the walk test
// without a change here.
std::vector<SysId> EveryId() {
    std::vector<SysId> ids;
    for (size_t i = 0; i < SysHostCount(); ++i) ids.push_back(SysHostRows()[i].id);
    ids.push_back(99);  // no system: an empty listing
    return ids;
}

// Opens a listing through C, the options given; fails the test but for
// SYS_OK.
int Open(SysId id, const std::string &text, const SysListingOptions &options, const std::string &dir = "") {
    // Starts at 0, which is refused as a handle, so after a failed open the caller's next calls
    // report errors instead of reaching some other listing.
    int list = 0;
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns int. The test goes on after a failure here.
    EXPECT_EQ(ZRSYSListingOpen(id, dir.c_str(), text.data(), static_cast<unsigned>(text.size()), &options, &list),
              SYS_OK);
    return list;
}

SysListingOptions At(int64_t now, const char *zone = nullptr, bool names = false) {
    // Braces set each member to zero first, so options not named below keep their zero value. The
    // zone is stored as a pointer, so its text must live until the open call is done.
    SysListingOptions o{};
    o.now = now;
    o.hasNow = 1;
    o.zone = zone;
    o.names = names ? 1 : 0;
    return o;
}

// Each sample is read as every id, not just its own, so text that does not fit a host must also
// come out the same through both interfaces. Both sides get the same moment, zone and directory;
// otherwise dates without a year could differ for reasons outside the walk.
TEST(CEntries, EverySampleAsEveryIdGivesTheCppEntries) {
    const std::vector<BundledSample> samples = BundledSamples();
    // Guards against a missing or nearly empty sample directory, with which the loops would pass
    // without comparing much.
    ASSERT_GT(samples.size(), 20u);
    for (const BundledSample &s : samples) {
        for (SysId id : EveryId()) {
            for (const Reading &r : kReadings) {
                const std::string where = s.file + " as " + std::to_string(id) + ", " + r.what;
                zr::ParseOptions cpp;
                cpp.now = std::chrono::system_clock::time_point(std::chrono::seconds(kNow));
                if (r.zone) cpp.zone = r.zone;
                const zr::Listing listing = r.names ? zr::parse_names(zr::SysId(id), s.text, s.dirPath, cpp)
                                                    : zr::parse(zr::SysId(id), s.text, s.dirPath, cpp);
                const int list = Open(id, s.text, At(kNow, r.zone, r.names), s.dirPath);
                uint32_t entries = 0, unread = 0;
                ASSERT_EQ(ZRSYSListingCount(list, &entries, &unread), SYS_OK) << where;
                EXPECT_EQ(entries, listing.size()) << where;
                EXPECT_EQ(unread, listing.unread_lines()) << where;
                SysEntryInfo c;
                auto it = listing.begin();
                int got = ZRSYSEntryFirst(list, &c);
                // The loop stops as soon as either side runs out, and the two checks after it tell
                // which. If C gives five entries against four, got is still 1 at the end; if it
                // gives three, got is 0 but the iterator has not reached its end.
                for (; got == 1 && it != listing.end(); got = ZRSYSEntryNext(list, &c), ++it) {
                    const zr::Entry e = EntryOf(c);
                    EXPECT_EQ(e, *it) << where << "\n  C:   " << Describe(e) << "\n  C++: " << Describe(*it);
                    // Texts are the listing's own, whole, and never null.
                    for (const SysTextSpan *t :
                         {&c.name, &c.target, &c.line, &c.date, &c.permissions, &c.owner, &c.group, &c.unique}) {
                        EXPECT_NE(t->text, nullptr) << where;
                    }
                    // The moment, where it is known, is the time's own.
                    const bool known = c.hasTime && c.time.utc && zr::to_sys_time(*e.time).has_value();
                    // A time has a known moment only when it is in UTC and converts to system
                    // time. For the rest the flag must be 0, even though the calendar fields are
                    // filled in.
                    EXPECT_EQ(c.time.hasSeconds, known ? 1 : 0) << where << ": " << Describe(e);
                    if (known) {
                        const auto at = *zr::to_sys_time(*e.time);
                        // Rounds down, not towards zero. Both turn 5.5 seconds into 5, but half a
                        // second before 1970 is -1 when floored and 0 when cut.
                        EXPECT_EQ(c.time.seconds,
                                  std::chrono::floor<std::chrono::seconds>(at.time_since_epoch()).count())
                            << where;
                    }
                }
                EXPECT_EQ(got, 0) << where << ": the C walk ended otherwise";
                EXPECT_TRUE(it == listing.end()) << where << ": the C walk gave fewer entries";
                // One listing is opened for each sample, id and reading, so without this close
                // they would pile up over the whole run.
                EXPECT_EQ(ZRSYSListingClose(list), SYS_OK) << where;
            }
        }
    }
}

// One MLSD line gives its moment; a Unix line's local time gives it only
// with the server's zone.
TEST(CEntries, SecondsSince1970WhereTheMomentIsKnown) {
    // The last two members are the expected flag and value; where no moment is known, the value
    // must be 0 as well.
    struct Case {
        const char *what;
        SysId id;
        const char *line;
        const char *zone;
        int hasSeconds;
        int64_t seconds;
    };
    // kNow is noon on March 15, so March 14 09:20 UTC is 96000 seconds earlier, 1710408000. The
    // MLSD line adds 5 seconds and loses its half. At +0100 the local 09:20 is 08:20 UTC, 3600
    // less: 1710404400. A date without a time of day gives no moment, even with a zone.
    const Case cases[] = {
        {"MLSD modify, UTC", SYS_MLSD, "type=file;size=3;modify=20240314092005.5; a.txt\r\n", nullptr, 1, 1710408005},
        {"Unix local time, no zone", SYS_UNIX, "-rw-r--r-- 1 u g 3 Mar 14 09:20 a.txt\n", nullptr, 0, 0},
        {"Unix local time at +0100", SYS_UNIX, "-rw-r--r-- 1 u g 3 Mar 14 09:20 a.txt\n", "+0100", 1, 1710404400},
        {"Unix date alone stays local", SYS_UNIX, "-rw-r--r-- 1 u g 3 Mar 14  2023 a.txt\n", "+0100", 0, 0},
    };
    for (const Case &k : cases) {
        const int list = Open(k.id, k.line, At(kNow, k.zone));
        SysEntryInfo c;
        ASSERT_EQ(ZRSYSEntryFirst(list, &c), 1) << k.what;
        // Holds for all four rows: having a time does not imply having its moment.
        EXPECT_EQ(c.hasTime, 1) << k.what;
        EXPECT_EQ(c.time.hasSeconds, k.hasSeconds) << k.what;
        EXPECT_EQ(c.time.seconds, k.seconds) << k.what;
        ZRSYSListingClose(list);
    }
}

// A size of 5 GiB, which SysFileInfo cannot hold, comes whole; a <DIR>
// line's none is a flag.
TEST(CEntries, SizesInSixtyFourBitsWithAFlagForNone) {
    // One text serves both readings: the first line is a Unix entry, the second an MLSD one.
    const std::string text =
        "-rw-r--r-- 1 u g 5368709120 Sep 30  2023 disk.img\n"
        "type=dir;modify=20240101000000; sub\r\n";
    int list = Open(SYS_UNIX, text, At(kNow));
    SysEntryInfo c;
    ASSERT_EQ(ZRSYSEntryFirst(list, &c), 1);
    EXPECT_EQ(c.hasSize, 1);
    // 5 GiB is past the 4294967296 values of 32 bits; cut to that width it would come out as
    // 1073741824.
    EXPECT_EQ(c.size, 5368709120u);
    ZRSYSListingClose(list);
    list = Open(SYS_MLSD, text, At(kNow));
    // Found by name and not by First, so the check does not depend on what the MLSD reading makes
    // of the Unix line before it.
    ASSERT_EQ(ZRSYSEntryFind(list, "sub", 3, &c), 1);
    EXPECT_EQ(c.hasSize, 0);
    EXPECT_EQ(c.size, 0u);
    EXPECT_EQ(c.type, unsigned{SYS_TYPE_DIR});
    ZRSYSListingClose(list);
}

const char kThree[] =
    "-rw-r--r-- 1 u g 1 Mar 14 09:20 a\n"
    "-rw-r--r-- 1 u g 2 Mar 14 09:20 b\n"
    "lrwxrwxrwx 1 u g 3 Mar 14 09:20 c -> a\n";

// Begins with First, so it also moves the listing's one walk place and leaves it at the end. The
// names are copied into strings and stay valid after later erasures.
std::vector<std::string> Walked(int list) {
    std::vector<std::string> names;
    SysEntryInfo c;
    for (int r = ZRSYSEntryFirst(list, &c); r == 1; r = ZRSYSEntryNext(list, &c)) names.emplace_back(View(c.name));
    return names;
}

TEST(CEntries, TheWalkHasOnePlaceThatFindLeavesAndEraseMovesOn) {
    const int list = Open(SYS_UNIX, kThree, At(kNow));
    SysEntryInfo c;
    // Next on a fresh listing begins the walk.
    ASSERT_EQ(ZRSYSEntryNext(list, &c), 1);
    EXPECT_EQ(View(c.name), "a");
    // A link is found by its own name, and the walk does not move.
    ASSERT_EQ(ZRSYSEntryFind(list, "c", 1, &c), 1);
    // The name stops before the arrow: the link is c and its target a, so a search for a finds the
    // plain file.
    EXPECT_EQ(View(c.target), "a");
    // Erasing the entry the walk gives next moves the walk past it.
    EXPECT_EQ(ZRSYSEntryErase(list, "b", 1), 1);
    ASSERT_EQ(ZRSYSEntryNext(list, &c), 1);
    EXPECT_EQ(View(c.name), "c");
    // Past the end, 0 and 0 again; First starts over.
    EXPECT_EQ(ZRSYSEntryNext(list, &c), 0);
    EXPECT_EQ(ZRSYSEntryNext(list, &c), 0);
    EXPECT_EQ(Walked(list), (std::vector<std::string>{"a", "c"}));
    // A name that is no longer there gives 0, an ordinary answer and not one of the error codes.
    EXPECT_EQ(ZRSYSEntryErase(list, "b", 1), 0);
    EXPECT_EQ(ZRSYSEntryFind(list, "b", 1, &c), 0);
    uint32_t entries = 0;
    // Either output may be null when the caller does not want it. The count follows erasures, from
    // three entries down to two.
    EXPECT_EQ(ZRSYSListingCount(list, &entries, nullptr), SYS_OK);
    EXPECT_EQ(entries, 2u);
    ZRSYSListingClose(list);
}

TEST(CEntries, AWalkMayEraseAsItGoes) {
    const int list = Open(SYS_UNIX, kThree, At(kNow));
    SysEntryInfo c;
    // Each round erases the very entry the walk has just given. Next must then go to the one that
    // followed it: after a is gone it gives b, neither skipping it nor starting over.
    for (int r = ZRSYSEntryFirst(list, &c); r == 1; r = ZRSYSEntryNext(list, &c)) {
        // The name is copied first: erasing ends the record's texts.
        const std::string name(View(c.name));
        EXPECT_EQ(ZRSYSEntryErase(list, name.data(), static_cast<unsigned>(name.size())), 1) << name;
    }
    EXPECT_TRUE(Walked(list).empty());
    ZRSYSListingClose(list);
}

TEST(CEntries, NoCrashAndACodeForEveryBadArgument) {
    int list = Open(SYS_UNIX, kThree, At(kNow));
    // Opened and closed at once, to have a number that was a valid handle and is one no longer.
    int closed = Open(SYS_UNIX, kThree, At(kNow));
    ASSERT_EQ(ZRSYSListingClose(closed), SYS_OK);
    // A handle of zrftpsn.h's listings is none of these, and the other way.
    const int old = ZRSYSListOpen(SYS_UNIX, "", kThree, sizeof kThree - 1);
    SysEntryInfo c;
    SysFileInfo info;
    char name[256];
    // The older call answers a handle of the new kind with 0, as for a listing without entries.
    EXPECT_EQ(ZRSYSFindFirst(list, &info, name), 0);
    // Both outputs start at 0 so that the checks after the table can tell whether a failing call
    // wrote to them.
    int out = 0;
    SysId id = 0;
    // Two to the 40th seconds is some 34,800 years past 1970. The shift is done in 64 bits, as it
    // would be undefined in a 32-bit int.
    SysListingOptions farFuture = At(int64_t{1} << 40);
    SysListingOptions badZone = At(kNow, "Mars/Olympus");
    struct Case {
        const char *what;
        int result;
        int want;
    };
    // The calls run while this array is filled, from top to bottom, and the loop below only
    // compares results. The rows share list, old and the output variables, so a row that really
    // closed list or old would spoil those after it. With a null name or text the length beside it
    // is ignored, as the rows with 5, 4 and 9 show.
    const Case cases[] = {
        {"open, null handle out", ZRSYSListingOpen(SYS_UNIX, "", kThree, 3, nullptr, nullptr), SYS_ERR_NULL},
        {"open, now out of the clock", ZRSYSListingOpen(SYS_UNIX, "", kThree, 3, &farFuture, &out), SYS_ERR_OPTION},
        {"open, a zone of no name", ZRSYSListingOpen(SYS_UNIX, "", kThree, 3, &badZone, &out), SYS_ERR_OPTION},
        {"close twice", ZRSYSListingClose(closed), SYS_ERR_HANDLE},
        {"close 0", ZRSYSListingClose(0), SYS_ERR_HANDLE},
        {"close an old handle", ZRSYSListingClose(old), SYS_ERR_HANDLE},
        {"count, closed", ZRSYSListingCount(closed, nullptr, nullptr), SYS_ERR_HANDLE},
        {"count, no outputs", ZRSYSListingCount(list, nullptr, nullptr), SYS_OK},
        {"first, closed", ZRSYSEntryFirst(closed, &c), SYS_ERR_HANDLE},
        {"first, null record", ZRSYSEntryFirst(list, nullptr), SYS_ERR_NULL},
        {"next, -1", ZRSYSEntryNext(-1, &c), SYS_ERR_HANDLE},
        {"next, null record", ZRSYSEntryNext(list, nullptr), SYS_ERR_NULL},
        {"find, null record", ZRSYSEntryFind(list, "a", 1, nullptr), SYS_ERR_NULL},
        {"find, null name is \"\"", ZRSYSEntryFind(list, nullptr, 5, &c), 0},
        {"find, old handle", ZRSYSEntryFind(old, "a", 1, &c), SYS_ERR_HANDLE},
        {"erase, null name is \"\"", ZRSYSEntryErase(list, nullptr, 5), 0},
        {"erase, closed", ZRSYSEntryErase(closed, "a", 1), SYS_ERR_HANDLE},
        {"system from name, null id", ZRSYSSystemFromName("unix", 4, nullptr), SYS_ERR_NULL},
        {"system from name, \"\"", ZRSYSSystemFromName("", 0, &id), SYS_ERR_SYSTEM},
        {"system from name, null", ZRSYSSystemFromName(nullptr, 4, &id), SYS_ERR_SYSTEM},
        {"system from name, no name", ZRSYSSystemFromName("plan9", 5, &id), SYS_ERR_SYSTEM},
        {"system past the catalogue", ZRSYSSystemAt(17, &id, nullptr), 0},
        {"listing form of null", ZRSYSFromListing(nullptr, 9, nullptr), SYS_OTHER},
        {"system of null text", ZRSYSListingSystem(SYS_OTHER, nullptr, 9), SYS_AUTO},
        {"system chosen from nulls", ZRSYSChooseSystem(nullptr, nullptr, nullptr, nullptr, 9), SYS_OTHER},
    };
    for (const Case &k : cases) EXPECT_EQ(k.result, k.want) << k.what;
    EXPECT_EQ(out, 0) << "a failed open wrote a handle";
    EXPECT_EQ(id, 0) << "a failed lookup wrote an id";
    // A null text and directory open an empty listing.
    ASSERT_EQ(ZRSYSListingOpen(SYS_UNIX, nullptr, nullptr, 40, nullptr, &out), SYS_OK);
    EXPECT_EQ(ZRSYSEntryFirst(out, &c), 0);
    EXPECT_EQ(ZRSYSListingClose(out), SYS_OK);
    // Each handle goes back through the close call of its own kind; the row that tried the other
    // one was refused and left this listing open.
    ZRSYSListClose(old);
    ZRSYSListingClose(list);
}

TEST(CEntries, ErrorTextsNameEachCode) {
    std::vector<std::string> texts;
    for (int code : {SYS_OK, SYS_ERR_NULL, SYS_ERR_HANDLE, SYS_ERR_OPTION, SYS_ERR_MEMORY, SYS_ERR_SYSTEM}) {
        texts.emplace_back(ZRSYSErrorText(code));
        // The text for -99 is the one for unknown codes, so a known code that lacks its own text
        // fails here.
        EXPECT_NE(texts.back(), ZRSYSErrorText(-99)) << code;
    }
    // std::unique only drops equal neighbours, so the texts are sorted first. It returns the end
    // iterator exactly when no two are the same.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end()) << "two codes share a text";
    EXPECT_STREQ(ZRSYSErrorText(7), "not a result of this library");
}

TEST(CEntries, CatalogueAndSystemChoiceAsTheCppInterface) {
    const std::vector<zr::System> systems = zr::systems();
    // Compares by position, so both catalogues must list the systems in the same order, not merely
    // hold the same ones.
    for (unsigned i = 0; i < systems.size(); ++i) {
        SysId id = 0;
        SysTextSpan name{};
        ASSERT_EQ(ZRSYSSystemAt(i, &id, &name), 1);
        EXPECT_EQ(id, static_cast<SysId>(systems[i].id));
        EXPECT_EQ(View(name), systems[i].name);
    }
    struct Named {
        const char *name;
        SysId id;
    };
    // Names are taken in several forms: a short name with a dash, one with capitals and brackets,
    // and a number written as text.
    for (const Named &n : {Named{"nt-dos", SYS_NT_DOSSTYLE}, Named{"MVS (ibm)", SYS_MVS_IBM}, Named{"601", SYS_EPLF},
                           Named{"auto", SYS_AUTO}}) {
        SysId id = 0;
        EXPECT_EQ(ZRSYSSystemFromName(n.name, static_cast<unsigned>(std::strlen(n.name)), &id), SYS_OK) << n.name;
        EXPECT_EQ(id, n.id) << n.name;
    }
    for (const BundledSample &s : BundledSamples()) {
        const auto len = static_cast<unsigned>(s.text.size());
        // Starts below zero, so that a call which never wrote the share would not match an
        // expected 0 by chance.
        double share = -1;
        const zr::ListingForm form = zr::identify_listing(s.text);
        EXPECT_EQ(ZRSYSFromListing(s.text.data(), len, &share), static_cast<int>(form.system)) << s.file;
        // An exact comparison of doubles, with no tolerance: both interfaces must arrive at the
        // very same value.
        EXPECT_EQ(share, form.share) << s.file;
        // The named system varies from none and automatic to two definite ones, so the text is
        // weighed against each kind of prior choice.
        for (SysId named : {SYS_OTHER, SYS_AUTO, SYS_WINDOWS_NT, SYS_VMS}) {
            EXPECT_EQ(ZRSYSListingSystem(named, s.text.data(), len),
                      static_cast<int>(zr::listing_system(zr::SysId(named), s.text)))
                << s.file << " named " << named;
        }
        // The replies each given, and each left out as null.
        struct Replies {
            const char *greeting, *syst, *pwd;
        };
        for (const Replies &r : {Replies{"220 ready", "215 UNIX Type: L8", "/"},
                                 Replies{"220 Microsoft FTP Service", "215 Windows_NT", "C:\\"},
                                 Replies{nullptr, nullptr, "DISK$USER:[DIR]"}, Replies{nullptr, nullptr, nullptr}}) {
            zr::ServerReplies server;
            // A C++ string must not be made from a null pointer, so null becomes empty here. The
            // comparison below therefore also requires the C call to treat a null reply as an
            // empty one.
            server.greeting = r.greeting ? r.greeting : "";
            server.syst = r.syst ? r.syst : "";
            server.pwd = r.pwd ? r.pwd : "";
            EXPECT_EQ(ZRSYSChooseSystem(r.greeting, r.syst, r.pwd, s.text.data(), len),
                      static_cast<int>(zr::choose_system(server, s.text)))
                << s.file << " after " << server.syst << " in " << server.pwd;
        }
    }
    EXPECT_EQ(ZRSYSReleaseMemory(), SYS_OK);
}

}  // namespace
