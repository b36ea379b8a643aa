// What each host's lines show beyond the C interface's entry, through the
// C++ Entry: size in bytes, time, permissions, mode, owner, group and
// type, every value of every row expected, the absent ones as "-".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.hpp"

namespace {

namespace zr = zrftpsn;

// 2024-03-15 12:00:00 UTC.
const auto kNow = std::chrono::system_clock::from_time_t(1710504000);

const char *TypeName(zr::EntryType t) {
    switch (t) {
        case zr::EntryType::Dir: return "dir";
        case zr::EntryType::File: return "file";
        case zr::EntryType::Link: return "link";
        case zr::EntryType::Disk: return "disk";
        default: return "unknown";
    }
}

// One entry's values in one line: "name | type | size | time | permissions
// | mode | owner | group", "-" for each value the entry has none of, and
// " | rights R" after them where the entry has rights (MLSD's alone).
std::string Facts(const zr::Entry &e) {
    auto text = [](const std::optional<std::string> &s) { return s ? *s : std::string("-"); };
    char mode[16] = "-";
    if (e.mode) std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(*e.mode));
    return e.name + " | " + TypeName(e.type) + " | " + (e.size ? std::to_string(*e.size) : "-") + " | " +
           (e.time ? zr::to_string(*e.time) : "-") + " | " + text(e.permissions) + " | " + mode + " | " +
           text(e.owner) + " | " + text(e.group) + (e.rights ? " | rights " + *e.rights : "");
}

std::vector<std::string> FactsOf(zr::SysId id, const std::string &text, const std::string &dir = "",
                                 const std::string &zone = "") {
    zr::ParseOptions options;
    options.now = kNow;
    options.zone = zone;
    std::vector<std::string> out;
    for (const zr::Entry &e : zr::parse(id, text, dir, options)) out.push_back(Facts(e));
    return out;
}

struct Row {
    const char *what;
    std::string line;
    std::string facts;  // of the line's one entry
};

// Each row's line parsed alone (after a first line, for the hosts whose
// first entry line fixes the columns: `first`).
void ExpectRows(zr::SysId id, const std::vector<Row> &rows, const std::string &first = "",
                const std::string &dir = "") {
    for (const Row &r : rows) {
        std::vector<std::string> got = FactsOf(id, first + r.line + "\r\n", dir);
        if (!first.empty() && !got.empty()) got.erase(got.begin());
        ASSERT_EQ(got.size(), 1u) << r.what << ": " << r.line;
        EXPECT_EQ(got[0], r.facts) << r.what;
    }
}

// The same rows, where the parser reads each line rightly: the host's
// shape test takes each for an entry line.
void ExpectRowsAndShapes(zr::SysId id, const std::vector<Row> &rows) {
    ExpectRows(id, rows);
    for (const Row &r : rows) ExpectShapeTakesEveryEntry(static_cast<SysId>(id), r.line + "\r\n", r.what);
}

