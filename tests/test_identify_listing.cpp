// Naming a listing's form from its text alone, by the shape of its lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ident/listing.h"
#include "ident/shapes.h"
#include "support.h"
#include "zrftpsn.h"

using namespace zrsys;  // the library's internals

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

// AS/400 lines whose words stand out of the usual columns are read by
// their words, so they are AS/400 lines; a line whose object type is no
// object type is none.
TEST(IdentifyListing, As400WordsOutOfTheirColumnsAreAs400) {
    const std::string spaced = "OWNER1   36864 01/12/95 10:30:00   *FILE  PAYROLL\r\n";
    EXPECT_EQ(Identify(spaced + spaced), SYS_AS400);
    EXPECT_EQ(ReadUnnamed(spaced).size(), 1u);
    const std::string aligned = "OWNER1        36864 01/12/95 10:30:00   *FILE      PAYROLL\r\n";
    EXPECT_EQ(Identify(aligned), SYS_AS400);
    EXPECT_NE(Identify("OWNER1   36864 01/12/95 10:30:00   *file  PAYROLL\r\n"), SYS_AS400);
}

// Texts that are no listing name no form and give nothing to read: the
// parsers that take almost any line would make entries of them.
TEST(IdentifyListing, TextsThatAreNoListing) {
    const struct {
        const char *what;
        std::string text;
        // clang-format off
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
    // clang-format on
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
        // clang-format off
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
    // clang-format on
    for (const auto &c : cases) {
        const std::string text = ReadSample(c.sample);
        SCOPED_TRACE(std::string(c.sample) + " identified as " + std::to_string(Identify(text)));
        std::vector<std::string> own = Shown(ParseListing(c.own, text, false, c.dirPath));
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(ReadUnnamed(text, c.dirPath), own);
    }
}

// Each host's lines as the suite's host tests use them, and a heading or
// total the host sends where it has one.
struct HostLines {
    SysId id;
    const char *dirPath;
    std::vector<std::string> lines;
    std::string extra;
};

std::vector<HostLines> EveryHost() {
    // clang-format off
    return {
        {SYS_UNIX, "", {"-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt",
                        "drwxr-xr-x   2 owner    group         512 Dec  3  1996 bin",
                        "lrwxrwxrwx   1 owner    group          11 Feb  1 09:15 lib -> usr/lib",
                        "-rw-r--r--  1 owner group  1234 2024-01-15 10:30 notes.txt"}, "total 24"},
        {SYS_UNIX, "", {"README              763  Information about this server", "bin/                  -  ",
                        "morgan               14  -> ../real/morgan"}, ""},
        {SYS_WINDOWS_NT, "", {"-rwxrwxrwx   1 owner    group            1234 Jan 15 10:30 README.TXT",
                              "drwxrwxrwx   1 owner    group               0 Jan 15 10:30 Program Files"}, ""},
        {SYS_NT_DOSSTYLE, "", {"01-15-96  10:30AM                 1234 README.TXT",
                               "01-02-96  11:00AM       <DIR>          Program Files",
                               "02-14-98  04:40PM                9,730 sales.xls"}, ""},
        {SYS_WINDOWS, "", {"README.TXT      1234  01-15-96  10:30", "DOS            <DIR>  01-01-96  09:00"}, ""},
        {SYS_WINDOWS_PCTCP, "", {"  <DIR>  PUB", "         INDEX.TXT  2310  02-11-97  10:04",
                                 "         UPLOADS   <dir>  03-01-97  08:00"}, ""},
        {SYS_OS2, "", {"         0           DIR   01-15-96   10:30  SUBDIR",
                       "      1234      A          01-15-96   10:30  READ ME.TXT",
                       "       987                 01-16-96   09:05  NOTES"}, ""},
        {SYS_NETWARE, "", {"d [RWCEAFMS] SUPERVISOR                  512 Jan 15 10:30    PUBLIC",
                           "- [RWCEAFMS] a-longer-owner-name                77 Feb 02 14:20    LOGIN.EXE"}, ""},
        {SYS_BULL, "", {"drwxr-x---  2 SMITH  512 12.01.95 10:11 DOCS",
                        "-rw-r-----  1 SMITH 1234 12.01.95 10:11 REPORT"}, "total 2"},
        {SYS_OS9, "", {"  0.0   95/01/12 10:11   d-ewrewr     2A       320 CMDS",
                       "  0.0   95/01/12 10:11   ----r-wr     3B      1234 startup"},
         "Owner   Last modified    Attributes Sector Bytecount Name"},
        {SYS_VMS, "", {"LOGIN.COM;3                1  12-JAN-95 10:11:12  [SMITH]  (RWED,RWED,RE,)",
                       "A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12",
                       "                          40  13-JAN-95 09:00:00  [SMITH]  (RWED,RWED,RE,)",
                       "WORK.DIR;1                 1  12-JAN-1995 10:11:12  [SMITH]  (RWE,RWE,RE,E)"},
         "Directory USER1:[SMITH]"},
        {SYS_TOPS20, "", {"   12 12-Jan-95 10:11:12 LOGIN.CMD.3", "  345 13-Jan-95 09:00:00 MAIL.TXT.1"}, "PS:<SMITH>"},
        {SYS_TANDEM, "", {"LOGIN                  101      1234 12-Jan-95 10:11:12 100,255 \"NUNU\"",
                          "REPORT                   0       789 13-Jan-95 09:00:00 100,255 \"GGGG\""},
         "NAME                  CODE       EOF LAST MODIFIED      OWNER   RWEP"},
        {SYS_MACINTOSH, "", {"TEXT       512 12 Jan 95 Read Me", "fold         0 14 Feb 95 Letters/"}, ""},
        {SYS_MAC_VERSATERM, "", {"Budget ..................................987",
                                 "Letters/ ................................"}, ""},
        {SYS_MVS_IBM, "USER.", {"WORK01 3390   1995/01/12  1   15  FB      80 27920  PO  USER.SOURCE",
                                "WORK02 3390   2003/07/23  1    9  U        0  6447  PO-E USER.LOADE"},
         "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname"},
        {SYS_MVS_IBM, "", {"PROG1     01.02 95/01/12 95/02/03 10:30   40   38    0 USER1",
                           "README    01.05 1994/11/20 1995/01/30 16:42    18    10     3 USER2"},
         " Name     VV.MM   Created       Changed      Size  Init   Mod   Id"},
        {SYS_MVS_INTERLINK, "", {"USER.A  WORK01  PO", "USER.B  WORK01  PS"}, ""},
        {SYS_VM, "", {"MAINT191 DISK     A",
                      "PROFILE  EXEC     A1 V         72         25          1 1995-01-12 10:30:00 MAINT"}, ""},
        {SYS_AS400, "", {"OWNER1          512 01/12/95 10:30:00   *FILE      PAYROLL",
                         "OWNER1                                  *MEM       PAYROLL.JAN"}, ""},
        {SYS_OTHER, "", {"drwx 2 u 512 x", "-rw 1 u 12 y"}, "total 2"},
        {SYS_MLSD, "", {"modify=20240115103000;perm=r;size=3;type=file;unique=fe00g; a file.txt",
                        "Size=4096;Create=20240115103000;Modify=20240115103000;Type=dir; sub"}, ""},
        {SYS_EPLF, "", {"+i8388621.48594,m825718503,r,s280,\tdjb.html", "+i8388621.50690,m824255907,/,\t514"}, ""},
    };
    // clang-format on
}

std::string Joined(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &l : lines) out += l + "\r\n";
    return out;
}

