// Times and listing forms through the C++ interface: each entry's time as
// the core reader gives it for the listing's host, the moment year-less
// dates are read against, and the ISO 8601 text. The reader's own rules
// have their tables in test_timestamp.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "support.h"
#include "zrftpsn.hpp"

namespace {

namespace zr = zrftpsn;
using std::chrono::system_clock;

// 2024-03-15 12:00:00 UTC.
const system_clock::time_point kNow = system_clock::from_time_t(1710504000);

zr::ParseOptions At(system_clock::time_point now) {
    zr::ParseOptions options;
    options.now = now;
    return options;
}

// The first entry's time as ISO 8601, or "none".
std::string FirstTime(zr::SysId id, const std::string &text, const zr::ParseOptions &options = At(kNow)) {
    zr::Listing listing = zr::parse(id, text, {}, options);
    if (listing.empty()) return "no entry";
    const std::optional<zr::Timestamp> time = (*listing.begin()).time;
    return time ? zr::to_string(*time) : "none";
}

TEST(CppTime, EachEntryCarriesTheTimeOfItsDateText) {
    const struct {
        const char *what;
        zr::SysId id;
        std::string line;
        const char *time;
    } cases[] = {
        {"unix year-less date: the year before now", zr::SysId::Unix,
         "-rw-r--r--   1 ftp  ftp  10342 Mar 14 09:20 README", "2024-03-14T09:20"},
        {"unix date a day ahead of now: still this year", zr::SysId::Unix,
         "-rw-r--r--   1 ftp  ftp  10342 Mar 16 09:20 README", "2024-03-16T09:20"},
        {"unix date further ahead: last year", zr::SysId::Unix, "-rw-r--r--   1 ftp  ftp  10342 Mar 17 09:20 README",
         "2023-03-17T09:20"},
        {"unix year: a day", zr::SysId::Unix, "drwxr-xr-x   9 root wheel 512 Jan  3  1997 pub", "1997-01-03"},
        {"unix full-iso with a zone, in UTC", zr::SysId::Unix,
         "-rw-r--r-- 1 u g 5 2024-01-15 10:30:00.123456789 +0100 f", "2024-01-15T09:30:00.123456789Z"},
        {"unix placeholder", zr::SysId::Unix, "-rw-r--r-- 1 u g 5 xx-xxx-xx f", "none"},
        {"unix german day first, no year", zr::SysId::Unix, "-rw-r--r-- 1 u g 5 26. Juli 20:10 f", "2023-07-26T20:10"},
        {"unix french month word", zr::SysId::Unix, "-rw-r--r-- 1 u g 5 f\xc3\xa9vr 12 10:00 f", "2024-02-12T10:00"},
        {"unix japanese with year", zr::SysId::Unix,
         "-rw-r--r-- 1 u g 5 4\xe6\x9c\x88 18\xe6\x97\xa5 2003\xe5\xb9\xb4 f", "2003-04-18"},
        {"unix year first", zr::SysId::Unix, "-rw-r--r-- 1 u g 5 1999/10/12 17:12 f", "1999-10-12T17:12"},
        {"nt ms-dos style, grouped size", zr::SysId::NtDosStyle, "01-15-96  10:30PM                 9,730 README.TXT",
         "1996-01-15T22:30"},
        {"dos two-digit year, month first", zr::SysId::Windows, "AUTOEXEC.BAT       512  04-12-97  08:15",
         "1997-04-12T08:15"},
        {"nt ms-dos style midnight", zr::SysId::NtDosStyle, "01-15-96  12:00AM                 1234 README.TXT",
         "1996-01-15T00:00"},
        {"tops-20 seconds", zr::SysId::Tops20, "PS:<SMITH>\n\n   12 12-Jan-95 10:11:12 LOGIN.CMD.3",
         "1995-01-12T10:11:12"},
        {"bull day first", zr::SysId::Bull, "total 2\ndrwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS", "1995-01-12"},
        {"vms date from the line (no date text stored)", zr::SysId::Vms,
         "BUILD.COM;4                2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)", "1995-01-12T10:11:12"},
        {"mlsd modify fact, UTC", zr::SysId::Mlsd, "modify=20240115103000.5;size=1;type=file; README",
         "2024-01-15T10:30:00.5Z"},
        {"eplf seconds since 1970, UTC", zr::SysId::Eplf, "+i8388621.44468,m839956783,r,s10376,\tRFCEPLF",
         "1996-08-13T17:19:43Z"},
        {"other stores no date", zr::SysId::Other, "-rw-r--r--   1 ftp  ftp  10342 Mar 14 09:20 README", "none"},
    };
    for (const auto &c : cases) EXPECT_EQ(FirstTime(c.id, c.line), c.time) << c.what;
}

TEST(CppTime, FieldsPrecisionAndZoneComeThroughWhole) {
    zr::Listing listing = zr::parse(zr::SysId::Mlsd, "modify=20240115103000.125;type=file; a\n", {}, At(kNow));
    ASSERT_EQ(listing.size(), 1u);
    const zr::Timestamp t = listing.find("a")->time.value();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 15);
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 30);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.nanosecond, 125000000u);
    EXPECT_EQ(t.fraction_digits, 3);
    EXPECT_EQ(t.precision, zr::TimePrecision::Second);
    EXPECT_TRUE(t.utc);

    const zr::Timestamp local =
        *zr::parse(zr::SysId::Unix, "-rw-r--r-- 1 u g 5 Mar 14 09:20 f\n", {}, At(kNow)).find("f")->time;
    EXPECT_EQ(local.precision, zr::TimePrecision::Minute);
    EXPECT_FALSE(local.utc) << "a Unix listing's time is the server's own";
    EXPECT_EQ(local.second, 0);
    EXPECT_EQ(local.fraction_digits, 0);
}

