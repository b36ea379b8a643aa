#include "fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr uint64_t kGiB = uint64_t(1) << 30;

struct Plan {
    std::string name;
    Kind kind;
    uint64_t size;       // a file's length
    std::string target;  // a link's target
    time_t age;          // seconds before now; -1: the fixed 1996 date
};

// 1996-01-05 10:00 UTC: a year-form date in every listing, its day below 10.
constexpr time_t k1996 = 820836000;

// The entries of the served directory. Names that look like other parts of
// a listing line ("total 5", a date, the placeholder date, an arrow) or
// whose spaces a parser could lose, sizes on both sides of 2^32, and links
// of every kind.
const Plan kPlan[] = {
    {"empty", Kind::File, 0, "", 3600},
    {"size-1234", Kind::File, 1234, "", 3600},
    {"sparse-3GiB", Kind::File, 3 * kGiB, "", 3600},
    {"sparse-5GiB", Kind::File, 5 * kGiB, "", 3600},
    {"subdir", Kind::Dir, 0, "", 3600},
    {"link-to-file", Kind::Link, 0, "size-1234", 3600},
    {"link-to-dir", Kind::Link, 0, "subdir", 3600},
    {"link-dangling", Kind::Link, 0, "no-such-entry", 3600},
    {"link-short", Kind::Link, 0, "a.txt", 3600},  // a target narrower than the table's TARGET
    {"one space", Kind::File, 1, "", 3600},
    {"two  spaces", Kind::File, 2, "", 3600},
    {"  leading spaces", Kind::File, 3, "", 3600},
    {"trailing spaces  ", Kind::File, 4, "", 3600},
    {"arrow -> inside", Kind::File, 5, "", 3600},
    {".dot-file", Kind::File, 6, "", 3600},
    {"total 5", Kind::File, 7, "", 3600},
    {"xx-xxx-xx", Kind::File, 8, "", 3600},
    {"Jan 12 10:00 fake.txt", Kind::File, 9, "", 3600},
    {"Gr\xc3\xbc\xc3\x9f"
     "e.txt",
     Kind::File, 10, "", 3600},                                              // Grüße.txt
    {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt", Kind::File, 11, "", 3600},  // 日本語.txt
    {"long-" + std::string(250, 'n'), Kind::File, 12, "", 3600},             // 255 bytes
    {"dated-1996", Kind::File, 13, "", -1},
    {"dated-days-ago", Kind::File, 14, "", 4 * time_t{86400}},
};

[[noreturn]] void Fail(const std::string &what, const std::string &path) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

void SetTime(const std::string &path, time_t when) {
    timespec times[2] = {{when, 0}, {when, 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) Fail("cannot date", path);
}

}  // namespace

TempDir::TempDir() {
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zrftpsn-servers-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) Fail("cannot make", pattern);
    path_ = buf.data();
    // The servers' unprivileged processes read the directory too.
    chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<FixtureEntry> BuildFixture(const std::string &root, time_t now) {
    for (const Plan &p : kPlan) {
        std::string path = root + "/" + p.name;
        switch (p.kind) {
            case Kind::File: {
                int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd < 0) Fail("cannot create", path);
                // Sizes past 2^32 cost nothing on disk: the file stays sparse.
                bool sized = ftruncate(fd, static_cast<off_t>(p.size)) == 0;
                close(fd);
                if (!sized) Fail("cannot size", path);
                break;
            }
            case Kind::Dir:
                if (mkdir(path.c_str(), 0755) != 0) Fail("cannot make", path);
                break;
            case Kind::Link:
                if (symlink(p.target.c_str(), path.c_str()) != 0) Fail("cannot link", path);
                break;
        }
    }
    std::vector<FixtureEntry> entries;
    for (const Plan &p : kPlan) {
        std::string path = root + "/" + p.name;
        SetTime(path, p.age < 0 ? k1996 : now - p.age);
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) Fail("cannot stat", path);
        entries.push_back({p.name, p.kind, static_cast<uint64_t>(st.st_size), p.target, st.st_mtime});
    }
    return entries;
}
