// Naming a listing's form from its text alone, by the shape of its lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ident/listing.h"
#include "ident/shapes.h"
#include "support.h"
#include "zrftpsn.h"

namespace {

SysId Identify(const std::string &text) { return SysIdentifyListing(text.data(), text.size()); }
SysListingForm Form(const std::string &text) { return SysIdentifyListingForm(text.data(), text.size()); }

std::string Repeat(const std::string &line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// Every entry as the client sees it, whole name included, one text each.
std::vector<std::string> Shown(const std::vector<Entry> &entries) {
    std::vector<std::string> out;
    for (const Entry &e : entries) {
        std::ostringstream s;
        s << e << " whole '" << e.fullName << "' size64 " << e.size64;
        out.push_back(s.str());
    }
    return out;
}

// What a text reads as with no system named: the entries of the form its
// lines have, or none where no form is recognised.
std::vector<std::string> ReadUnnamed(const std::string &text, const std::string &dirPath = "") {
    SysListingForm form = Form(text);
    if (form.passed == 0) return {};
    return Shown(ParseListing(form.id, text, false, dirPath));
}

const std::string kUnixLine = "-rw-r--r--   1 ftp      ftp          1234 Jan 12 10:00 notes.txt\r\n";
const std::string kMlsdLine = "modify=20240115103000;perm=r;size=3;type=file; a file.txt\r\n";
const std::string kEplfLine = "+i8388621.48594,m825718503,r,s280,\tdjb.html\r\n";

TEST(IdentifyListing, MlsdAndEplfByTheirShape) {
    const struct {
        const char *what;
        std::string text;
        SysId want;
    } cases[] = {
        {"an MLSD listing", ReadSample("mlsd.txt"), SYS_MLSD},
        {"an MLST reply", "250-Listing /pub/a\r\n type=file;size=3; /pub/a\r\n250 End\r\n", SYS_MLSD},
        {"MLSD with a stray line", kMlsdLine + kMlsdLine + "junk\r\n", SYS_MLSD},
        {"an EPLF listing", ReadSample("eplf.txt"), SYS_EPLF},
        {"EPLF with a stray line", kEplfLine + kEplfLine + "junk\r\n", SYS_EPLF},
    };
    for (const auto &c : cases) EXPECT_EQ(Identify(c.text), c.want) << c.what;
}

TEST(IdentifyListing, NearShapesAreNoForm) {
    const struct {
        const char *what;
        std::string text;
        SysId notWanted;
    } cases[] = {
        {"half the lines are not more than half", kMlsdLine + kUnixLine, SYS_MLSD},
        {"a fact list without its ';'", "type=file;size=3 a\r\n", SYS_MLSD},
        {"facts without a name", "type=file;size=3;\r\n", SYS_MLSD},
        {"'+' without a tab", "+r,s280, djb.html\r\n", SYS_EPLF},
        {"a tab without a name", "+r,s280,\t\r\n", SYS_EPLF},
    };
    for (const auto &c : cases) EXPECT_NE(Identify(c.text), c.notWanted) << c.what;
}

// Texts that are no listing name no form and give nothing to read: the
// parsers that take almost any line would make entries of them.
TEST(IdentifyListing, TextsThatAreNoListing) {
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"blank lines", " \r\n\t\r\n\r\n"},
        {"a greeting", "220 ftp.example.com FTP server (Version 6.4) ready.\r\n"},
        {"a short greeting", "220 Ready\r\n"},
        {"an error reply", "550 /pub/missing: No such file or directory.\r\n"},
        {"a multi-line reply", "230-Welcome to the archive.\r\n230-Mirrors are listed in /pub/MIRRORS.\r\n230 Login ok.\r\n"},
        {"prose", "hello\r\nThis directory holds the releases of the\r\nproject since 1995. Read README first.\r\n"},
        {"a lone total", "total 0\r\n"},
        {"totals and headings only", "total 0\r\nDirectory USER1:[SMITH]\r\nTotal of 0 files, 0 blocks.\r\n"},
        {"half the lines a listing's", kUnixLine + "hello\r\n"},
    };
    for (const auto &c : cases) {
        SysListingForm form = Form(c.text);
        EXPECT_EQ(form.id, SYS_OTHER) << c.what;
        EXPECT_EQ(form.passed, 0) << c.what;
        EXPECT_TRUE(ReadUnnamed(c.text).empty()) << c.what;
    }
    EXPECT_EQ(SysIdentifyListing(nullptr, 5), SYS_OTHER);
}