TEST(CppTime, ToStringWritesEachPrecision) {
    const struct {
        zr::Timestamp t;
        const char *iso;
    } cases[] = {
        {{1996, 1, 5, 0, 0, 0, 0, 0, zr::TimePrecision::Day, false}, "1996-01-05"},
        {{1996, 1, 5, 0, 0, 0, 0, 0, zr::TimePrecision::Day, true}, "1996-01-05"},
        {{2024, 3, 14, 9, 5, 0, 0, 0, zr::TimePrecision::Minute, false}, "2024-03-14T09:05"},
        {{2024, 3, 14, 9, 5, 0, 0, 0, zr::TimePrecision::Minute, true}, "2024-03-14T09:05Z"},
        {{2024, 3, 14, 9, 5, 7, 0, 0, zr::TimePrecision::Second, true}, "2024-03-14T09:05:07Z"},
        {{2024, 3, 14, 9, 5, 7, 50000000, 2, zr::TimePrecision::Second, false}, "2024-03-14T09:05:07.05"},
        {{2024, 3, 14, 9, 5, 7, 0, 3, zr::TimePrecision::Second, true}, "2024-03-14T09:05:07.000Z"},
        {{2024, 3, 14, 9, 5, 7, 123456789, 9, zr::TimePrecision::Second, true}, "2024-03-14T09:05:07.123456789Z"},
        {{812, 3, 14, 0, 0, 0, 0, 0, zr::TimePrecision::Day, false}, "0812-03-14"},
    };
    for (const auto &c : cases) EXPECT_EQ(zr::to_string(c.t), c.iso);
}

TEST(CppTime, NowIsTheSystemClockUnlessGiven) {
    // Today's date at midnight UTC, written without a year: by the system
    // clock it is this year's.
    const std::time_t today = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &today);
#else
    gmtime_r(&today, &utc);
#endif
    char date[16];
    std::strftime(date, sizeof date, "%b %d 00:00", &utc);
    const std::string line = "-rw-r--r-- 1 u g 5 " + std::string(date) + " f\n";
    EXPECT_EQ(zr::parse(zr::SysId::Unix, line).find("f")->time->year, utc.tm_year + 1900) << line;
    // The same line read as of 1990.
    const auto in1990 = system_clock::from_time_t(631152000);  // 1990-01-01 00:00 UTC
    const int year = zr::parse(zr::SysId::Unix, line, {}, At(in1990)).find("f")->time->year;
    const bool leapDay = utc.tm_mon == 1 && utc.tm_mday == 29;  // goes to the last year that has one
    EXPECT_EQ(year, leapDay ? 1988 : utc.tm_mon == 0 && utc.tm_mday <= 2 ? 1990 : 1989) << line;
}

