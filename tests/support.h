// Helpers shared by the tests: run a listing through the public functions
// and collect its entries, with the whole stored values beside the copies.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zrftpsn.h"

// Hands one entry straight to the store, as a parser does: SysEntryAdd's
// result.
int AddStoredEntry(int list, std::string_view raw, std::string_view name, std::string_view date = {}, uint64_t size = 0,
                   uint16_t type = SYS_TYPE_UNKNOWN);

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
std::vector<Entry> ParseListing(SysId id, const std::string &text, bool names = false, const std::string &dirPath = "");
// The entries of an open listing, walked from its first entry.
std::vector<Entry> ListEntries(int list);
// The entries of a listing opened over first and given more by one
// ZRSYSListAdd call (which must answer 1), then closed. Both texts are
// passed in buffers of exactly their length, as ParseListing does.
std::vector<Entry> OpenThenAdd(SysId id, const std::string &first, const std::string &more,
                               const std::string &dirPath = "");

// What a test expects of one entry. The name is compared whole with the
// stored name and, cut to 255 characters, with the copied-out one; a listed
// date is compared as copied out.
// Size and date may be left out where the host lists none.
struct Want {
    Want(std::string name, unsigned type, uint64_t size = 0, std::string date = "")
        : name(std::move(name)), type(type), size(size), date(std::move(date)) {}
    std::string name;
    unsigned type;
    uint64_t size;
    std::string date;
};
// Checks got against want, entry by entry; what names the case in failure
// messages.
void ExpectEntries(const std::vector<Entry> &got, const std::vector<Want> &want, const std::string &what = "");

// What the shape test of id's row (identification's judge of one line)
// says of a line: "entry", "extra" (a heading or total), "no", or "none"
// for an id without a shape test.
std::string ShapeOf(SysId id, std::string_view line);
// Every entry the parser read from text is a line the host's shape test
// takes for an entry: the one reading of a line that the parser, the
// complete entry and identification share. For the tables of lines a
// host's parser reads rightly; what names the case in failure messages.
void ExpectShapeTakesEveryEntry(SysId id, const std::string &text, const std::string &what = "");

// Parses every cut of text shorter than the whole: none gives more entries
// than the whole text, and each name begins the whole text's name at its
// place. The address sanitizer shows any read past a cut.
void ExpectEveryCutReadsWithin(SysId id, const std::string &text);
// A Unix listing of that many file lines, names file-0, file-1, ... and
// sizes the same numbers.
std::string ManyUnixLines(size_t lines);
// The text of a file in samples/.
std::string ReadSample(const std::string &name);
// A bundled sample as samples/index.txt lists it: SYSTEM FILE [OPTIONS...],
// as ./dev run reads it, the system by the tool's name for it.
struct BundledSample {
    std::string file;
    SysId id;
    bool names;           // --names: an NLST reply
    std::string dirPath;  // --dir
    std::string text;
};
// Every sample of the index; a line that names no system is a failure.
std::vector<BundledSample> BundledSamples();

// Runs a path operation and returns its output buffer ("" for the tests).
struct PathResult {
    std::string out;
    int result;
};
PathResult CatTail(SysId id, const std::string &path, const std::string &name);
PathResult CutTail(SysId id, const std::string &path);
PathResult ClipName(SysId id, const std::string &path);
PathResult DirName(SysId id, const std::string &path);
// The path operations of a host whose paths are opaque: CATTAIL gives the
// name alone, CUTTAIL, DIRCLIPNAME and DIRNAME the path as it is, and each
// answers 1.
void ExpectOpaquePathOps(SysId id, const std::string &path, const std::string &name);