TEST(LineFacts, Unix) {
    ExpectRowsAndShapes(
        zr::SysId::Unix,
        {
            {"file", "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt",
             "notes.txt | file | 1234 | 2024-01-12T10:00 | -rw-r--r-- | 0644 | owner | group"},
            {"setgid and sticky dir, no group", "drwxr-sr-t   2 owner             512 Dec  3  1996 bin",
             "bin | dir | 512 | 1996-12-03 | drwxr-sr-t | 3755 | owner | -"},
            {"setuid without execute, acl mark", "-rwSr-xr-x+  1 root  wheel  5 Mar  1 09:00 s",
             "s | file | 5 | 2024-03-01T09:00 | -rwSr-xr-x+ | 4655 | root | wheel"},
            {"link", "lrwxrwxrwx   1 owner    group          11 Feb  1 09:15 lib -> usr/lib",
             "lib | link | 11 | 2024-02-01T09:15 | lrwxrwxrwx | 0777 | owner | group"},
            {"inode count first, placeholder date", "  812 -rw-r--r--   1 owner    group      77 xx-xxx-xx old.dat",
             "old.dat | file | 77 | - | -rw-r--r-- | 0644 | owner | group"},
            {"group of two words", "drwx------ 4 maxm Domain Users 512 Oct 2 10:59 .metadata",
             ".metadata | dir | 512 | 2023-10-02T10:59 | drwx------ | 0700 | maxm | Domain Users"},
            {"device: major and minor are no size", "crw-r----- 1 root kmem 0, 27 Jan 30 11:42 kmem",
             "kmem | file | - | 2024-01-30T11:42 | crw-r----- | 0640 | root | kmem"},
            {"device numbers in one word", "brw-rw---- 1 root disk 8,1 Jan 30 11:42 sda1",
             "sda1 | file | - | 2024-01-30T11:42 | brw-rw---- | 0660 | root | disk"},
            {"link count glued to an acl mark", "drwxr-x---+1464 chrism chrism 41472 Feb 21 18:19 incoming",
             "incoming | dir | 41472 | 2024-02-21T18:19 | drwxr-x---+ | 0750 | chrism | chrism"},
            {"Russian month", "-rw-r--r-- 1 u g 5 \xd0\xbc\xd0\xb0\xd1\x80 12 10:00 f",
             "f | file | 5 | 2024-03-12T10:00 | -rw-r--r-- | 0644 | u | g"},
            {"dls: a description is no part of the name", "README              763  Information about this server",
             "README | file | 763 | - | - | - | - | -"},
            {"dls: a directory shows no size", "pub/                  =  Public area",
             "pub | dir | - | - | - | - | - | -"},
            {"dls: link", "morgan               14  -> ../real/morgan", "morgan | link | 14 | - | - | - | - | -"},
        });
    // Lines whose fields are not all of ls's forms read what they can.
    ExpectRows(zr::SysId::Unix, {
                                    {"size no number", "-rw-r--r-- 1 u g 1,234 Jan 12 10:00 f",
                                     "f | file | - | 2024-01-12T10:00 | -rw-r--r-- | 0644 | u | g"},
                                    {"no mode string", "-rw-r--r--x 1 u g 5 Jan 12 10:00 f",
                                     "f | file | 5 | 2024-01-12T10:00 | -rw-r--r--x | - | u | g"},
                                    // Regression: where the link count is no number, the
                                    // owner and group were whatever the reading's record
                                    // held before, such as the row above's.
                                    {"no link count: owner and group unread",
                                     "- [RWCEAFMS] SUPERVISOR 6442450944 Apr 22 17:31 BACKUP.DAT",
                                     "BACKUP.DAT | file | 6442450944 | 2023-04-22T17:31 | - | - | - | -"},
                                });
}

// A server's /bin/dls listing, as a peer client records it: read with no
// system named, as Unix, every line read (a long name's size line is part
// of its entry).
TEST(LineFacts, UnixDlsListing) {
    const std::string text =
        "README              763  Information about this server\r\nbin/                  -  \r\n"
        "etc/                  =  \r\nls-lR                 0  \r\nls-lR.Z               3  \r\n"
        "pub/                  =  Public area\r\nusr/                  -  \r\n"
        "morgan               14  -> ../real/morgan\r\nTIMIT.mostlikely.Z\r\n                  79215  \r\n";
    const zr::SysId id = zr::identify_listing(text).system;
    EXPECT_EQ(id, zr::SysId::Unix);
    EXPECT_EQ(FactsOf(id, text),
              (std::vector<std::string>{"README | file | 763 | - | - | - | - | -", "bin | dir | - | - | - | - | - | -",
                                        "etc | dir | - | - | - | - | - | -", "ls-lR | file | 0 | - | - | - | - | -",
                                        "ls-lR.Z | file | 3 | - | - | - | - | -", "pub | dir | - | - | - | - | - | -",
                                        "usr | dir | - | - | - | - | - | -", "morgan | link | 14 | - | - | - | - | -",
                                        "TIMIT.mostlikely.Z | file | 79215 | - | - | - | - | -"}));
    EXPECT_EQ(zr::parse(zr::SysId::Unix, text).unread_lines(), 0u);
}