TEST(CppTime, EveryWayToAnEntryGivesTheSameTime) {
    const std::string text = "-rw-r--r-- 1 u g 5 Mar 14 09:20 f\n";
    zr::Listing listing = zr::parse(zr::SysId::Unix, text, {}, At(kNow));
    const std::optional<zr::Timestamp> walked = (*listing.begin()).time;
    ASSERT_TRUE(walked.has_value());
    EXPECT_EQ(listing.find("f")->time, walked);
    EXPECT_EQ(listing.begin()->time, walked);
    // A later piece is read against the same moment, and so is a listing
    // moved to a new owner.
    listing.add("-rw-r--r-- 1 u g 5 Mar 14 09:20 g\n");
    zr::Listing moved = std::move(listing);
    EXPECT_EQ(moved.find("g")->time, walked);
    zr::Listing assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.find("f")->time, walked);
    // Entries compare their times too.
    zr::Entry other = *assigned.find("f");
    other.time->minute = 21;
    EXPECT_NE(other, *assigned.find("f"));
    // A name list has no dates, and so no times.
    EXPECT_FALSE(zr::parse_names(zr::SysId::Unix, text, {}, At(kNow)).begin()->time.has_value());
}

// to_sys_time: the moment on the system clock, a server's local time at
// the offset given, and nothing where the clock cannot hold it (its ticks
// of nanoseconds reach 1677 to 2262) or the fields name no day.
TEST(CppTime, ToSysTimeGivesTheMomentOrNone) {
    auto at = [](std::int32_t year, int month, int day, int hour, int minute, int second, std::uint32_t ns, bool utc) {
        zr::Timestamp t;
        t.year = year;
        t.month = static_cast<std::uint8_t>(month);
        t.day = static_cast<std::uint8_t>(day);
        t.hour = static_cast<std::uint8_t>(hour);
        t.minute = static_cast<std::uint8_t>(minute);
        t.second = static_cast<std::uint8_t>(second);
        t.nanosecond = ns;
        t.precision = zr::TimePrecision::Second;
        t.utc = utc;
        return t;
    };
    using std::chrono::hours;
    using std::chrono::minutes;
    using std::chrono::nanoseconds;
    using std::chrono::seconds;
    const auto since = [](const std::optional<system_clock::time_point> &t) {
        return std::chrono::duration_cast<nanoseconds>(t->time_since_epoch()).count();
    };
    const zr::Timestamp mlsd = at(2024, 1, 15, 10, 30, 0, 500000000, true);
    ASSERT_TRUE(zr::to_sys_time(mlsd));
    EXPECT_EQ(since(zr::to_sys_time(mlsd)), 1705314600500000000);
    EXPECT_EQ(zr::to_sys_time(mlsd, hours(5)), zr::to_sys_time(mlsd)) << "a UTC time takes no offset";
    const zr::Timestamp local = at(2024, 1, 15, 10, 30, 0, 0, false);
    EXPECT_EQ(since(zr::to_sys_time(local)), 1705314600000000000) << "no offset: read as UTC";
    EXPECT_EQ(since(zr::to_sys_time(local, minutes(60))), 1705311000000000000) << "an hour east of UTC";
    EXPECT_EQ(since(zr::to_sys_time(local, minutes(-330))), 1705334400000000000);
    EXPECT_EQ(since(zr::to_sys_time(at(1970, 1, 1, 0, 0, 0, 0, true))), 0);
    EXPECT_EQ(since(zr::to_sys_time(at(1969, 12, 31, 23, 59, 59, 0, true))), -1000000000);
    EXPECT_EQ(since(zr::to_sys_time(at(2024, 2, 29, 0, 0, 0, 0, true))), 1709164800000000000);
    EXPECT_TRUE(zr::to_sys_time(at(2262, 4, 11, 0, 0, 0, 0, true)));
    EXPECT_TRUE(zr::to_sys_time(at(1677, 9, 22, 0, 0, 0, 0, true)));
    for (const zr::Timestamp &none :
         {at(2262, 4, 12, 0, 0, 0, 0, true), at(1677, 9, 20, 0, 0, 0, 0, true), at(9999, 12, 31, 0, 0, 0, 0, true),
          at(-5000, 1, 1, 0, 0, 0, 0, true), at(2023, 2, 29, 0, 0, 0, 0, true), at(2024, 4, 31, 0, 0, 0, 0, true),
          at(2024, 13, 1, 0, 0, 0, 0, true), at(2024, 0, 1, 0, 0, 0, 0, true)}) {
        EXPECT_FALSE(zr::to_sys_time(none)) << zr::to_string(none);
    }
    // From a listing: the entry's time, read as the server wrote it.
    zr::Listing listing = zr::parse(zr::SysId::Mlsd, "type=file;size=1;modify=20240115103000.5; f\r\n");
    ASSERT_TRUE(listing.begin()->time);
    EXPECT_EQ(zr::to_sys_time(*listing.begin()->time), zr::to_sys_time(mlsd));
}

