// The MLSD listing form and the MLST reply, and the EPLF form: the facts
// each line gives, and the path rules of the servers that send them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

const unsigned kDir = SYS_TYPE_DIR;
const unsigned kFile = SYS_TYPE_FILE;
const unsigned kLink = SYS_TYPE_LINK;
const unsigned kUnknown = SYS_TYPE_UNKNOWN;

struct LineCase {
    const char *what;
    std::string text;
    std::vector<Want> want;
};

void ExpectCases(SysId id, const std::vector<LineCase> &cases) {
    for (const LineCase &c : cases) ExpectEntries(ParseListing(id, c.text), c.want, c.what);
}

TEST(MlsdListing, WholeSample) {
    const std::string text = ReadSample("mlsd.txt");
    // clang-format off
    ExpectEntries(ParseListing(SYS_MLSD, text),
                  {
                      // The cdir and pdir lines give nothing.
                      {"README", kFile, 1234, "20240115103000"},
                      {"incoming", kDir, 0, "20240110091500"},
                      {"latest -> /srv/ftp/pub/README", kLink, 30, "20240115103001"},
                      {"disk image.iso", kFile, 5368709120u, "20240102030405.123"},
                      {"motd -> /etc/motd", kLink, 44, "20231224000000"},
                      {"broken-link", kLink, 0, "20240101000000"},
                      {"sub dir", kDir, 4096, "20240103040506"},
                      {"socket", kUnknown, 0, ""},
                  });
    // clang-format on
    // A cut link line names its cut name before the whole target, which
    // begins no name of the whole text: the cuts are read without them.
    std::string withoutLinks;
    for (size_t at = 0, next; at < text.size(); at = next) {
        next = text.find('\n', at) + 1;
        if (next == 0) next = text.size();
        std::string line = text.substr(at, next - at);
        if (line.find("link") == std::string::npos) withoutLinks += line;
    }
    ExpectEveryCutReadsWithin(SYS_MLSD, withoutLinks);
}

TEST(MlsdListing, Lines) {
    // clang-format off
    ExpectCases(SYS_MLSD, {
        {"fact names and type values in any case", "TYPE=FILE;SIZE=5;MODIFY=20240101000000; a\r\n"
                                                   "Type=Dir;Modify=20240101000000; b\r\n",
         {{"a", kFile, 5, "20240101000000"}, {"b", kDir, 0, "20240101000000"}}},
        {"the name is all after the first space", "type=file;size=1;  two  spaces; and ;semi ",
         {{" two  spaces; and ;semi ", kFile, 1}}},
        {"unknown facts are ignored, wherever they stand", "perm=r;x.y=1=2;unique=8a;type=file;size=9;lang=en; f",
         {{"f", kFile, 9}}},
        {"a fact list without its last ';'", "type=file;size=3 f", {{"f", kFile, 3}}},
        {"an empty fact is skipped", "type=file;;size=3; f", {{"f", kFile, 3}}},
        {"a type the form does not know", "type=OS.unix=chr-13/29; tty\r\ntype=; e\r\nsize=3; n",
         {{"tty", kUnknown}, {"e", kUnknown}, {"n", kUnknown, 3}}},
        {"the listed directory and its parent give nothing", "type=cdir; .\r\ntype=PDIR; ..\r\ntype=file; f",
         {{"f", kFile}}},
        {"sizd is a directory's size; size goes first", "type=dir;sizd=4096; d\r\ntype=dir;size=1;sizd=2; e",
         {{"d", kDir, 4096}, {"e", kDir, 1}}},
        {"a size that is no number", "type=file;size=12K; f\r\ntype=file;size=; g",
         {{"f", kFile, UINT64_MAX}, {"g", kFile, UINT64_MAX}}},
        {"the modify value is kept as sent", "type=file;modify=20240102030405.5; f\r\ntype=file;modify=junk; g",
         {{"f", kFile, 0, "20240102030405.5"}, {"g", kFile, 0, "junk"}}},
    });
    // clang-format on
}