TEST(LineFacts, UnixStyleColumnsOfOtherHosts) {
    const std::string line = "-rw-r--r--   1 owner    group        1234 Dec  3  1996 notes and plans.txt";
    const std::string want = "notes and plans.txt | file | 1234 | 1996-12-03 | -rw-r--r-- | 0644 | owner | group";
    EXPECT_EQ(FactsOf(zr::SysId::WindowsNt, line + "\r\n"), std::vector<std::string>{want});
    EXPECT_EQ(FactsOf(zr::SysId::MacXelqa, line + "\n"), std::vector<std::string>{want});
    // The date is read as Unix reads it, not as the 12 characters of the
    // column, which a date of one space does not fill. (Owners other than
    // IIS's own words make it a line that identifies as Unix.)
    ExpectRows(zr::SysId::WindowsNt, {{"date without padding", "drwx------ 4 maxm group 512 Oct 2 10:59 .metadata",
                                       ".metadata | dir | 512 | 2023-10-02T10:59 | drwx------ | 0700 | maxm | group"}});
    // Xelqa's server lists the sizes of both forks where ls writes owner
    // and group.
    ExpectRowsAndShapes(zr::SysId::MacXelqa,
                        {{"two fork sizes, no owner", "-------r--  0  2166  2166 Mar 22 09:21 default.htm",
                          "default.htm | file | 2166 | 2023-03-22T09:21 | -------r-- | 0004 | - | -"}});
}

TEST(LineFacts, DosWindowsAndPcTcp) {
    ExpectRows(zr::SysId::Windows, {
                                       {"file", "README.TXT      1234  01-15-96  10:30",
                                        "README.TXT | file | 1234 | 1996-01-15T10:30 | - | - | - | -"},
                                       {"dir: no size", "DOS            <DIR>  01-01-96  09:00",
                                        "DOS | dir | - | 1996-01-01T09:00 | - | - | - | -"},
                                       {"Chameleon: month word and time", "INSTALL  <DIR>  Nov 16 1994 17:17",
                                        "INSTALL | dir | - | 1994-11-16T17:17 | - | - | - | -"},
                                   });
    // The later PC/TCP lines show their date after the size, not at the
    // first line's columns; the first line shows none.
    EXPECT_EQ(FactsOf(zr::SysId::WindowsPctcp, ReadSample("pctcp.txt")),
              (std::vector<std::string>{"PUB | dir | - | - | - | - | - | -",
                                        "INDEX.TXT | file | 2310 | 1997-02-11T10:04 | - | - | - | -",
                                        "README | file | 1234 | 1996-01-15T10:30 | - | - | - | -",
                                        "UPLOADS | dir | - | 1997-03-01T08:00 | - | - | - | -"}));
}

TEST(LineFacts, WindowsNtMsDosStyle) {
    ExpectRowsAndShapes(zr::SysId::NtDosStyle,
                        {
                            {"12-hour clock", "01-15-96  10:30PM                 1234 README.TXT",
                             "README.TXT | file | 1234 | 1996-01-15T22:30 | - | - | - | -"},
                            {"dir: no size", "01-02-96  11:00AM       <DIR>          Program Files",
                             "Program Files | dir | - | 1996-01-02T11:00 | - | - | - | -"},
                            {"four-digit year first, grouped size", "2002-09-02  19:06                 9,730 sales.xls",
                             "sales.xls | file | 9730 | 2002-09-02T19:06 | - | - | - | -"},
                            {"a space before PM", "01-15-96  10:30 PM                 1234 README.TXT",
                             "README.TXT | file | 1234 | 1996-01-15T22:30 | - | - | - | -"},
                            {"cmd's dir: month first, four-digit year", "12/24/2019  3:45 PM    <DIR>          Windows",
                             "Windows | dir | - | 2019-12-24T15:45 | - | - | - | -"},
                            {"a junction", "12/24/2019  03:45 PM    <JUNCTION>     Application Data",
                             "Application Data | dir | - | 2019-12-24T15:45 | - | - | - | -"},
                        });
}

TEST(LineFacts, Os2) {
    ExpectRows(zr::SysId::Os2, {
                                   {"dir shows its size", "         0           DIR   01-15-96   10:30  SUBDIR",
                                    "SUBDIR | dir | 0 | 1996-01-15T10:30 | - | - | - | -"},
                                   {"file", "      1234      A          01-15-96   10:30  READ ME.TXT",
                                    "READ ME.TXT | file | 1234 | 1996-01-15T10:30 | - | - | - | -"},
                                   {"year counted from 1900", "       987      A          04-23-103  09:05  NOTES",
                                    "NOTES | file | 987 | 2003-04-23T09:05 | - | - | - | -"},
                                   {"two attribute words", "      1123 DIR  A    10-05-100  23:38  dir name",
                                    "dir name | dir | 1123 | 2000-10-05T23:38 | - | - | - | -"},
                               });
}

