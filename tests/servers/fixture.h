// The directory the real servers serve: every kind of entry, name and size
// that a Unix listing has to carry through intact.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

enum class Kind { File, Dir, Link };

struct FixtureEntry {
    std::string name;
    Kind kind = Kind::File;
    uint64_t size = 0;   // as lstat reports it: a link's is its target's length
    std::string target;  // a link's target
    time_t mtime = 0;    // as lstat reports it
};

// A temporary directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    ~TempDir();
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

// Fills the empty directory root and returns its entries as lstat reports
// them. Throws std::runtime_error when the file system refuses one.
std::vector<FixtureEntry> BuildFixture(const std::string &root, time_t now);
