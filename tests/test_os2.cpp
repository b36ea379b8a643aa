// OS/2 listings: size, optional attribute word, date, and a name that runs
// to the end of the line, read on at the columns of the first entry line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support.h"

namespace {

// A line as OS/2 servers write it: the size right-aligned to column 10, the
// attribute word ending at column 24, the date at 27 and the name at 45.
std::string Line(const std::string &size, const std::string &attr, const std::string &name,
                 const std::string &date = "01-15-96   10:30") {
    std::string attrArea = attr.empty() ? std::string(17, ' ') : std::string(14 - attr.size(), ' ') + attr + "   ";
    return std::string(10 - size.size(), ' ') + size + attrArea + date + "  " + name + "\r\n";
}

const char *const kDate = "01-15-96   10:30";

TEST(Os2Listing, WholeSample) {
    ExpectEntries(ParseListing(SYS_OS2, ReadSample("os2.txt")),
                  {
                      // "." sets the columns and adds nothing; ".." is dropped.
                      {"SUBDIR", SYS_TYPE_DIR, 0, "01-15-96   10:30"},
                      {"READ ME.TXT", SYS_TYPE_FILE, 1234, "01-15-96   10:30"},
                      {"NOTES", SYS_TYPE_FILE, 987, "01-16-96   09:05"},
                      {"CONFIG.SYS", SYS_TYPE_FILE, 123456789, "02-03-97   17:44"},
                      // SWAPPER.DAT, with the size 12K, gives no entry.
                  },
                  "os2.txt");
}

TEST(Os2Listing, Cases) {
    const struct {
        const char *what;
        std::string text;
        std::vector<Want> want;
    } cases[] = {
        {"a first line without attribute word puts the attribute column right after the size",
         Line("987", "", "NOTES") + Line("0", "DIR", "SUBDIR") + Line("5", "A", "F"),
         {{"NOTES", SYS_TYPE_FILE, 987, kDate}, {"SUBDIR", SYS_TYPE_DIR, 0, kDate}, {"F", SYS_TYPE_FILE, 5, kDate}}},
        {"any attribute word beginning with DIR in any case makes a directory, others a file",
         Line("1", "A", "F1") + Line("0", "dir", "D1") + Line("0", "Directory", "D2") + Line("2", "DI", "F2") +
             Line("3", "R", "F3"),
         {{"F1", SYS_TYPE_FILE, 1, kDate},
          {"D1", SYS_TYPE_DIR, 0, kDate},
          {"D2", SYS_TYPE_DIR, 0, kDate},
          {"F2", SYS_TYPE_FILE, 2, kDate},
          {"F3", SYS_TYPE_FILE, 3, kDate}}},
        {"a directory has size 0 whatever its size word says",
         Line("4096", "DIR", "D1") + Line("12K", "DIR", "D2"),
         {{"D1", SYS_TYPE_DIR, 0, kDate}, {"D2", SYS_TYPE_DIR, 0, kDate}}},
        {"names keep embedded and trailing spaces, on the first line too",
         Line("1", "A", "READ ME.TXT  ") + Line("2", "A", "MY  NOTES "),
         {{"READ ME.TXT  ", SYS_TYPE_FILE, 1, kDate}, {"MY  NOTES ", SYS_TYPE_FILE, 2, kDate}}},
        {"a leading '.' directory sets the columns; '..' is dropped; a dot file is kept",
         Line("0", "DIR", ".") + Line("0", "DIR", "..") + Line("7", "A", ".profile"),
         {{".profile", SYS_TYPE_FILE, 7, kDate}}},
        {"a size that is no number rejects its line, first or later",
         Line("12K", "A", "X1") + Line("1", "A", "F1") + Line("1,234", "A", "X2") + Line("2", "", "F2"),
         {{"F1", SYS_TYPE_FILE, 1, kDate}, {"F2", SYS_TYPE_FILE, 2, kDate}}},
        {"a later line not longer than the name column gives nothing",
         Line("1", "A", "F1") + "         2      A          01-15-96   10:30  \r\n" + Line("3", "A", "F3"),
         {{"F1", SYS_TYPE_FILE, 1, kDate}, {"F3", SYS_TYPE_FILE, 3, kDate}}},
        {"later sizes of any width are found by skipping spaces; 2^31 and more keep their line",
         Line("1", "A", "F1") + "12345678901     A          01-15-96   10:30  F2\r\n" + Line("2147483648", "", "F3"),
         {{"F1", SYS_TYPE_FILE, 1, kDate},
          {"F2", SYS_TYPE_FILE, 12345678901u, kDate},
          {"F3", SYS_TYPE_FILE, 2147483648u, kDate}}},
        // The attribute word reaches past the name column, and the text ends
        // inside what could have been a directory marker.
        {"a text that ends inside a directory marker is read no further",
         Line("1", "A", "F1") + "         x" + std::string(34, ' ') + "DI",
         {{"F1", SYS_TYPE_FILE, 1, kDate}}},
        {"a line without a name is not the first entry line",
         "         1      A          01-15-96   10:30\r\n" + Line("2", "A", "F2"),
         {{"F2", SYS_TYPE_FILE, 2, kDate}}},
    };
    for (const auto &c : cases) ExpectEntries(ParseListing(SYS_OS2, c.text), c.want, c.what);
}

// Lines real servers send that a column reading once cut or dropped, each
// with the fields it shows; every entry is also a line the shape test
// takes, so a listing of them is known as OS/2.
TEST(Os2Listing, RealServerLines) {
    const struct {
        const char *what;
        std::string text;
        std::vector<Want> want;
    } cases[] = {
        // The second attribute word once stood in the date, and the name
        // began inside the time.
        {"two attribute words before the date",
         "      1123 DIR  A    10-05-100  23:38  dir name\r\n",
         {{"dir name", SYS_TYPE_DIR, 0, "10-05-100  23:38"}}},
        {"two attribute words on later lines too",
         "     36611      A    04-23-103  10:57  file\r\n      1123 DIR  A    10-05-100  23:38  dir name\r\n",
         {{"file", SYS_TYPE_FILE, 36611, "04-23-103  10:57"}, {"dir name", SYS_TYPE_DIR, 0, "10-05-100  23:38"}}},
        {"a three-digit year",
         "     36611      A    04-23-103  10:57  file\r\n",
         {{"file", SYS_TYPE_FILE, 36611, "04-23-103  10:57"}}},
    };
    for (const auto &c : cases) {
        ExpectEntries(ParseListing(SYS_OS2, c.text), c.want, c.what);
        ExpectShapeTakesEveryEntry(SYS_OS2, c.text, c.what);
    }
}

// Every line the parser reads rightly is one the shape test takes for an
// entry: the sample, the lines of the column cases, and "." for an extra.
TEST(Os2Shape, TakesEveryLineTheParserReads) {
    ExpectShapeTakesEveryEntry(SYS_OS2, ReadSample("os2.txt"), "os2.txt");
    ExpectShapeTakesEveryEntry(SYS_OS2,
                               Line("987", "", "NOTES") + Line("0", "DIR", "SUBDIR") + Line("5", "A", "F") +
                                   Line("0", "dir", "D1") + Line("3", "R", "F3") + Line("1", "A", "READ ME.TXT  ") +
                                   Line("2147483648", "", "F3") + Line("7", "A", ".profile"),
                               "column cases");
    EXPECT_EQ(ShapeOf(SYS_OS2, "         0           DIR   01-15-96   10:30  .."), "extra");
    EXPECT_EQ(ShapeOf(SYS_OS2, "      1234      A    13-45-96   10:30  BAD.DATE"), "no");
    EXPECT_EQ(ShapeOf(SYS_OS2, "      1234      A    04-23-203  10:30  BAD.YEAR"), "no");
}

}  // namespace