TEST(LineFacts, NetWare) {
    EXPECT_EQ(FactsOf(zr::SysId::NetWare, ReadSample("netware.txt")),
              (std::vector<std::string>{
                  "PUBLIC | dir | 512 | 2024-01-15T10:30 | [RWCEAFMS] | - | SUPERVISOR | -",
                  "READ ME.TXT | file | 1234 | 2024-01-16T09:05 | [RWCEAFMS] | - | SUPERVISOR | -",
                  "LOGIN.EXE | file | 77 | 2024-02-02T14:20 | [RWCEAFMS] | - | a-longer-owner-name | -",
                  "MAIL | link | 9 | 2024-03-01T08:00 | [R----F--] | - | GUEST | -",
                  "BACKUP.DAT | file | 6442450944 | 2023-04-22T17:31 | [RWCEAFMS] | - | SUPERVISOR | -"}));
    ExpectRows(zr::SysId::NetWare, {{"fields spaced by one", "d [-W---F--] testUser 512 Apr 13 23:12 VOL",
                                     "VOL | dir | 512 | 2023-04-13T23:12 | [-W---F--] | - | testUser | -"}});
}

TEST(LineFacts, Macintosh) {
    EXPECT_EQ(FactsOf(zr::SysId::Macintosh, ReadSample("mac.txt")),
              (std::vector<std::string>{
                  "Read Me First | file | 4096 | 1995-01-12 | - | - | - | -", "Letters/ | dir | - | - | - | - | - | -",
                  "SimpleText | file | 524288 | 1995-03-03 | - | - | - | -",
                  "Notes | file | 1850 | 1995-02-15 | - | - | - | -", "System/ | dir | - | - | - | - | - | -"}));
    ExpectRowsAndShapes(zr::SysId::Macintosh, {{"month first with a time", "APPL    524288 Mar  3 10:30 SimpleText",
                                                "SimpleText | file | 524288 | 2024-03-03T10:30 | - | - | - | -"}});
    ExpectRowsAndShapes(zr::SysId::MacVersaTerm, {{"size, no date", "Budget ..................................987",
                                                   "Budget | file | 987 | - | - | - | - | -"}});
}

TEST(LineFacts, MvsDataSetsMembersAndInterlink) {
    ExpectRows(zr::SysId::MvsIbm,
               {
                   {"referred date, to the day", "WORK01 3390   2003/05/21  1   15  FB      80 27920  PO  USER.SOURCE",
                    "USER.SOURCE | dir | - | 2003-05-21 | - | - | - | -"},
                   {"never referred to", "WORK02 3390   **NONE**    1    2  VB     255 27998  PS  USER.NOTES",
                    "USER.NOTES | file | - | - | - | - | - | -"},
                   {"migrated", "Migrated                                                USER.OLD",
                    "USER.OLD | file | - | - | - | - | - | -"},
                   {"padded organisation column",
                    "SAVE00 3390   2004/06/23  1    1  FB     128  6144  PS    INCOMING.RPTBM023",
                    "INCOMING.RPTBM023 | file | - | 2004-06-23 | - | - | - | -"},
               },
               "", "USER.");
    ExpectRows(zr::SysId::MvsIbm,
               {{"member: changed date and time", "PROG1     01.02 2004/06/20 2004/06/22 16:32    40    38     0 USER1",
                 "PROG1 | file | - | 2004-06-22T16:32 | - | - | - | -"},
                {"member without statistics", "PROG3", "PROG3 | file | - | - | - | - | - | -"}},
               "", "USER.SOURCE");
    ExpectRows(zr::SysId::MvsIbm,
               {{"z/OS UNIX line", "-rw-r--r--   1 USER1    SYS1         120 Mar  3 10:25 notes.txt",
                 "notes.txt | file | 120 | 2024-03-03T10:25 | -rw-r--r-- | 0644 | USER1 | SYS1"}},
               "", "/u/user1");
    ExpectRows(zr::SysId::MvsInterlink,
               {{"no date", "USER.SOURCE  WORK01  PO", "SOURCE | dir | - | - | - | - | - | -"}}, "", "USER.");
}