TEST(CppIdentify, ListingNamesItsOwnForm) {
    const struct {
        const char *what;
        std::string text;
        zr::SysId id;
    } cases[] = {
        {"mlsd sample", ReadSample("mlsd.txt"), zr::SysId::Mlsd},
        {"eplf sample", ReadSample("eplf.txt"), zr::SysId::Eplf},
        {"unix sample", ReadSample("unix.txt"), zr::SysId::Unix},
        {"dos sample", ReadSample("windows.txt"), zr::SysId::Windows},
        {"empty", "", zr::SysId::Other},
        {"blank lines", "\n  \r\n", zr::SysId::Other},
    };
    for (const auto &c : cases) EXPECT_EQ(zr::identify_listing(c.text).system, c.id) << c.what;
    // The text is read within its view: what follows it is no part of it.
    const std::string mlsd_then_unix = ReadSample("mlsd.txt") + ReadSample("unix.txt");
    EXPECT_EQ(zr::identify_listing(std::string_view(mlsd_then_unix).substr(0, ReadSample("mlsd.txt").size())).system,
              zr::SysId::Mlsd);
}

// The share says how sure the form is: the lines of that form among the
// first non-blank ones; a text of no form is Other with share 0.
TEST(CppIdentify, ListingFormCarriesTheShareOfItsLines) {
    const std::string unix_line = "-rw-r--r--   1 ftp      ftp          1234 Jan 12 10:00 notes.txt\r\n";
    zr::ListingForm form = zr::identify_listing(unix_line + unix_line + unix_line + "hello\r\n");
    EXPECT_EQ(form.system, zr::SysId::Unix);
    EXPECT_DOUBLE_EQ(form.share, 0.75);
    for (const char *no_listing : {"", "220 ready\r\n", "hello\r\nworld\r\n", "total 0\r\n"}) {
        form = zr::identify_listing(no_listing);
        EXPECT_EQ(form.system, zr::SysId::Other) << no_listing;
        EXPECT_EQ(form.share, 0.0) << no_listing;
    }
}

// Where the server named no system the reply's form decides (Auto: none,
// nothing read); IIS names Windows NT and lists in the MS-DOS style.
TEST(CppIdentify, ListingSystemOfWhatTheServerNamed) {
    const std::string dos = ReadSample("ntdos.txt");
    ASSERT_TRUE(zr::parse(zr::SysId::WindowsNt, dos).empty());
    EXPECT_EQ(zr::listing_system(zr::SysId::WindowsNt, dos), zr::SysId::NtDosStyle);
    EXPECT_EQ(zr::listing_system(zr::SysId::WindowsNt, ReadSample("ntunix.txt")), zr::SysId::WindowsNt);
    EXPECT_EQ(zr::listing_system(zr::SysId::Unix, dos), zr::SysId::NtDosStyle);
    EXPECT_EQ(zr::listing_system(zr::SysId::Other, dos), zr::SysId::NtDosStyle);
    EXPECT_EQ(zr::listing_system(zr::SysId::Auto, ReadSample("unix.txt")), zr::SysId::Unix);
    EXPECT_EQ(zr::listing_system(zr::SysId::Other, "220 ready\r\n"), zr::SysId::Auto);
}