// A listing of each host's lines reads with no system named as with its
// own, and is named after its own form.
TEST(IdentifyListing, EveryHostsLinesReadAsWithTheirSystem) {
    for (const HostLines &h : EveryHost()) {
        const std::string text = Joined(h.lines);
        SCOPED_TRACE(std::to_string(h.id) + ":\n" + text);
        EXPECT_EQ(Form(text).id, h.id);
        EXPECT_EQ(Form(text).passed, Form(text).lines);
        std::vector<std::string> own = Shown(ParseListing(h.id, text, false, h.dirPath));
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(ReadUnnamed(text, h.dirPath), own);
    }
}

// Real listings carry headings, totals, blank lines and lines cut short or
// broken; a few among a host's lines leave it the host.
TEST(IdentifyListing, OddLinesAmongEveryHostsLines) {
    const struct {
        const char *what;
        std::string (*mix)(const HostLines &);
        // clang-format off
    } mixes[] = {
        {"the host's heading or total first",
         [](const HostLines &h) { return (h.extra.empty() ? "" : h.extra + "\r\n") + Joined(h.lines); }},
        {"blank lines between",
         [](const HostLines &h) { return "\r\n" + h.lines[0] + "\r\n   \r\n\r\n" + Joined({h.lines.begin() + 1, h.lines.end()}); }},
        {"a broken line last",
         [](const HostLines &h) { return Joined(h.lines) + "421 Timeout: closing control connection\r\n"; }},
        {"a line cut short last", [](const HostLines &h) { return Joined(h.lines) + h.lines[0].substr(0, 9); }},
    };
    // clang-format on
    for (const HostLines &h : EveryHost()) {
        for (const auto &m : mixes) {
            const std::string text = m.mix(h);
            SCOPED_TRACE(std::string(m.what) + ", " + std::to_string(h.id) + ":\n" + text);
            EXPECT_EQ(Form(text).id, h.id);
            EXPECT_EQ(ReadUnnamed(text, h.dirPath), Shown(ParseListing(h.id, text, false, h.dirPath)));
        }
    }
}