TEST(LineFacts, VmCms) {
    EXPECT_EQ(FactsOf(zr::SysId::Vm, ReadSample("vm.txt")),
              (std::vector<std::string>{"MAINT191 | dir | - | - | - | - | - | -",
                                        "PROFILE.EXEC | file | 1800 | 1995-01-12T10:30:00 | - | - | - | -",
                                        "README.TEXT | file | 8960 | 1995-02-03T09:15:42 | - | - | - | -",
                                        "ALL.NOTEBOOK | file | 96320 | 1995-03-01T16:02:11 | - | - | - | -",
                                        "MAINT192 | disk | - | - | - | - | - | -"}));
    ExpectRows(
        zr::SysId::Vm,
        {{"older CMS month-first date", "README   TEXT     A1 F         80        112          3 10/04/05 15:28",
          "README.TEXT | file | 8960 | 2005-10-04T15:28 | - | - | - | -"},
         {"SFS: no file mode", "README   ANONYMOU V         71         26          1 1997-04-02 12:33:20 TCP291",
          "README.ANONYMOU | file | 1846 | 1997-04-02T12:33:20 | - | - | - | -"},
         {"z/VM: a long file name", "70-ZVMFILE  TRACE   V   65   107   2 2005-10-04 15:28:42 060191",
          "70-ZVMFILE.TRACE | file | 6955 | 2005-10-04T15:28:42 | - | - | - | -"},
         {"SFS directory: its date only", "SUBDIR   DIR      -          -          -          - 2012-08-20 14:43:02 -",
          "SUBDIR | dir | - | 2012-08-20T14:43:02 | - | - | - | -"}},
        "MAINT191 DISK     A\n");
}

TEST(LineFacts, As400) {
    EXPECT_EQ(FactsOf(zr::SysId::As400, ReadSample("as400.txt")),
              (std::vector<std::string>{"PAYROLL | file | 36864 | 1995-01-12T10:30:00 | - | - | OWNER1 | -",
                                        "PAYROLL.JAN | file | - | - | - | - | OWNER1 | -",
                                        "PAYROLL.FEB | file | - | - | - | - | OWNER1 | -",
                                        "NOTES | unknown | 640 | 1995-01-13T09:15:00 | - | - | OWNER2 | -",
                                        "PAYCALC | unknown | 8192 | 1995-02-01T16:42:10 | - | - | OWNER2 | -"}));
    ExpectRows(zr::SysId::As400,
               {
                   {"library, day first", "QSYS          45056 23/02/00 15:09:55   *LIB       QGPL",
                    "QGPL | dir | 45056 | 2000-02-23T15:09:55 | - | - | QSYS | -"},
                   {"directory, dotted day.month.year", "OWNER2          640 18.09.06 09:15:00   *DIR       NOTES",
                    "NOTES | dir | 640 | 2006-09-18T09:15:00 | - | - | OWNER2 | -"},
                   {"member without an owner", "                                        *MEM       PAYROLL.MAR",
                    "PAYROLL.MAR | file | - | - | - | - | - | -"},
                   {"fields spaced by one", "PEP 4019 04/03/18 18:58:16 *STMF my notes.txt",
                    "my notes.txt | file | 4019 | 2018-04-03T18:58:16 | - | - | PEP | -"},
                   {"directory without its trailing slash", "QSYS 77824 02/23/00 15:09:55 *DIR QOpenSys/",
                    "QOpenSys | dir | 77824 | 2000-02-23T15:09:55 | - | - | QSYS | -"},
                   {"an ls line of the integrated file system",
                    "drwxrwsrwx   3 QSYS     0           8192 Mar 03 10:25 QOpenSys",
                    "QOpenSys | dir | 8192 | 2024-03-03T10:25 | drwxrwsrwx | 2777 | QSYS | 0"},
               });
}

