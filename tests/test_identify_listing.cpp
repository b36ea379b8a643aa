// Naming a listing's form from its text alone.
#include <gtest/gtest.h>

#include <string>

#include "ident/listing.h"
#include "support.h"
#include "zrftpsn.h"

namespace {

SysId Identify(const std::string &text) { return SysIdentifyListing(text.data(), text.size()); }

std::string Repeat(const std::string &line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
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

// Texts that the shape rules leave to the host parsers.
TEST(IdentifyListing, NearShapesAreNoForm) {
    const struct {
        const char *what;
        std::string text;
        SysId notWanted;
    } cases[] = {
        {"half the lines are not most of them", kMlsdLine + kUnixLine, SYS_MLSD},
        {"a fact list without its ';'", "type=file;size=3 a\r\n", SYS_MLSD},
        {"facts without a name", "type=file;size=3;\r\n", SYS_MLSD},
        {"'+' without a tab", "+r,s280, djb.html\r\n", SYS_EPLF},
        {"a tab without a name", "+r,s280,\t\r\n", SYS_EPLF},
    };
    for (const auto &c : cases) EXPECT_NE(Identify(c.text), c.notWanted) << c.what;
}

TEST(IdentifyListing, TextsThatNameNoForm) {
    EXPECT_EQ(SysIdentifyListing(nullptr, 5), SYS_OTHER);
    EXPECT_EQ(Identify(""), SYS_OTHER);
    EXPECT_EQ(Identify(" \r\n\t\r\n\r\n"), SYS_OTHER);
}

// The first 20 non-blank lines decide; blank lines do not count among them.
TEST(IdentifyListing, OnlyTheFirstTwentyNonBlankLinesAreRead) {
    EXPECT_EQ(Identify(Repeat("\r\n" + kUnixLine, 20) + Repeat(kEplfLine, 30)), SYS_UNIX);
    EXPECT_EQ(Identify(Repeat(kUnixLine, 19) + Repeat(kEplfLine, 30)), SYS_UNIX);
    EXPECT_EQ(Identify(Repeat(kEplfLine, 11) + Repeat(kUnixLine, 30)), SYS_EPLF);
}

// NetWare lines are Unix lines to the Unix parser, and both read them
// whole: the tie goes to Unix.
TEST(IdentifyListing, TiesGoToUnix) {
    const std::string text = ReadSample("netware.txt");
    ASSERT_EQ(ParseListing(SYS_UNIX, text).size(), ParseListing(SYS_NETWARE, text).size());
    EXPECT_EQ(Identify(text), SYS_UNIX);
}

// The parsers read a listing of the library's own and close it: the
// client's next listing gets the handle it would have got anyway.
TEST(IdentifyListing, LeavesNoListingOpen) {
    int before = ZRSYSListOpen(SYS_UNIX, "", "", 0);
    ZRSYSListClose(before);
    Identify(ReadSample("unix.txt"));
    int after = ZRSYSListOpen(SYS_UNIX, "", "", 0);
    EXPECT_EQ(after, before);
    ZRSYSListClose(after);
}

// Every bundled sample. Where another host's parser reads a sample as well
// as its own or better, the row says which and why.
TEST(IdentifyListing, BundledSamples) {
    const struct {
        const char *sample;
        SysId own;
        SysId want;
        const char *why;
    } cases[] = {
        {"unix.txt", SYS_UNIX, SYS_UNIX, ""},
        {"windows.txt", SYS_WINDOWS, SYS_WINDOWS, ""},
        {"ntdos.txt", SYS_NT_DOSSTYLE, SYS_NT_DOSSTYLE, ""},
        {"bull.txt", SYS_BULL, SYS_BULL, ""},
        {"os9.txt", SYS_OS9, SYS_OS9, ""},
        {"tops20.txt", SYS_TOPS20, SYS_TOPS20, ""},
        {"versaterm.txt", SYS_MAC_VERSATERM, SYS_MAC_VERSATERM, ""},
        {"vm.txt", SYS_VM, SYS_VM, ""},
        {"mvs_interlink.txt", SYS_MVS_INTERLINK, SYS_MVS_INTERLINK, ""},
        {"mlsd.txt", SYS_MLSD, SYS_MLSD, ""},
        {"eplf.txt", SYS_EPLF, SYS_EPLF, ""},
        {"ntunix.txt", SYS_WINDOWS_NT, SYS_UNIX, "Unix-style lines, read alike: the tie goes to Unix"},
        {"netware.txt", SYS_NETWARE, SYS_UNIX, "Unix-style lines, read alike: the tie goes to Unix"},
        {"mac_xelqa.txt", SYS_MAC_XELQA, SYS_UNIX, "Unix-style lines, read alike: the tie goes to Unix"},
        {"pctcp.txt", SYS_WINDOWS_PCTCP, SYS_WINDOWS, "PC/TCP stores the name as the date text; DOS reads the date"},
        {"os2.txt", SYS_OS2, SYS_TOPS20, "OS/2 skips the . and .. lines; TOPS-20 reads them, each with a type"},
        {"vms.txt", SYS_VMS, SYS_WINDOWS, "VMS stores no date; DOS reads the listed date from its columns"},
        {"vms_full.txt", SYS_VMS_MULTINET, SYS_WINDOWS,
         "VMS stores no date; DOS reads the listed date from its columns"},
        {"tandem.txt", SYS_TANDEM, SYS_UNIX,
         "Tandem stores no type; the Unix day-first dates read its DD-Mon-YY dates, and the tie goes to Unix"},
        {"mac.txt", SYS_MACINTOSH, SYS_BULL, "the Macintosh stores no date; Bull reads the year as one"},
        {"mvs_members.txt", SYS_MVS_IBM, SYS_OS9, "MVS stores no date; OS9 reads the member statistics as dates"},
        {"mvs_datasets.txt", SYS_MVS_IBM, SYS_WINDOWS, "MVS stores no date; DOS reads the referred date"},
        {"as400.txt", SYS_AS400, SYS_VM, "AS/400 stores no type; VM gives every line one"},
        {"other.txt", SYS_OTHER, SYS_WINDOWS, "the fallback host stores no names; DOS names every line"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sample) + (c.own == c.want ? "" : std::string(": ") + c.why));
        EXPECT_EQ(Identify(ReadSample(c.sample)), c.want);
    }
}

}  // namespace
