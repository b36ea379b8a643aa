// The Unix parser against real output: GNU ls -l over a directory made for
// the test, compared with what the directory holds.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dates/timestamp.h"
#include "support.h"

using namespace zrsys;  // the library's internals

namespace fs = std::filesystem;

namespace {

std::string RunCommand(const std::string &command, int *status) {
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    *status = pclose(pipe);
    return out;
}

void WriteFile(const fs::path &path, size_t bytes) { std::ofstream(path, std::ios::binary) << std::string(bytes, 'x'); }

// The date text ls -l writes in the C locale: the time for the last six
// months, else the year.
std::string LsDate(time_t when) {
    const time_t halfYear = 31556952 / 2;
    time_t now = time(nullptr);
    bool recent = when <= now && now - when < halfYear;
    struct tm local;
    localtime_r(&when, &local);
    char text[64];
    strftime(text, sizeof text, recent ? "%b %e %H:%M" : "%b %e  %Y", &local);
    return text;
}

struct Expected {
    unsigned type;
    uint64_t size;
    std::string date;
};

class RealLs : public ::testing::Test {
protected:
    void SetUp() override {
        int status = 0;
        RunCommand("command -v ls >/dev/null 2>&1", &status);
        if (status != 0) GTEST_SKIP() << "ls is not installed";
        std::string pattern = (fs::temp_directory_path() / "zrftpsn-ls-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

TEST_F(RealLs, ListingMatchesTheDirectory) {
    WriteFile(dir_ / "empty", 0);
    WriteFile(dir_ / "one", 1);
    WriteFile(dir_ / "medium.txt", 1234);
    WriteFile(dir_ / "name with  spaces", 77);
    WriteFile(dir_ / "backup xx-xxx-xx.tar", 300);
    WriteFile(dir_ / "old.txt", 42);
    fs::create_directory(dir_ / "sub");
    fs::create_symlink("medium.txt", dir_ / "link");
    // A sparse file beyond 32 bits, where the file system allows one.
    {
        std::error_code failed;
        WriteFile(dir_ / "huge.img", 0);
        fs::resize_file(dir_ / "huge.img", 5000000000ull, failed);
        if (failed) fs::remove(dir_ / "huge.img");
    }
    int status = 0;
    RunCommand("touch -d '1996-12-03 12:00:00' '" + (dir_ / "old.txt").string() + "'", &status);
    ASSERT_EQ(status, 0) << "touch -d failed";

    std::map<std::string, Expected> expected;
    for (const fs::directory_entry &item : fs::directory_iterator(dir_)) {
        std::string name = item.path().filename().string();
        struct stat st;
        ASSERT_EQ(lstat(item.path().c_str(), &st), 0) << name;
        unsigned type = SYS_TYPE_FILE;
        if (S_ISDIR(st.st_mode)) type = SYS_TYPE_DIR;
        if (S_ISLNK(st.st_mode)) {
            type = SYS_TYPE_LINK;
            name += " -> " + fs::read_symlink(item.path()).string();
        }
        expected[name] = {type, static_cast<uint64_t>(st.st_size), LsDate(st.st_mtime)};
    }
    ASSERT_EQ(expected["old.txt"].date, "Dec  3  1996");

    // The layout of the date and the names is fixed by the C locale and the
    // default styles.
    std::string listing =
        RunCommand("env -u TIME_STYLE -u QUOTING_STYLE -u LS_COLORS LC_ALL=C ls -l '" + dir_.string() + "'", &status);
    ASSERT_EQ(status, 0) << listing;

    std::vector<Entry> entries = ParseListing(SYS_UNIX, listing);
    EXPECT_EQ(entries.size(), expected.size()) << listing;
    for (const Entry &e : entries) {
        auto it = expected.find(e.fullName);
        if (it == expected.end()) {
            ADD_FAILURE() << "unexpected entry " << e << "\n" << listing;
            continue;
        }
        EXPECT_EQ(e.type, it->second.type) << e;
        EXPECT_EQ(e.size64, it->second.size) << e;
        EXPECT_EQ(e.date, it->second.date) << e;
    }
}

// The ISO time styles: every entry is found by its ISO date, and the time
// read from that date is the file's modification time (in UTC to the
// nanosecond where ls gives the zone, local to the minute where not).
TEST_F(RealLs, IsoTimeStylesGiveTheFilesTimes) {
    WriteFile(dir_ / "old.txt", 42);
    WriteFile(dir_ / "new file", 1234);
    fs::create_directory(dir_ / "sub");
    int status = 0;
    RunCommand("touch -d '2003-10-02 17:12:34.123456789' '" + (dir_ / "old.txt").string() + "'", &status);
    ASSERT_EQ(status, 0) << "touch -d failed";
    std::map<std::string, struct stat> files;
    for (const fs::directory_entry &item : fs::directory_iterator(dir_)) {
        ASSERT_EQ(lstat(item.path().c_str(), &files[item.path().filename().string()]), 0);
    }

    for (const char *style : {"long-iso", "full-iso"}) {
        SCOPED_TRACE(style);
        bool zoned = std::string(style) == "full-iso";
        // With its zone given, the date is written in a zone half an hour
        // off the hour (a POSIX rule, no time zone files needed), so the
        // offset is applied whatever the machine's own zone.
        std::string command = std::string("env -u TIME_STYLE -u QUOTING_STYLE -u LS_COLORS LC_ALL=C ") +
                              (zoned ? "TZ=IST-5:30 " : "") + "ls -l --time-style=" + style + " '" + dir_.string() +
                              "'";
        std::string listing = RunCommand(command, &status);
        ASSERT_EQ(status, 0) << listing;
        std::vector<Entry> entries = ParseListing(SYS_UNIX, listing);
        EXPECT_EQ(entries.size(), files.size()) << listing;
        for (const Entry &e : entries) {
            auto it = files.find(e.fullName);
            if (it == files.end()) {
                ADD_FAILURE() << "unexpected entry " << e << "\n" << listing;
                continue;
            }
            const struct stat &st = it->second;
            EXPECT_EQ(e.type, S_ISDIR(st.st_mode) ? SYS_TYPE_DIR : SYS_TYPE_FILE) << e;
            EXPECT_EQ(e.size64, static_cast<uint64_t>(st.st_size)) << e;

            SysTimestamp t{};
            ASSERT_TRUE(SysReadTimestamp(SYS_UNIX, e.date.data(), e.date.size(), time(nullptr), &t)) << e;
            struct tm want;
            if (zoned) {
                gmtime_r(&st.st_mtime, &want);
            } else {
                localtime_r(&st.st_mtime, &want);
            }
            EXPECT_EQ(t.utc, zoned) << e;
            EXPECT_EQ(t.year, want.tm_year + 1900) << e;
            EXPECT_EQ(t.month, want.tm_mon + 1) << e;
            EXPECT_EQ(t.day, want.tm_mday) << e;
            EXPECT_EQ(t.hour, want.tm_hour) << e;
            EXPECT_EQ(t.minute, want.tm_min) << e;
            if (zoned) {
                EXPECT_EQ(t.precision, SysTimePrecision::Second) << e;
                EXPECT_EQ(t.second, want.tm_sec) << e;
                EXPECT_EQ(t.nanosecond, static_cast<uint32_t>(st.st_mtim.tv_nsec)) << e;
                EXPECT_EQ(t.fractionDigits, 9) << e;
            } else {
                EXPECT_EQ(t.precision, SysTimePrecision::Minute) << e;
            }
        }
    }
}

}  // namespace