TEST(LineFacts, Vms) {
    for (zr::SysId id : {zr::SysId::Vms, zr::SysId::VmsMultinet}) {
        ExpectRows(
            id,
            {
                {"blocks", "BUILD.COM;4                2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)",
                 "BUILD.COM;4 | file | 1024 | 1995-01-12T10:11:12 | (RWED,RWED,RE,) | - | SMITH | -"},
                {"used/allocated, hundredths, group UIC",
                 "MAIL.MAI;1              18/36  2-JUL-2003 10:30:13.64  [MAIL,SMITH]  (RW,RW,,)",
                 "MAIL.MAI;1 | file | 9216 | 2003-07-02T10:30:13.64 | (RW,RW,,) | - | SMITH | MAIL"},
                {"date before the size, KB", "NOTES.TXT;3      19-NOV-2001 21:41       2KB  [SYSTEM]  (RWED,RWED,RE,)",
                 "NOTES.TXT;3 | file | 2048 | 2001-11-19T21:41 | (RWED,RWED,RE,) | - | SYSTEM | -"},
                {"fractional MB", "IMAGE.ISO;1                1.5MB  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)",
                 "IMAGE.ISO;1 | file | 1572864 | 1995-01-14T08:30:00 | (RWED,RWED,RE,) | - | SMITH | -"},
                {"GB", "DISK.IMG;1                3GB  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)",
                 "DISK.IMG;1 | file | 3221225472 | 1995-01-14T08:30:00 | (RWED,RWED,RE,) | - | SMITH | -"},
                {"directory", "WORK.DIR;1                 1  12-JAN-1995 10:11:12  [SMITH]  (RWE,RWE,RE,E)",
                 "WORK.DIR;1 | dir | 512 | 1995-01-12T10:11:12 | (RWE,RWE,RE,E) | - | SMITH | -"},
                {"name alone", "A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12",
                 "A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12 | file | - | - | - | - | - | -"},
                {"no such file", "LOST.TXT;1   no such file", "LOST.TXT;1 | file | - | - | - | - | - | -"},
                {"no time of day", "OLD.LOG;1                  3  14-JAN-1995  [SMITH]  (RWED,RWED,RE,)",
                 "OLD.LOG;1 | file | 1536 | 1995-01-14 | (RWED,RWED,RE,) | - | SMITH | -"},
            });
    }
    // A long name's columns on the line after it; the line after a name
    // that has its columns is no continuation.
    EXPECT_EQ(
        FactsOf(zr::SysId::Vms, ReadSample("vms.txt")).at(3),
        "A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12 | file | 20480 | 1995-01-13T09:00:00 | (RWED,RWED,RE,) | - | "
        "SMITH | -");
    EXPECT_EQ(FactsOf(zr::SysId::Vms, "LOGIN.COM;3  1  12-JAN-1995 10:11:12\n   [SMITH]  (RWED,RWED,RE,)\n"),
              std::vector<std::string>{"LOGIN.COM;3 | file | 512 | 1995-01-12T10:11:12 | - | - | - | -"});
    EXPECT_EQ(FactsOf(zr::SysId::Vms, "FIRST.TXT;1\nLONG.TXT;1\n       2  12-JAN-1995 10:11:12\n"),
              (std::vector<std::string>{"FIRST.TXT;1 | file | - | - | - | - | - | -",
                                        "LONG.TXT;1 | file | 1024 | 1995-01-12T10:11:12 | - | - | - | -"}));
    // A continuation line that starts in column 0 once left its name
    // without size, time or owner.
    EXPECT_EQ(
        FactsOf(zr::SysId::Vms,
                "SESSION_RECORDING_OF_THE_CLIENT.LOG;1\n"
                "170774/170775     24-APR-2003 08:16:15  [FTP_CLIENT,SCOT]  (RWED,RWED,RE,)\n"),
        std::vector<std::string>{"SESSION_RECORDING_OF_THE_CLIENT.LOG;1 | file | 87436288 | 2003-04-24T08:16:15 | "
                                 "(RWED,RWED,RE,) | - | SCOT | FTP_CLIENT"});
    EXPECT_EQ(
        FactsOf(zr::SysId::Vms, "USER1:[SMITH]NOTES.TXT;3   2  14-JAN-1995 08:30:00  [SMITH]  (RWED,RWED,RE,)\n"),
        std::vector<std::string>{"NOTES.TXT;3 | file | 1024 | 1995-01-14T08:30:00 | (RWED,RWED,RE,) | - | SMITH | -"});
}