TEST(MlsdListing, Links) {
    // clang-format off
    ExpectCases(SYS_MLSD, {
        {"slink with its target", "type=OS.unix=slink:/usr/lib;size=7; lib", {{"lib -> /usr/lib", kLink, 7}}},
        {"slink with an empty target", "type=OS.unix=slink:; lib", {{"lib", kLink}}},
        {"slink in any case", "type=os.UNIX=SLINK:x; l", {{"l -> x", kLink}}},
        {"symlink, with and without a target", "type=OS.unix=symlink; a\r\ntype=OS.unix=symlink:../b; d",
         {{"a", kLink}, {"d -> ../b", kLink}}},
        {"a word that only begins like a link type", "type=OS.unix=slinky; a", {{"a", kUnknown}}},
        // One server follows a link, types it as what it points to and
        // names the target in UNIX.slink, percent-encoded.
        {"UNIX.slink makes a followed link a link", "type=file;size=44;UNIX.slink=%2Fetc%2Fmotd; motd\r\n"
                                                    "type=dir;unix.SLINK=sub%20dir; d",
         {{"motd -> /etc/motd", kLink, 44}, {"d -> sub dir", kLink}}},
        {"UNIX.slink keeps what is no percent code", "type=file;UNIX.slink=100%;UNIX.mode=0644; a\r\n"
                                                     "type=file;UNIX.slink=%4g%41%; b",
         {{"a -> 100%", kLink}, {"b -> %4gA%", kLink}}},
        {"an empty UNIX.slink is a link without a target", "type=file;UNIX.slink=; a", {{"a", kLink}}},
    });
    // clang-format on
}

TEST(MlsdListing, LinesThatGiveNoEntry) {
    // clang-format off
    ExpectCases(SYS_MLSD, {
        {"neither facts nor their space", "name\r\n\r\n", {}},
        {"a fact without '='", "type=file;size; f\r\ntype=file;perm; g", {}},
        {"no name", "type=file;size=1;\r\ntype=file;size=1; ", {}},
        {"a LIST line", "-rw-r--r--   1 ftp ftp 3 Jan 15 10:30 a", {}},
    });
    // clang-format on
}

// A server with no facts to give sends the space and the name alone; such
// a line was once no entry.
TEST(MlsdListing, LineWithoutFactsIsAnEntry) {
    // clang-format off
    ExpectCases(SYS_MLSD, {
        {"the name alone", " filename\r\n", {{"filename", SYS_TYPE_UNKNOWN}}},
        {"a name with spaces", " a file.txt\r\n", {{"a file.txt", SYS_TYPE_UNKNOWN}}},
        {"among lines with facts", "type=file;size=3; a\r\n b\r\n", {{"a", kFile, 3}, {"b", SYS_TYPE_UNKNOWN}}},
    });
    // clang-format on
    ExpectShapeTakesEveryEntry(SYS_MLSD, " filename\r\n a file.txt\r\n", "lines without facts");
}

TEST(MlsdListing, MlstReply) {
    // clang-format off
    ExpectCases(SYS_MLSD, {
        {"the entry line between the reply lines",
         "250-Listing /pub/lnk\r\n type=file;size=3;modify=20240115103000; /pub/lnk\r\n250 End\r\n",
         {{"/pub/lnk", kFile, 3, "20240115103000"}}},
        {"reply lines that look like facts give nothing", "250-a=b; c\r\n250 a=b; c\r\n250\r\n", {}},
        {"two spaces before the facts leave no fact list", "  type=file; a", {}},
    });
    // clang-format on
}

TEST(MlsdListing, RawLineIsTheWholeLine) {
    std::vector<Entry> got = ParseListing(SYS_MLSD, " type=file;size=3; a\r\n");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].line, " type=file;size=3; a");
}