// The first 400 non-blank lines decide; blank lines do not count among them.
TEST(IdentifyListing, OnlyTheFirstLinesAreRead) {
    const int read = kSysShapeLinesRead;
    EXPECT_EQ(Identify(Repeat("\r\n" + kUnixLine, read / 2 + 1) + Repeat(kEplfLine, read)), SYS_UNIX);
    EXPECT_EQ(Identify(Repeat(kEplfLine, read / 2 + 1) + Repeat(kUnixLine, read)), SYS_EPLF);
    EXPECT_EQ(Form(Repeat(kUnixLine, read + 5)).lines, read);
}

// NetWare lines begin with a type letter and rights in brackets, which no
// Unix mode field has; the Unix parser reads them as well, but the shape
// names NetWare.
TEST(IdentifyListing, NetWareIsNotUnix) {
    const std::string text = ReadSample("netware.txt");
    ASSERT_EQ(ParseListing(SYS_UNIX, text).size(), ParseListing(SYS_NETWARE, text).size());
    EXPECT_EQ(Identify(text), SYS_NETWARE);
}

// Windows NT in Unix columns passes the Unix test too; its fixed mode,
// link count, owner and group words are its own, and a Unix listing with
// other owners stays Unix.
TEST(IdentifyListing, WindowsNtInUnixColumnsIsWindowsNt) {
    EXPECT_EQ(Identify(ReadSample("ntunix.txt")), SYS_WINDOWS_NT);
    EXPECT_EQ(Identify(ReadSample("mac_xelqa.txt")), SYS_UNIX);
    EXPECT_EQ(Identify(ReadSample("unix.txt")), SYS_UNIX);
}

// The parsers read a listing of the library's own and close it: the
// client's next listing gets the handle it would have got anyway.
TEST(IdentifyListing, LeavesNoListingOpen) {
    int before = ZRSYSListOpen(SYS_UNIX, "", "", 0);
    ZRSYSListClose(before);
    Identify(ReadSample("ntunix.txt"));  // Unix and Windows NT tie: both parsers run
    int after = ZRSYSListOpen(SYS_UNIX, "", "", 0);
    EXPECT_EQ(after, before);
    ZRSYSListClose(after);
}

// Every bundled listing (samples/index.txt; the NLST reply vms_names.txt is
// a name list, which is not identified) reads with no system named exactly
// as with its own.
TEST(IdentifyListing, BundledSamplesReadAsWithTheirSystem) {
    const struct {
        const char *sample;
        SysId own;
        const char *dirPath;
    } cases[] = {
        {"other.txt", SYS_OTHER, ""},           {"unix.txt", SYS_UNIX, ""},
        {"windows.txt", SYS_WINDOWS, ""},       {"pctcp.txt", SYS_WINDOWS_PCTCP, ""},
        {"ntdos.txt", SYS_NT_DOSSTYLE, ""},     {"ntunix.txt", SYS_WINDOWS_NT, ""},
        {"os2.txt", SYS_OS2, ""},               {"netware.txt", SYS_NETWARE, ""},
        {"bull.txt", SYS_BULL, ""},             {"os9.txt", SYS_OS9, ""},
        {"vms.txt", SYS_VMS, ""},               {"vms_full.txt", SYS_VMS_MULTINET, ""},
        {"tops20.txt", SYS_TOPS20, ""},         {"tandem.txt", SYS_TANDEM, ""},
        {"mac.txt", SYS_MACINTOSH, ""},         {"versaterm.txt", SYS_MAC_VERSATERM, ""},
        {"mac_xelqa.txt", SYS_MAC_XELQA, ""},   {"mvs_members.txt", SYS_MVS_IBM, ""},
        {"mvs_interlink.txt", SYS_MVS_INTERLINK, ""}, {"vm.txt", SYS_VM, ""},
        {"as400.txt", SYS_AS400, ""},           {"mvs_datasets.txt", SYS_MVS_IBM, "USER."},
        {"mlsd.txt", SYS_MLSD, ""},             {"eplf.txt", SYS_EPLF, ""},
    };
    for (const auto &c : cases) {
        const std::string text = ReadSample(c.sample);
        SCOPED_TRACE(std::string(c.sample) + " identified as " + std::to_string(Identify(text)));
        std::vector<std::string> own = Shown(ParseListing(c.own, text, false, c.dirPath));
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(ReadUnnamed(text, c.dirPath), own);
    }
}

}  // namespace