TEST(LineFacts, Tops20TandemBullOs9) {
    ExpectRows(zr::SysId::Tops20, {{"size and time", "   12 12-Jan-95 10:11:12 LOGIN.CMD.3",
                                    "LOGIN.CMD.3 | file | 12 | 1995-01-12T10:11:12 | - | - | - | -"}});
    const std::string tandemHeading = "NAME                  CODE       EOF LAST MODIFIED      OWNER   RWEP\r\n";
    ExpectRows(zr::SysId::Tandem,
               {
                   {"file", "LOGIN                  101      1234 12-Jan-95 10:11:12 100,255 \"NUNU\"",
                    "LOGIN | file | 1234 | 1995-01-12T10:11:12 | NUNU | - | 100,255 | -"},
                   {"one-digit day", "EDITFILE               101     20480  6-Apr-07 14:21:18 100,255 \"OOOO\"",
                    "EDITFILE | file | 20480 | 2007-04-06T14:21:18 | OOOO | - | 100,255 | -"},
                   {"owner by name", "OBJPROG                100     65536 03-Feb-95 08:12:40 SUPER.OPER \"OOOO\"",
                    "OBJPROG | file | 65536 | 1995-02-03T08:12:40 | OOOO | - | SUPER.OPER | -"},
               },
               tandemHeading + "LOGIN                  101      1234 12-Jan-95 10:11:12 100,255 \"NUNU\"\r\n");
    // A plain file's date text takes its time too.
    EXPECT_EQ(FactsOf(zr::SysId::Bull, ReadSample("bull.txt")),
              (std::vector<std::string>{"DOCS | dir | 512 | 1995-01-12 | drwxr-x--- | 0750 | SMITH | -",
                                        "REPORT | file | 1234 | 1995-01-12T10:11 | -rw-r----- | 0640 | SMITH | -",
                                        "PROJECTS | dir | 1024 | 1996-02-03 | drwxr-x--- | 0750 | SMITH | -",
                                        "NOTES.TXT | file | 870 | 1995-11-28T17:30 | -rw-r--r-- | 0644 | JONES | -",
                                        "CURRENT | file | 14 | 1996-02-03 | lrwxrwxrwx | 0777 | SMITH | -"}));
    ExpectRows(zr::SysId::Os9, {
                                   {"dir", "  0.0   95/01/12 10:11   d-ewrewr     2A       320 CMDS",
                                    "CMDS | dir | 320 | 1995-01-12T10:11 | d-ewrewr | - | 0.0 | -"},
                                   {"compact time", "  1.12  07/03/29 1026    ----r-wr     3B      1234 startup",
                                    "startup | file | 1234 | 2007-03-29T10:26 | ----r-wr | - | 1.12 | -"},
                               });
}

TEST(LineFacts, Mlsd) {
    ExpectRows(
        zr::SysId::Mlsd,
        {
            {"perm letters, no mode", "modify=20240115103000;perm=adfrw;size=3;type=file;unique=fe00g; a file.txt",
             "a file.txt | file | 3 | 2024-01-15T10:30:00Z | - | - | - | - | rights adfrw"},
            {"leap second, unix facts",
             "type=dir;modify=20161231235960.5;UNIX.mode=0755;UNIX.owner=ann;UNIX.group=staff; sub",
             "sub | dir | - | 2016-12-31T23:59:59.5Z | 0755 | 0755 | ann | staff"},
            {"uid and gid", "type=file;size=44;UNIX.uid=1000;UNIX.gid=100;UNIX.mode=644; motd",
             "motd | file | 44 | - | 644 | 0644 | 1000 | 100"},
            {"sizd", "type=dir;sizd=4096; d", "d | dir | 4096 | - | - | - | - | -"},
            {"size of 2^64-1 is none", "type=file;size=18446744073709551615; big",
             "big | file | - | - | - | - | - | -"},
            {"size beyond 2^64 is none", "type=file;size=99999999999999999999; huge",
             "huge | file | - | - | - | - | - | -"},
            {"size not a number", "type=file;size=x; odd", "odd | file | - | - | - | - | - | -"},
            {"mode in python's octal form", "type=file;size=3;UNIX.mode=0o644; py",
             "py | file | 3 | - | 0o644 | 0644 | - | -"},
            {"mode not octal, shown as sent", "type=file;UNIX.mode=0999;perm=r; m",
             "m | file | - | - | 0999 | - | - | - | rights r"},
            {"mode and rights", "type=file;UNIX.mode=0644;perm=adfrw; both",
             "both | file | - | - | 0644 | 0644 | - | - | rights adfrw"},
            {"owner and group by name ahead of their numbers",
             "type=file;size=9;UNIX.mode=0644;UNIX.owner=1000;UNIX.ownername=ann;UNIX.group=100;UNIX.groupname=staff; "
             "a",
             "a | file | 9 | - | 0644 | 0644 | ann | staff"},
            {"names ahead of uid and gid",
             "type=file;UNIX.uid=1000;UNIX.gid=100;UNIX.groupname=staff;UNIX.ownername=ann; b",
             "b | file | - | - | - | - | ann | staff"},
            {"no facts", " filename", "filename | unknown | - | - | - | - | - | -"},
        });
}