TEST(EplfListing, WholeSample) {
    const std::string text = ReadSample("eplf.txt");
    ExpectEntries(ParseListing(SYS_EPLF, text), {
                                                    {"bin", kDir, 0, "824255902"},
                                                    {"RFCEPLF", kFile, 10376, "839956783"},
                                                    {"README", kFile, 2254, "839956783"},
                                                    {"djb.html", kFile, 280, "825718503"},
                                                    {"514", kDir, 0, "824255907"},
                                                    {"new file.txt", kFile, 612, "824253270"},
                                                });
    ExpectEveryCutReadsWithin(SYS_EPLF, text);
}

TEST(EplfListing, Lines) {
    // clang-format off
    ExpectCases(SYS_EPLF, {
        {"the name is all after the tab", "+r,s1,\t two\tparts ", {{" two\tparts ", kFile, 1}}},
        {"facts in any order, unknown ones ignored", "+up644,s5,i1.2,m99,r,\tf", {{"f", kFile, 5, "99"}}},
        {"no '/' nor 'r': unknown type", "+i1.2,m5,\tx", {{"x", kUnknown, 0, "5"}}},
        {"'/' and 'r' together: a directory", "+r,/,\ta\r\n+/,r,\tb", {{"a", kDir}, {"b", kDir}}},
        {"facts without a trailing ','", "+r,s7\tf", {{"f", kFile, 7}}},
        {"empty facts are skipped", "+,,r,,s7,\tf", {{"f", kFile, 7}}},
        {"a size that is no number", "+r,s12K,\tf\r\n+r,s,\tg", {{"f", kFile, UINT64_MAX}, {"g", kFile, UINT64_MAX}}},
        {"the m value is kept as sent", "+m0825718503,r,\tf\r\n+m,r,\tg", {{"f", kFile, 0, "0825718503"}, {"g", kFile}}},
        {"no facts at all", "+\tf", {{"f", kUnknown}}},
    });
    // clang-format on
}

TEST(EplfListing, LinesThatGiveNoEntry) {
    // clang-format off
    ExpectCases(SYS_EPLF, {
        {"no '+' first", " +r,\tf\r\ni1,r,\tf\r\n", {}},
        {"no tab", "+r,s1, f", {}},
        {"no name", "+r,s1,\t", {}},
    });
    // clang-format on
}

// Both forms come from servers of today: slash paths, and the name rules of
// a Unix host.
TEST(MlsdAndEplf, PathRulesAreTheUnixHost) {
    for (SysId id : {SYS_MLSD, SYS_EPLF}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CatTail(id, "/pub", "docs").out, "/pub/docs");
        EXPECT_EQ(CutTail(id, "/pub/docs").out, "docs");
        EXPECT_EQ(ClipName(id, "/pub/docs").out, "/.../docs");
        EXPECT_EQ(DirName(id, "/pub/docs").out, "/pub/docs");
        EXPECT_EQ(ZRSYSIsCase(id), ZRSYSIsCase(SYS_UNIX));
        EXPECT_EQ(ZRSYSIsRoot(id, "/"), 1);
        EXPECT_EQ(ZRSYSIsDirUp(id, ".."), 1);
        EXPECT_EQ(ZRSYSIsWild(id, "a*"), 1);
        EXPECT_EQ(ZRSYSIsWild(id, "*"), 0);
        ExpectEntries(ParseListing(id, "a b\r\nc\r\n", true), {{"a b", kUnknown}, {"c", kUnknown}});
    }
}

// Every entry the parser reads from the sample is a line the shape test
// takes for one, so identification names the listing as the parser reads it.
TEST(MlsdListing, ShapeTakesEveryEntryOfTheSample) {
    ExpectShapeTakesEveryEntry(SYS_MLSD, ReadSample("mlsd.txt"), "mlsd.txt");
}

// Every entry the parser reads from the sample is a line the shape test
// takes for one, so identification names the listing as the parser reads it.
TEST(EplfListing, ShapeTakesEveryEntryOfTheSample) {
    ExpectShapeTakesEveryEntry(SYS_EPLF, ReadSample("eplf.txt"), "eplf.txt");
}

}  // namespace