// Listings of real VMS and Tandem lines that once read as no listing: a
// MultiNet listing with sizes in KB and MB, one without times of day, long
// names with their columns on a line from column 0, and a Tandem listing
// under its server's column titles with owners by name.
TEST(IdentifyListing, VmsAndTandemListingsOfRealLines) {
    const struct {
        const char *what;
        std::vector<std::string> lines;
        SysId want;
    } cases[] = {
        {"VMS sizes in KB and MB",
         {"NOTES.TXT;3      19-NOV-2001 21:41       2KB  [SYSTEM]  (RWED,RWED,RE,)",
          "IMAGE.ISO;1      19-NOV-2001 21:45     1.5MB  [SYSTEM]  (RWED,RWED,RE,)",
          "LOGIN.COM;1      20-NOV-2001 08:02       1KB  [SYSTEM]  (RWED,RWED,RE,)"},
         SYS_VMS},
        {"VMS dates without a time of day",
         {"OLD.LOG;1                  3  14-JAN-1995  [SMITH]  (RWED,RWED,RE,)",
          "OLDER.LOG;1                5  11-JAN-1995  [SMITH]  (RWED,RWED,RE,)"},
         SYS_VMS},
        {"VMS long names with columns from column 0",
         {"SESSION_RECORDING_OF_THE_CLIENT.LOG;1",
          "170774/170775     24-APR-2003 08:16:15  [FTP_CLIENT,SCOT]  (RWED,RWED,RE,)",
          "SESSION_RECORDING_OF_THE_SERVER.LOG;1", "2/3     24-APR-2003 08:16:20  [FTP_CLIENT,SCOT]  (RWED,RWED,RE,)"},
         SYS_VMS},
        {"Tandem under its server's column titles",
         {"$DATA1.SMITH", "File         Code             EOF  Last Modification    Owner  RWEP",
          "ALV          101             7502 22-Apr-02 11:43:06 SUPER.OPER \"NNNN\"",
          "ARTOFFLE     101            14598  6-Apr-07 14:21:18 255,255 \"NUNU\""},
         SYS_TANDEM},
    };
    for (const auto &c : cases) {
        const std::string text = Joined(c.lines);
        SysListingForm form = Form(text);
        EXPECT_EQ(form.id, c.want) << c.what;
        EXPECT_GT(2 * form.passed, form.lines) << c.what;
        EXPECT_FALSE(ParseListing(c.want, text).empty()) << c.what;
    }
}

// Listings of lines real IBM, OS/2, NetWare and DOS servers send, which the
// hosts' parsers read rightly but identification once named no listing:
// each is known as its host, its lines more than half of those read.
TEST(IdentifyListing, RealLinesOfIbmAndPcHosts) {
    const struct {
        const char *what;
        SysId id;
        std::string text;
        // clang-format off
    } cases[] = {
        {"OS/2 with three-digit years and two attribute words", SYS_OS2,
         "     36611      A    04-23-103  10:57  file\r\n"
         "      1123 DIR  A    10-05-100  23:38  dir name\r\n"},
        {"MVS data sets never referred to, on tape, beside VSAM clusters", SYS_MVS_IBM,
         "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname\r\n"
         "GOOD07 3390   **NONE**    1    1  FB      80  6160  PS    BCCNTL.DDW001\r\n"
         "T00123 TAPE   2003/05/21  1    1  FB      80  3120  PS    USER.TAPE.DATA\r\n"
         "VSM007 3390                                        VSAM MOON.DDIR.D\r\n"
         "                                                       VSAM MOON.DDIR\r\n"
         "ARCIVE Not Direct Access Device                         VLOG.G0001V00\r\n"},
        {"z/VM shared file system", SYS_VM,
         "Filename Filetype Fm Format Lrecl Records Blocks Date     Time\r\n"
         "README   ANONYMOU V         71         26          1 1997-04-02 12:33:20 TCP291\r\n"
         "70-ZVMFILE  TRACE   V   65   107   2 2005-10-04 15:28:42 060191\r\n"
         "SUBDIR   DIR      -          -          -          - 2012-08-20 14:43:02 -\r\n"},
        {"NetWare fields spaced by one", SYS_NETWARE,
         "d [-W---F--] testUser 512 Apr 13 23:12 VOL\r\n- [R----F--] rhoeck 108 Nov 22  1999 .login\r\n"},
        {"Chameleon/NEWT", SYS_WINDOWS,
         "INSTALL  <DIR>  Nov 16 1994 17:17\r\nREADME   1234   Dec  3 1996 09:05\r\n"},
        {"AS/400 fields spaced by one", SYS_AS400,
         "PEP 4019 04/03/18 18:58:16 *STMF einladung.zip\r\nQSYS 77824 02/23/00 15:09:55 *DIR QOpenSys/\r\n"},
    };
    // clang-format on
    for (const auto &c : cases) {
        SysListingForm form = Form(c.text);
        EXPECT_EQ(form.id, c.id) << c.what;
        EXPECT_GT(2 * form.passed, form.lines) << c.what;
        EXPECT_FALSE(ReadUnnamed(c.text).empty()) << c.what;
    }
}

}  // namespace

