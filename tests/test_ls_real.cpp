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

#include "support.h"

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

void WriteFile(const fs::path &path, size_t bytes) {
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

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
    std::string listing = RunCommand(
        "env -u TIME_STYLE -u QUOTING_STYLE -u LS_COLORS LC_ALL=C ls -l '" + dir_.string() + "'", &status);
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

}  // namespace