TEST(LineFacts, MlsdLinkTargetsAreDecodedAndNeverHoldNul) {
    const struct {
        const char *what;
        std::string line;
        const char *name, *target;
    } cases[] = {
        {"OS.unix=slink decoded", "type=OS.unix=slink:%2Fusr%2Flib;modify=20240115103000; lib", "lib", "/usr/lib"},
        {"UNIX.slink decoded", "type=file;UNIX.slink=%2Fetc%2Fmotd; motd", "motd", "/etc/motd"},
        {"%00 in OS.unix=slink: no target", "type=OS.unix=slink:/a%00b; l1", "l1", ""},
        {"%00 in UNIX.slink: no target", "type=file;UNIX.slink=x%00; l2", "l2", ""},
    };
    for (const auto &c : cases) {
        zr::Listing listing = zr::parse(zr::SysId::Mlsd, c.line + "\n");
        ASSERT_EQ(listing.size(), 1u) << c.what;
        const zr::Entry e = *listing.begin();
        EXPECT_EQ(e.type, zr::EntryType::Link) << c.what;
        EXPECT_EQ(e.name, c.name) << c.what;
        EXPECT_EQ(e.target, c.target) << c.what;
        EXPECT_EQ(e.name.find('\0'), std::string::npos) << c.what;
    }
}

TEST(LineFacts, Eplf) {
    ExpectRows(zr::SysId::Eplf, {
                                    {"file with permissions", "+i8388621.48594,m825718503,r,s280,up644,\tdjb.html",
                                     "djb.html | file | 280 | 1996-03-01T22:15:03Z | 644 | 0644 | - | -"},
                                    {"dir without size", "+i8388621.50690,m824255907,/,\t514",
                                     "514 | dir | - | 1996-02-13T23:58:27Z | - | - | - | -"},
                                    {"empty facts", "+,,r,\tx", "x | file | - | - | - | - | - | -"},
                                });
}

// The server's id of a file is kept byte for byte (it is compared
// case-sensitively), and a fact without a value is none, not "".
TEST(LineFacts, UniqueIsTheServersIdAsSent) {
    const struct {
        const char *what;
        zr::SysId id;
        std::string line;
        std::optional<std::string> unique;
    } cases[] = {
        {"mlsd unique", zr::SysId::Mlsd, "modify=20240115103000;size=3;type=file;unique=802UE40004; a.txt",
         "802UE40004"},
        {"mlsd case kept, fact name in any case", zr::SysId::Mlsd, "type=file;UNIQUE=fe00G.aB; f", "fe00G.aB"},
        {"mlsd last fact before the name", zr::SysId::Mlsd, "type=dir;unique=d1; sub dir", "d1"},
        {"mlsd none sent", zr::SysId::Mlsd, "type=file;size=3; f", std::nullopt},
        {"mlsd empty value", zr::SysId::Mlsd, "type=file;unique=; f", std::nullopt},
        {"eplf i", zr::SysId::Eplf, "+i8388621.48594,m825718503,r,s280,\tdjb.html", "8388621.48594"},
        {"eplf i last fact", zr::SysId::Eplf, "+r,s3,iAb.9,\tx", "Ab.9"},
        {"eplf none sent", zr::SysId::Eplf, "+m825718503,r,s280,\tf", std::nullopt},
        {"eplf empty i", zr::SysId::Eplf, "+i,r,\tf", std::nullopt},
    };
    for (const auto &c : cases) {
        zr::Listing listing = zr::parse(c.id, c.line + "\n");
        ASSERT_EQ(listing.size(), 1u) << c.what;
        EXPECT_EQ(listing.begin()->unique, c.unique) << c.what;
    }
}

TEST(LineFacts, OtherShowsNothing) {
    EXPECT_EQ(FactsOf(zr::SysId::Other, "-rw-r--r-- 1 u g 5 Jan 12 10:00 f\n"),
              std::vector<std::string>{" | unknown | - | - | - | - | - | -"});
}

TEST(LineFacts, NameListsShowNothingButNames) {
    EXPECT_EQ(FactsOf(zr::SysId::Unix, "-rw-r--r-- 1 u g 5 Jan 12 10:00 f\n").size(), 1u);
    zr::ParseOptions options;
    options.now = kNow;
    for (const zr::Entry &e :
         zr::parse_names(zr::SysId::Vms, "BUILD.COM;4  2  12-JAN-1995 10:11:12  [SMITH]\n", {}, options)) {
        EXPECT_EQ(Facts(e), "BUILD.COM;4  2  12-JAN-1995 10:11:12  [SMITH] | file | - | - | - | - | - | -");
    }
}

}  // namespace