namespace {

// A listing whose lines are all of one host's odd forms: named as that
// host, more than half its lines passing.
void ExpectListingsIdentifyAs(SysId id, const std::vector<std::pair<const char *, std::string>> &listings) {
    for (const auto &[what, text] : listings) {
        SysListingForm form = Form(text);
        EXPECT_EQ(form.id, id) << what;
        EXPECT_GT(2 * form.passed, form.lines) << what;
    }
}

// Unix servers with access lists, devices, unusual mode letters or dates
// of their locale.
TEST(IdentifyListing, UnixListingsOfOddLines) {
    ExpectListingsIdentifyAs(
        SYS_UNIX, {
                      {"acl marks glued to the link count",
                       "total 3\r\n"
                       "drwxr-x---+1464 chrism chrism 41472 Feb 21 18:19 incoming\r\n"
                       "drwxr-x---+  12 chrism chrism  4096 Feb 21 18:19 outgoing\r\n"
                       "-rw-r-----+   1 chrism chrism   210 Feb 20 09:02 README\r\n"},
                      {"devices",
                       "crw-r-----   1 root     kmem       0, 27 Jan 30 11:42 kmem\r\n"
                       "crw-rw-rw-   1 root     sys       13,  12 Oct  7  1996 tty0\r\n"
                       "brw-rw----   1 root     disk       8,   1 Jan 30 11:42 sda1\r\n"},
                      {"unusual type and permission letters",
                       "arw-rw-rw-   1 owner    group          77 Jan 12 10:00 a.dat\r\n"
                       "frw-r--r--   1 owner    group          77 Jan 12 10:00 f.dat\r\n"
                       "-rw-r-lr--   1 owner    group          77 Jan 12 10:00 locked\r\n"},
                      {"localized dates",
                       "-rw-r--r--   1 owner    group        1234 \xd0\xbc\xd0\xb0\xd1\x80 12 10:00 notes.txt\r\n"
                       "-rw-r--r--   1 owner    group        1234 M\xc3\xa4r 12 10:00 notizen.txt\r\n"
                       "-rw-r--r--   1 owner    group        1234 2024-01-15 10:30 iso.txt\r\n"},
                  });
}

// Windows NT in the MS-DOS style as IIS and cmd's dir write it today.
TEST(IdentifyListing, WindowsNtMsDosListingsOfToday) {
    ExpectListingsIdentifyAs(
        SYS_NT_DOSSTYLE,
        {
            {"IIS with four-digit years",
             "2002-09-02  19:06       <DIR>          aspnet_client\r\n"
             "2002-09-02  19:06                9,730 file\r\n"
             "2003-11-14  08:01            1,048,576 backup.zip\r\n"},
            {"cmd's dir",
             "12/24/2019  03:45 PM    <DIR>          Windows\r\n"
             "12/24/2019  03:45 PM    <JUNCTION>     Application Data [C:\\Users\\ann\\AppData\\Roaming]\r\n"
             "12/24/2019  03:45 PM             1,234 notes.txt\r\n"
             "               1 File(s)          1,234 bytes\r\n"
             "               2 Dir(s)  75,978,506,648 bytes free\r\n"},
        });
}

}  // namespace