// The server's word holds where its host reads the listing; where it names
// no host, or one whose parser reads nothing there, the listing decides.
TEST(CppIdentify, ChooseSystemTakesTheNamedHostOnlyWhereItReadsTheListing) {
    const std::string dos = ReadSample("windows.txt");
    const std::string ntdos = ReadSample("ntdos.txt");
    const std::string unix_text = ReadSample("unix.txt");
    const std::string vms = ReadSample("vms.txt");
    const zr::SysId dos_form = zr::identify_listing(dos).system;
    ASSERT_NE(dos_form, zr::SysId::Unix);
    const struct {
        const char *what;
        zr::ServerReplies server;
        std::string listing;
        zr::SysId chosen;
    } cases[] = {
        {"SYST Unix over a DOS listing", {"220 ready", "215 UNIX Type: L8", "/"}, dos, dos_form},
        {"SYST Unix over a Unix listing", {"220 ready", "215 UNIX Type: L8", "/"}, unix_text, zr::SysId::Unix},
        {"Windows_NT, unknown to the catalogue", {"220 ready", "215 Windows_NT", "/"}, ntdos, zr::SysId::NtDosStyle},
        {"Linux, unknown to the catalogue", {"220 ready", "215 Linux", "/"}, unix_text, zr::SysId::Unix},
        {"z/OS, unknown to the catalogue", {"220 ready", "215 z/OS", "/"}, vms, zr::SysId::Vms},
        {"greeting naming NT over the MS-DOS style",
         {"220 Windows NT FTP ready", "", ""},
         ntdos,
         zr::SysId::NtDosStyle},
        {"greeting naming NT over its Unix style",
         {"220 Windows NT FTP ready", "", ""},
         ReadSample("ntunix.txt"),
         zr::SysId::WindowsNt},
        {"greeting before SYST", {"220 host (SunOS 5.8) ready", "215 VMS", ""}, unix_text, zr::SysId::UnixSunos},
        {"a VMS path where greeting and SYST name none", {"220 ready", "", "DISK$USER:[DIR]"}, vms, zr::SysId::Vms},
        {"a slash path names no host", {"220 ready", "", "/"}, dos, dos_form},
        {"an empty listing keeps the named host", {"220 ready", "215 VMS", ""}, "", zr::SysId::Vms},
        {"a text of no listing form",
         {"220 ready", "215 UNIX Type: L8", "/"},
         "550 no such file\r\nhello\r\n",
         zr::SysId::Other},
        {"nothing named and nothing to read", {}, "", zr::SysId::Other},
    };
    for (const auto &c : cases) EXPECT_EQ(zr::choose_system(c.server, c.listing), c.chosen) << c.what;
}

// Half of the lines read is enough: a VMS entry may take two lines, its
// name on a line of its own.
TEST(CppIdentify, ChooseSystemKeepsAHostWhoseEntriesTakeTwoLines) {
    const std::string two_line =
        "LONG_FILE_NAME_OF_A_REPORT.TXT;1\r\n        4  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)\r\n";
    ASSERT_EQ(zr::parse(zr::SysId::Vms, two_line).size(), 1u);
    EXPECT_EQ(zr::choose_system({"220 ready", "215 VMS", ""}, two_line + two_line), zr::SysId::Vms);
}

// The lines a parse read nothing from, the host's own headings and totals
// aside; the pieces given to add count too, and a move takes the count.
TEST(CppListing, UnreadLinesAreTheLinesThatGaveNoEntry) {
    const std::string vms = ReadSample("vms.txt");  // a heading, a continuation line, a total
    EXPECT_EQ(zr::parse(zr::SysId::Vms, vms).unread_lines(), 0u);
    EXPECT_EQ(zr::parse(zr::SysId::Vms, vms + "%RMS-E-FNF, file not found\r\n").unread_lines(), 1u);
    // The lines of the directory itself and its parent that parsers leave
    // out are the host's own: Unix "..", MS-DOS "." and "..", MLSD cdir and
    // pdir; OS/2's "12K" size is read by no rule.
    EXPECT_EQ(zr::parse(zr::SysId::Unix, ReadSample("unix.txt")).unread_lines(), 0u);
    EXPECT_EQ(zr::parse(zr::SysId::NtDosStyle, ReadSample("ntdos.txt")).unread_lines(), 0u);
    EXPECT_EQ(zr::parse(zr::SysId::Mlsd, ReadSample("mlsd.txt")).unread_lines(), 0u);
    EXPECT_EQ(zr::parse(zr::SysId::Os2, ReadSample("os2.txt")).unread_lines(), 1u);
    zr::Listing listing = zr::parse(zr::SysId::Unix, "total 2\r\nbroken\r\n\r\n");
    EXPECT_EQ(listing.unread_lines(), 1u);
    listing.add("-rw-r--r-- 1 u g 5 Jan 12 10:00 a\r\nstill broken\r\n");
    EXPECT_EQ(listing.unread_lines(), 2u);
    zr::Listing moved = std::move(listing);
    EXPECT_EQ(moved.unread_lines(), 2u);
    EXPECT_EQ(zr::Listing().unread_lines(), 0u);
    // A name list: every non-blank line gives an entry.
    EXPECT_EQ(zr::parse_names(zr::SysId::Unix, "a\r\n\r\nb\r\n").unread_lines(), 0u);
}

}  // namespace
