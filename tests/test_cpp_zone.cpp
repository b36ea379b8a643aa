// The server's time zone (ParseOptions::zone): local times of day given
// in UTC by a fixed offset or by a zone of the time-zone database with its
// daylight saving per date, year-less dates placed by the server's clock,
// and zone texts that name nothing refused.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "zrftpsn.hpp"

namespace {

namespace zr = zrftpsn;

// 2024-03-15 12:00:00 UTC.
const auto kNow = std::chrono::system_clock::from_time_t(1710504000);

std::string TimeIn(const std::string &zone, zr::SysId id, const std::string &line) {
    zr::ParseOptions options;
    options.now = kNow;
    options.zone = zone;
    zr::Listing listing = zr::parse(id, line + "\n", {}, options);
    if (listing.empty()) return "no entry";
    const auto time = listing.begin()->time;
    return time ? zr::to_string(*time) : "none";
}

std::string UnixAt(const std::string &date) { return "-rw-r--r-- 1 u g 5 " + date + " f"; }

TEST(CppZone, OffsetsTurnLocalTimesIntoUtc) {
    const struct {
        const char *zone;
        std::string line;
        const char *time;
    } cases[] = {
        {"", UnixAt("Jan 12 10:00"), "2024-01-12T10:00"},
        {"+0100", UnixAt("Jan 12 10:00"), "2024-01-12T09:00Z"},
        {"-05:30", UnixAt("Jan 12 22:00"), "2024-01-13T03:30Z"},
        {"UTC", UnixAt("Jan 12 10:00"), "2024-01-12T10:00Z"},
        {"+01", UnixAt("2024-01-15 10:30:00.25"), "2024-01-15T09:30:00.25Z"},
        // A date alone has no time of day to place, and a zoned or UTC time
        // is UTC already.
        {"+0100", UnixAt("Jan  3  1997"), "1997-01-03"},
        {"+0100", UnixAt("2024-01-15 10:30 +0200"), "2024-01-15T08:30Z"},
    };
    for (const auto &c : cases) EXPECT_EQ(TimeIn(c.zone, zr::SysId::Unix, c.line), c.time) << c.zone << " " << c.line;
    EXPECT_EQ(TimeIn("+0100", zr::SysId::Mlsd, "modify=20240115103000;type=file; a"), "2024-01-15T10:30:00Z");
    EXPECT_EQ(TimeIn("+0100", zr::SysId::Vms, "BUILD.COM;4  2  12-JAN-1995 10:11:12  [SMITH]"), "1995-01-12T09:11:12Z");
}

TEST(CppZone, YearLessDatesArePlacedByTheServersClock) {
    // Now is 2024-03-16 02:00 on a clock 14 hours ahead of UTC: Mar 17
    // 01:00 lies within the day after that, so it is this year's.
    EXPECT_EQ(TimeIn("", zr::SysId::Unix, UnixAt("Mar 17 01:00")), "2023-03-17T01:00");
    EXPECT_EQ(TimeIn("+1400", zr::SysId::Unix, UnixAt("Mar 17 01:00")), "2024-03-16T11:00Z");
}

TEST(CppZone, DatabaseZonesApplyDaylightSavingPerDate) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows builds take offsets only";
#else
    const struct {
        const char *zone;
        const char *date;
        const char *time;
    } cases[] = {
        {"Europe/Berlin", "2023-01-12 10:00", "2023-01-12T09:00Z"},
        {"Europe/Berlin", "2023-07-12 10:00", "2023-07-12T08:00Z"},
        {"Europe/Berlin", "2023-03-26 01:59", "2023-03-26T00:59Z"},  // the last minute before the change
        {"Europe/Berlin", "2023-03-26 03:00", "2023-03-26T01:00Z"},  // the first after it
        {"Europe/Berlin", "1970-06-01 12:00", "1970-06-01T11:00Z"},  // before summer time was brought back
        // After the file's last transition its footer's rule holds.
        {"Europe/Berlin", "2050-07-01 12:00", "2050-07-01T10:00Z"},
        {"Europe/Berlin", "2050-12-01 12:00", "2050-12-01T11:00Z"},
        {"Australia/Sydney", "2024-01-15 10:30", "2024-01-14T23:30Z"},
        {"Australia/Sydney", "2050-01-15 10:30", "2050-01-14T23:30Z"},
        {"Australia/Sydney", "2050-07-15 10:30", "2050-07-15T00:30Z"},
        {"America/New_York", "2024-11-03 12:00", "2024-11-03T17:00Z"},
        {"Asia/Kolkata", "2024-01-15 10:30", "2024-01-15T05:00Z"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimeIn(c.zone, zr::SysId::Unix, UnixAt(c.date)), c.time) << c.zone << " " << c.date;
#endif
}

TEST(CppZone, TextsThatNameNoZoneAreRefused) {
    for (const char *zone : {"Mars/Olympus", "../../etc/passwd", "/etc/localtime", "localtime", "+2500", "+01:60",
                             "Europe", "Europe/Berlin\n", "1"}) {
        zr::ParseOptions options;
        options.zone = zone;
        EXPECT_THROW(zr::parse(zr::SysId::Unix, UnixAt("Jan 12 10:00"), {}, options), std::invalid_argument) << zone;
        EXPECT_THROW(zr::parse_names(zr::SysId::Unix, "f", {}, options), std::invalid_argument) << zone;
    }
}

}  // namespace
