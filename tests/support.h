// Helpers shared by the tests: run a listing through the public functions
// and collect its entries, with the whole stored values beside the copies.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "zrftpsn.h"

struct Entry {
    unsigned type = 0;
    uint32_t size = 0;     // the 32-bit field as copied out
    uint64_t size64 = 0;   // the whole stored size
    std::string date;      // copied out (at most 65 characters)
    std::string name;      // copied out (at most 255 characters)
    std::string line;      // copied out (at most 255 characters)
    std::string fullName;  // as stored, whole
};

std::ostream &operator<<(std::ostream &os, const Entry &e);

// Opens a listing of host id over text (ZRSYSListOpen, or ZRSYSNameListOpen
// when names is set), walks it with FindFirst/FindNext, closes it.
std::vector<Entry> ParseListing(SysId id, const std::string &text, bool names = false,
                                const std::string &dirPath = "");
// The entries of an open listing, walked from its first entry.
std::vector<Entry> ListEntries(int list);
// The text of a file in samples/.
std::string ReadSample(const std::string &name);

// Runs a path operation and returns its output buffer ("" for the tests).
struct PathResult {
    std::string out;
    int result;
};
PathResult CatTail(SysId id, const std::string &path, const std::string &name);
PathResult CutTail(SysId id, const std::string &path);
PathResult ClipName(SysId id, const std::string &path);
PathResult DirName(SysId id, const std::string &path);
