// The command-line tool, run as a user would: output and exit status.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "store/memory.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace {

struct ToolRun {
    std::string out;
    int status;
};

// Runs the tool with a shell-quoted argument string; stderr joins stdout.
ToolRun Tool(const std::string &args) {
    std::string cmd = std::string(ZRFTPSN_TOOL) + " " + args + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return {"", -1};
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int st = pclose(p);
    return {out, WIFEXITED(st) ? WEXITSTATUS(st) : -1};
}

TEST(Tool, ListPrintsAlignedRowsUnderAHeader) {
    ToolRun r = Tool("list --system other --lines " + std::string(ZRFTPSN_SAMPLES) + "/other.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "TYPE  SIZE  DATE  NAME  LINE\n"
              "-        -              total 2\n"
              "-        -              drwx 2 u 512 x\n"
              "-        -              -rw 1 u 12 y\n");
}

TEST(Tool, ListReadsStandardInputAndNameLists) {
    ToolRun r = Tool("list --system 2410 --names - < " + std::string(ZRFTPSN_SAMPLES) + "/other.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("-        -        drwx 2 u 512 x\n"), std::string::npos) << r.out;
}

TEST(Tool, ListKeepsTrailingSpacesOfNames) {
    ToolRun r = Tool("list --system unix --names - < " + std::string(ZRFTPSN_SAMPLES) +
                     "/../tests/data/trailing_space_names.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "TYPE  SIZE  DATE  NAME\n-        -        two spaces  \n-        -        plain\n");
}

TEST(Tool, AutoSystemFallsBackFromGreetingToSystToTheListing) {
    const std::string samples = " " + std::string(ZRFTPSN_SAMPLES);
    const std::string readme = "10342  Mar 14 09:20  2024-03-14T09:20  README\n";
    const std::string list = "list --now 2024-03-15 ";
    // No system in the greeting: the SYST reply decides.
    ToolRun r = Tool(list + "--greeting '220 ready' --syst '215 UNIX Type: L8'" + samples + "/unix.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(readme), std::string::npos) << r.out;
    // A greeting that names a system wins over the SYST reply.
    r = Tool(list + "--greeting '220 (SunOS 5.8)' --syst '215 VMS'" + samples + "/unix.txt");
    EXPECT_NE(r.out.find(readme), std::string::npos) << r.out;
    // Neither, or a SYST reply naming no system: the listing's own form.
    r = Tool(list + "--greeting '220 ready'" + samples + "/unix.txt");
    EXPECT_NE(r.out.find(readme), std::string::npos) << r.out;
    r = Tool(list + "--greeting '220 ready' --syst '215 nothing known'" + samples + "/windows.txt");
    EXPECT_NE(r.out.find("\nfile         512  04-12-97  08:15  1997-04-12T08:15  AUTOEXEC.BAT\n"), std::string::npos)
        << r.out;
    r = Tool(list + samples + "/mlsd.txt");
    EXPECT_NE(r.out.find("  2024-01-15T10:30:00Z      README\n"), std::string::npos) << r.out;
}

// Runs the tool with the given bytes as its standard input.
ToolRun ToolWithInput(const std::string &args, const std::string &input) {
    // Test programs run side by side: each input file is the process's own.
    const std::string file = testing::TempDir() + "zrftpsn_tool_input." + std::to_string(getpid()) + ".txt";
    std::ofstream(file, std::ios::binary) << input;
    ToolRun r = Tool(args + " < '" + file + "'");
    std::remove(file.c_str());
    return r;
}

// Each row: the tool's arguments and the whole output it must print, with
// exit status 0.
struct OutputCase {
    std::string args;
    const char *out;
};

void ExpectOutputs(const std::vector<OutputCase> &cases) {
    for (const OutputCase &c : cases) {
        ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(Tool, ListTableShowsWholeSizesAndLinkTargets) {
    ToolRun r = Tool("list --system unix --now 2024-03-15T12:00 " + std::string(ZRFTPSN_SAMPLES) + "/unix.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("TYPE        SIZE  DATE          TIME              NAME                  TARGET\n", 0), 0u)
        << r.out;
    EXPECT_NE(r.out.find("\nfile  5368709120  Sep 30 23:59  2023-09-30T23:59  disk.img\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nlink          11  Feb  1 09:15  2024-02-01T09:15  lib                   usr/lib\n"),
              std::string::npos)
        << r.out;
    // The placeholder date gives no time: an empty cell.
    EXPECT_NE(r.out.find("\nfile         640  xx-xxx-xx                       unknown.date\n"), std::string::npos)
        << r.out;
    // A size that is not a number is none, not 4294967295.
    r = ToolWithInput("list --system netware --now 2024-03-15 -",
                      "- [RWCEAFMS] SUPERVISOR                1,234 Jan 16 09:05    A\r\n");
    EXPECT_EQ(r.out,
              "TYPE  SIZE  DATE           TIME              NAME\nfile     -  Jan 16 09:05   2024-01-16T09:05  A\n");
}

// The widths once left out the titles: a column whose every cell is shorter
// than its title (TARGET, six characters, above "a.txt") threw
// basic_string::_M_replace_aux and printed no table.
TEST(Tool, TableColumnsNarrowerThanTheirTitles) {
    const struct {
        const char *what, *args, *input, *out;
    } cases[] = {
        {"short link target", "list --system unix --now 2024-01-01 -",
         "lrwxrwxrwx 1 u g 5 Dec 25  2020 ln -> a.txt\r\n",
         "TYPE  SIZE  DATE          TIME        NAME  TARGET\n"
         "link     5  Dec 25  2020  2020-12-25  ln    a.txt\n"},
        {"one-letter target, type, size and name", "list --system unix --now 2024-01-01 -",
         "lrwxrwxrwx 1 u g 5 Dec 25  2020 ln -> a\r\ndrwxr-xr-x 1 u g 5 Dec 25  2020 d\r\n",
         "TYPE  SIZE  DATE          TIME        NAME  TARGET\n"
         "link     5  Dec 25  2020  2020-12-25  ln    a\n"
         "dir      5  Dec 25  2020  2020-12-25  d\n"},
        {"one-letter date and line", "list --system eplf --lines -", "+m1,/,\td\r\n",
         "TYPE  SIZE  DATE  TIME                  NAME  LINE\n"
         "dir      -  1     1970-01-01T00:00:01Z  d     +m1,/,\\x09d\n"},  // no size fact: none
    };
    for (const auto &c : cases) {
        ToolRun r = ToolWithInput(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

// The table measures each time's text without writing it: a TIME column
// narrower than its longest time would shift the names after it, one
// wider would pad every row. Each case puts a long time beside a short one.
TEST(Tool, TableTimeColumnIsAsWideAsItsLongestTime) {
    const auto mlsd = [](const char *modify) {
        return std::string("type=file;size=1;modify=") + modify +
               "; long-one\r\ntype=file;size=1;modify=20240115103001; short-one\r\n";
    };
    const struct {
        const char *what, *system;
        zrftpsn::SysId id;
        std::string text;
    } cases[] = {
        {"UTC seconds alike", "mlsd", zrftpsn::SysId::Mlsd, mlsd("20240115103001")},
        {"a fraction of one digit", "mlsd", zrftpsn::SysId::Mlsd, mlsd("20240115103001.5")},
        {"a fraction of zeros", "mlsd", zrftpsn::SysId::Mlsd, mlsd("20240115103001.000000")},
        {"nine digits", "mlsd", zrftpsn::SysId::Mlsd, mlsd("20240115103001.123456789")},
        {"more than nine digits", "mlsd", zrftpsn::SysId::Mlsd, mlsd("20240115103001.12345678912")},
        {"local minute beside a day", "unix", zrftpsn::SysId::Unix,
         "-rw-r--r-- 1 u g 5 Dec 25  2020 short-one\r\n-rw-r--r-- 1 u g 5 Mar 14 09:20 long-one\r\n"},
        {"local second's fraction beside a day", "unix", zrftpsn::SysId::Unix,
         "-rw-r--r-- 1 u g 5 Dec 25  2020 short-one\r\n-rw-r--r-- 1 u g 5 2024-01-15 10:30:01.250 long-one\r\n"},
    };
    for (const auto &c : cases) {
        const zrftpsn::Listing listing = zrftpsn::parse(c.id, c.text);
        ASSERT_EQ(listing.size(), 2u) << c.what;
        size_t longest = 0;
        for (const zrftpsn::Entry &e : listing) {
            ASSERT_TRUE(e.time) << c.what;
            longest = std::max(longest, zrftpsn::to_string(*e.time).size());
        }
        ToolRun r = ToolWithInput(std::string("list --system ") + c.system + " -", c.text);
        ASSERT_EQ(r.status, 0) << c.what;
        // Where a text begins in its row of the table.
        const auto columnOf = [&](const char *what) {
            const size_t at = r.out.find(what);
            const size_t row = r.out.rfind('\n', at);
            return at - (row == std::string::npos ? 0 : row + 1);
        };
        EXPECT_EQ(columnOf("NAME") - columnOf("TIME"), longest + 2) << c.what << ":\n" << r.out;
        EXPECT_EQ(columnOf("long-one"), columnOf("NAME")) << c.what << ":\n" << r.out;
        EXPECT_EQ(columnOf("short-one"), columnOf("NAME")) << c.what << ":\n" << r.out;
    }
}

// The first control character a terminal would obey in out (C0 but the row
// ends, DEL, a C1 byte raw or as UTF-8's 0xC2 0x80..0x9F), as its offset;
// npos when there is none. A byte 0x80..0x9F after another lead byte is
// inside a character (0xE2 0x82 0xAC is U+20AC), as in the inputs below.
size_t FirstControl(const std::string &out) {
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        const auto before = i > 0 ? static_cast<unsigned char>(out[i - 1]) : 0;
        const bool c1 = c >= 0x80 && c <= 0x9f && (before < 0x80 || before == 0xc2);
        if ((c < 0x20 && c != '\n') || c == 0x7f || c1) return i;
    }
    return std::string::npos;
}

// A name that retitled and cleared the terminal, and an MLSD link target
// that forged a row of its own once percent-decoded, are shown escaped.
TEST(Tool, TableShowsServerControlsAsEscapes) {
    const struct {
        const char *what, *args, *input, *row;
    } cases[] = {
        {"title and clear", "list --system unix --now 2024-01-01 -",
         "-rw-r--r-- 1 u g 5 Dec 25  2020 \x1b]0;title\x07\x1b[2J\r\n",
         "file     5  Dec 25  2020  2020-12-25  \\x1b]0;title\\x07\\x1b[2J\n"},
        {"forged row in an MLSD link target", "list --system mlsd -",
         "type=OS.unix=slink;UNIX.slink=%1b%5b2J%0a%0dFAKE; ln\r\n", "  ln    \\x1b[2J\\x0a\\x0dFAKE\n"},
        {"C1 in UTF-8, beside a character that merely holds such a byte", "list --system unix --names -",
         "a\xc2\x9b\xe2\x82\xac\\\n", "a\\u009b\xe2\x82\xac\\\n"},
        // Bytes that are not UTF-8, C1 raw among them, as --json reads them.
        {"a text that is not UTF-8 read as Windows-1252", "list --system unix --names -", "caf\xe9 a\x9b\x81\x01\n",
         "caf\\u00e9 a\\u203a\\u0081\\x01\n"},
        {"the raw line too", "list --system unix --names --lines -", "\x01\x7f\n", "\\x01\\x7f  \\x01\\x7f\n"},
    };
    for (const auto &c : cases) {
        ToolRun r = ToolWithInput(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_NE(r.out.find(c.row), std::string::npos) << c.what << ": " << r.out;
        EXPECT_EQ(FirstControl(r.out), std::string::npos) << c.what << ": " << r.out;
    }

    // Every byte but the line ends (a NUL ends a name list's line too), in
    // a name and its line, and every C1 control as UTF-8.
    std::string names;
    for (int b = 1; b < 256; ++b) {
        if (b != '\n' && b != '\r') names += "x" + std::string(1, static_cast<char>(b)) + "y\n";
    }
    for (int b = 0x80; b <= 0x9f; ++b) names += "x\xc2" + std::string(1, static_cast<char>(b)) + "y\n";
    ToolRun r = ToolWithInput("list --system unix --names --lines -", names);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(FirstControl(r.out), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 253 + 32) << r.out;
}

#ifdef ZRFTPSN_TOOL_FETCH
// A server on 127.0.0.1 that greets, answers the first command with one
// reply and hangs up: enough for a login that fails.
class OneReplyServer {
public:
    OneReplyServer(const std::string &greeting, const std::string &reply) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            listen(listener_, 1) != 0 || getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
            return;
        }
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this, greeting, reply] { Serve(greeting, reply); });
    }
    ~OneReplyServer() {
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
    }
    int Port() const { return port_; }

private:
    void Serve(const std::string &greeting, const std::string &reply) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 30000) != 1) return;
        int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        (void)!write(fd, greeting.data(), greeting.size());
        char buf[512];
        pollfd in{fd, POLLIN, 0};
        if (poll(&in, 1, 30000) == 1 && read(fd, buf, sizeof buf) > 0) (void)!write(fd, reply.data(), reply.size());
        close(fd);
    }

    int listener_ = -1;
    int port_ = -1;
    std::thread thread_;
};

// The greeting and replies reach the terminal in the verbose dialogue and
// in the error line; their controls (the dialogue once mapped C0 only) are
// shown escaped, and the error line quotes 200 characters of a long reply.
TEST(Tool, FetchShowsServerRepliesEscapedAndShort) {
    const std::string x192(192, 'x');
    OneReplyServer server("220 \x1b]0;pwned\x07 \xc2\x9b\x9b hello\r\n", "530 \x1b[2J" + x192 + "y END\r\n");
    ASSERT_GT(server.Port(), 0);
    ToolRun r = Tool("fetch --verbose --timeout 20 ftp://127.0.0.1:" + std::to_string(server.Port()) + "/");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("< 220 \\x1b]0;pwned\\x07 \\u009b\\x9b hello\n"), std::string::npos) << r.out;
    // The error line comes last; the dialogue before it shows every reply whole.
    const size_t error = r.out.rfind("zrftpsn: fetch failed: ");
    ASSERT_NE(error, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find("; ", error)), "; the server's last reply: 530 \\x1b[2J" + x192 + "...\n")
        << r.out;
    EXPECT_EQ(FirstControl(r.out), std::string::npos) << r.out;
}
#endif

// The most memory the tool held at once (its peak resident set, in bytes),
// run with args, the file as its standard input and its output discarded;
// -1 when it could not be run or failed. GNU time reads the figure: a child
// forked by this test would count the test's own pages from before its exec.
long long PeakBytes(const std::string &args, const std::string &input) {
    const std::string report = testing::TempDir() + "zrftpsn_tool_peak." + std::to_string(getpid()) + ".out";
    const std::string cmd =
        "/usr/bin/time -f %M -o '" + report + "' " + ZRFTPSN_TOOL + " " + args + " < '" + input + "' > /dev/null";
    const int status = std::system(cmd.c_str());
    long long kib = -1;
    std::ifstream(report) >> kib;
    std::remove(report.c_str());
    if (status != 0 || kib <= 0) return -1;
    return kib * 1024;
}

// The bytes the library's store takes for the listing: its records and
// texts, the chunks they are cut from.
long long StoreBytes(zrftpsn::SysId id, const std::string &text) {
    const size_t before = SysStoreBytesInUse();
    zrftpsn::Listing listing = zrftpsn::parse(id, text);
    return static_cast<long long>(SysStoreBytesInUse() - before);
}

// The table once kept seven strings per entry, about 380 bytes beside the
// 48 the store then took for a line "a": 255 MiB of them ran out of memory
// at 6 GB. The table and JSON writers now walk the listing itself.
TEST(Tool, PeakMemoryStaysWithinTwiceTheStore) {
    std::string text;
    for (int i = 0; i < 1000000; ++i) text += "a\r\n";
    const std::string file = testing::TempDir() + "zrftpsn_tool_peak." + std::to_string(getpid()) + ".txt";
    std::ofstream(file, std::ios::binary) << text;
    const long long store = StoreBytes(zrftpsn::SysId::Other, text);
    ASSERT_GT(store, 32 * 1000000LL) << "a record per line";
    // What the program takes without a listing (its code, the C++ and,
    // in the sanitized build, the sanitizer's runtime) is not the listing's.
    const long long idle = PeakBytes("list --system other -", "/dev/null");
    ASSERT_GT(idle, 0) << "/usr/bin/time runs the tool (./dev test installs it)";
    for (const char *args :
         {"list --system other -", "list --system other --lines -", "list --system other --json -"}) {
        const long long peak = PeakBytes(args, file);
        ASSERT_GT(peak, 0) << args;
        EXPECT_LE(peak - idle, 2 * store)
            << args << ": peak " << peak << " bytes, " << idle << " idle, store " << store;
    }
    std::remove(file.c_str());
}

// 255 MiB of one-character names once made 89 million entries and took
// 4.4 GB; the tool now holds at most 4 Mi entries and says so past them.
TEST(Tool, ListingOfMoreEntriesThanTheToolHoldsFails) {
    const size_t most = size_t{4} << 20;
    std::string names;
    names.reserve(2 * (most + 1));
    for (size_t i = 0; i <= most; ++i) names += "a\n";
    ToolRun r = ToolWithInput("list --system unix --names -", names);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "zrftpsn: the listing has more than 4194304 entries, more than this tool holds\n");
}

TEST(Tool, ListJsonGivesOneObjectPerEntry) {
    ToolRun r = Tool("list --system unix --json --now 2024-03-15 " + std::string(ZRFTPSN_SAMPLES) + "/unix.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(
        r.out.find("{\"type\":\"link\",\"size\":11,\"date\":\"Feb  1 09:15\",\"time\":\"2024-02-01T09:15\","
                   "\"name\":\"lib\",\"target\":"
                   "\"usr/lib\",\"line\":\"lrwxrwxrwx   1 root     wheel         11 Feb  1 09:15 lib -> usr/lib\","
                   "\"permissions\":\"lrwxrwxrwx\",\"mode\":511,\"owner\":\"root\",\"group\":\"wheel\",\"unique\":null,"
                   "\"rights\":null}\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"type\":\"file\",\"size\":5368709120,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"date\":\"xx-xxx-xx\",\"time\":null,"), std::string::npos) << r.out;
    r = ToolWithInput("list --system netware --json -",
                      "- [RWCEAFMS] SUPERVISOR                1,234 Jan 16 09:05    A");
    EXPECT_NE(r.out.find("\"size\":null,"), std::string::npos) << r.out;
    EXPECT_NE(
        r.out.find(
            ",\"permissions\":\"[RWCEAFMS]\",\"mode\":null,\"owner\":\"SUPERVISOR\",\"group\":null,\"unique\":null,"
            "\"rights\":null}"),
        std::string::npos)
        << r.out;
    r = Tool("list --system mlsd --json " + std::string(ZRFTPSN_SAMPLES) + "/mlsd.txt");
    // MLSD's perm letters are the client's rights, apart from the mode.
    EXPECT_NE(r.out.find(",\"permissions\":\"0644\",\"mode\":420,\"owner\":\"20397\",\"group\":\"101\","
                         "\"unique\":\"802UE40004\",\"rights\":\"adfrw\"}\n"),
              std::string::npos)
        << r.out;
}

TEST(Tool, LongTableAddsPermissionsOwnerAndGroup) {
    ToolRun r = Tool("list --system vms --long " + std::string(ZRFTPSN_SAMPLES) + "/vms_full.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "TYPE  PERMISSIONS      OWNER  GROUP  SIZE  DATE  TIME                 NAME");
    r = ToolWithInput("list --system as400 --long -", "OWNER1        36864 01/12/95 10:30:00   *FILE      PAYROLL\n");
    EXPECT_EQ(r.out,
              "TYPE  PERMISSIONS  OWNER   GROUP   SIZE  DATE  TIME                 NAME\n"
              "file               OWNER1         36864        1995-01-12T10:30:00  PAYROLL\n");
}

TEST(Tool, ZoneGivesLocalTimesInUtc) {
    const std::string line = "-rw-r--r-- 1 u g 5 Jan 12 10:00 f\n";
    ToolRun r = ToolWithInput("list --system unix --now 2024-03-15 --zone +0100 --json -", line);
    EXPECT_NE(r.out.find("\"time\":\"2024-01-12T09:00Z\""), std::string::npos) << r.out;
    r = ToolWithInput("list --system unix --now 2024-03-15 --zone Europe/Berlin --json -",
                      "-rw-r--r-- 1 u g 5 Jul 12 10:00 f\n");
    EXPECT_NE(r.out.find("\"time\":\"2023-07-12T08:00Z\""), std::string::npos) << r.out;
    r = ToolWithInput("list --system unix --zone Mars/Olympus -", line);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zrftpsn: --zone takes an offset such as +0100 or a zone name such as Europe/Berlin\n");
}

// A text that is valid UTF-8 goes out as it is; any other is read as
// Windows-1252, every byte from 0x80 on escaped as its character, and its
// line's bytes come as they are in "raw", base64.
TEST(Tool, JsonTextsAreUtf8OrEscapedWindows1252) {
    const struct {
        const char *what;
        std::string name, json, raw;
    } cases[] = {
        {"ascii", "plain", "plain", ""},
        {"utf8 two bytes", "caf\xc3\xa9", "caf\xc3\xa9", ""},
        {"utf8 four bytes", "smile\xf0\x9f\x98\x80", "smile\xf0\x9f\x98\x80", ""},
        {"latin1 byte", "caf\xe9", "caf\\u00e9", "Y2Fm6Q=="},
        {"cp1252 block, undefined bytes as themselves", "\x80\x81\x8d\x8f\x90\x9d\x9f\x99",
         "\\u20ac\\u0081\\u008d\\u008f\\u0090\\u009d\\u0178\\u2122", "gIGNj5Cdn5k="},
        {"one bad byte makes the whole text cp1252", "\xc3\xa9\xff", "\\u00c3\\u00a9\\u00ff", "w6n/"},
        {"overlong form", "\xc0\xaf", "\\u00c0\\u00af", "wK8="},
        {"surrogate", "\xed\xa0\x80", "\\u00ed\\u00a0\\u20ac", "7aCA"},
        {"cut sequence", "x\xe2\x82", "x\\u00e2\\u201a", "eOKC"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u20ac\\u20ac", "9JCAgA=="},
        {"quotes, backslash and controls, DEL among them", "a\"b\\c\td\x01\x7f", "a\\\"b\\\\c\\td\\u0001\\u007f", ""},
        {"utf8 C1 controls escaped, the rest as it is", "a\xc2\x85\xc2\x9f\xc2\xa0\xe2\x82\xac",
         "a\\u0085\\u009f\xc2\xa0\xe2\x82\xac", ""},
    };
    for (const auto &c : cases) {
        ToolRun r = ToolWithInput("list --system unix --names --json -", c.name + "\n");
        EXPECT_EQ(r.status, 0) << c.what;
        const std::string raw = c.raw.empty() ? "" : ",\"raw\":\"" + c.raw + "\"";
        EXPECT_EQ(r.out, "{\"type\":\"unknown\",\"size\":null,\"date\":\"\",\"time\":null,\"name\":\"" + c.json +
                             "\",\"target\":\"\",\"line\":\"" + c.json +
                             "\",\"permissions\":null,\"mode\":null,\"owner\":null,\"group\":null,\"unique\":null,"
                             "\"rights\":null" +
                             raw + "}\n")
            << c.what;
    }
}

// JSON tests an entry's line for escapes once and takes the texts within a
// line that needs none as they are; an MLSD link target is percent-decoded,
// a text of its own that a plain line does not answer for.
TEST(Tool, JsonEscapesDecodedTextsOfAPlainLine) {
    const struct {
        const char *what, *line, *target;
    } cases[] = {
        {"quote, backslash and ESC", "type=OS.unix=slink:/a%22b%5c%1bc;perm=r; ln", "/a\\\"b\\\\\\u001bc"},
        {"a line end", "type=OS.unix=slink;UNIX.slink=%0aFAKE; ln", "\\nFAKE"},
    };
    for (const auto &c : cases) {
        ToolRun r = ToolWithInput("list --system mlsd --json -", std::string(c.line) + "\r\n");
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_NE(r.out.find(std::string(",\"target\":\"") + c.target + "\",\"line\":\"" + c.line + "\""),
                  std::string::npos)
            << c.what << ": " << r.out;
    }
}

// The tool writes times itself, in place; every form of time must read as
// the library's own text of it: each precision, fractions of one to nine
// digits (and one of zeros), UTC and the server's local time, years of one
// to four digits.
TEST(Tool, TimesReadAsTheLibraryWritesThem) {
    std::string mlsd;
    for (const char *modify :
         {"20240115103001", "20240115103001.5", "20240115103001.05", "20240115103001.123", "20240115103001.000000",
          "20240115103001.123456789", "00010101000000.1", "99991231235959.999999999"}) {
        mlsd += std::string("type=file;size=1;modify=") + modify + "; f" + std::to_string(mlsd.size()) + "\r\n";
    }
    const std::string unix =
        "-rw-r--r-- 1 u g 5 Dec 25  2020 day\r\n"
        "-rw-r--r-- 1 u g 5 Mar 14 09:20 minute\r\n"
        "-rw-r--r-- 1 u g 5 2024-01-15 10:30:01.250 second\r\n";
    const struct {
        const char *what, *system;
        zrftpsn::SysId id;
        std::string text;
    } cases[] = {
        {"MLSD, UTC to the second and its fractions", "mlsd", zrftpsn::SysId::Mlsd, mlsd},
        {"Unix, local days, minutes and seconds", "unix", zrftpsn::SysId::Unix, unix},
    };
    for (const auto &c : cases) {
        zrftpsn::ParseOptions options;
        options.now = std::chrono::system_clock::time_point(std::chrono::seconds(1710460800));  // 2024-03-15
        const zrftpsn::Listing listing = zrftpsn::parse(c.id, c.text, {}, options);
        ASSERT_FALSE(listing.empty()) << c.what;
        ToolRun r = ToolWithInput(std::string("list --json --now 2024-03-15 --system ") + c.system + " -", c.text);
        EXPECT_EQ(r.status, 0) << c.what;
        size_t times = 0;
        for (const zrftpsn::Entry &e : listing) {
            if (!e.time) continue;
            ++times;
            const std::string time = "\"time\":\"" + zrftpsn::to_string(*e.time) + "\"";
            EXPECT_NE(r.out.find(time + ",\"name\":\"" + e.name + "\""), std::string::npos)
                << c.what << ": " << time << " in " << r.out;
        }
        EXPECT_EQ(times, listing.size()) << c.what << ": every entry has a time";
    }
}

// Texts are tested eight bytes at a time: a byte to escape must be found
// wherever it lies, in the first word, across the boundary of two, or in a
// last word shorter than eight.
TEST(Tool, EscapesAreFoundAtEveryPlaceOfALongText) {
    const struct {
        const char *what;
        char byte;
        const char *cell, *json;
    } cases[] = {
        {"ESC", '\x1b', "\\x1b", "\\u001b"},
        {"DEL", '\x7f', "\\x7f", "\\u007f"},
        {"a byte that is not UTF-8", '\xe9', "\\u00e9", "\\u00e9"},
        {"a quote, as it is in a cell", '"', "\"", "\\\""},
        {"a backslash, as it is in a cell", '\\', "\\", "\\\\"},
    };
    const std::string plain = "abcdefghijklmnopq";  // two words and one byte
    std::string names;
    for (const auto &c : cases) {
        for (size_t at = 0; at <= plain.size(); ++at) names += plain.substr(0, at) + c.byte + plain.substr(at) + "\n";
    }
    ToolRun table = ToolWithInput("list --system unix --names -", names);
    ToolRun json = ToolWithInput("list --system unix --names --json -", names);
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(json.status, 0);
    for (const auto &c : cases) {
        for (size_t at = 0; at <= plain.size(); ++at) {
            const std::string where = std::string(c.what) + " at " + std::to_string(at);
            const std::string cell = plain.substr(0, at) + c.cell + plain.substr(at);
            const std::string text = plain.substr(0, at) + c.json + plain.substr(at);
            EXPECT_NE(table.out.find("\n-        -        " + cell + "\n"), std::string::npos) << where;
            EXPECT_NE(json.out.find("\"name\":\"" + text + "\""), std::string::npos) << where;
        }
    }
}

// The table and JSON Lines go out in large writes: no row may be lost,
// doubled or cut where one write ends and the next begins.
TEST(Tool, LargeOutputsKeepEveryRowWhole) {
    std::string names;
    const int count = 30000;  // some 1 MB of table, 3 MB of JSON
    for (int i = 0; i < count; ++i) names += "name-" + std::to_string(i) + "\n";
    ToolRun table = ToolWithInput("list --system unix --names -", names);
    ToolRun json = ToolWithInput("list --system unix --names --json -", names);
    ASSERT_EQ(table.status, 0);
    ASSERT_EQ(json.status, 0);
    std::string expected = "TYPE  SIZE  DATE  NAME\n";
    std::string expectedJson;
    for (int i = 0; i < count; ++i) {
        const std::string name = "name-" + std::to_string(i);
        expected += "-        -        " + name + "\n";
        expectedJson += "{\"type\":\"unknown\",\"size\":null,\"date\":\"\",\"time\":null,\"name\":\"" + name +
                        "\",\"target\":\"\",\"line\":\"" + name +
                        "\",\"permissions\":null,\"mode\":null,\"owner\":null,\"group\":null,\"unique\":null,"
                        "\"rights\":null}\n";
    }
    EXPECT_TRUE(table.out == expected) << "the table differs from its " << count << " rows";
    EXPECT_TRUE(json.out == expectedJson) << "JSON Lines differ from its " << count << " objects";
}

TEST(Tool, IdentifyTakesGreetingAndSystTogetherAsListAutoDoes) {
    ExpectOutputs({
        {"identify --greeting '220 ready' --syst '215 UNIX Type: L8'", "2400  Unix\n"},
        {"identify --syst '215 VMS' --greeting '220 (SunOS 5.8)'", "100  Unix (variant)\n"},
        {"identify --greeting '220 ready' --syst '215 nothing known'", "2410  Other\n"},
        {"identify --json --greeting '220 ready' --syst '215 UNIX Type: L8'", "{\"id\":2400,\"name\":\"Unix\"}\n"},
        {"identify --path 'DISK1:[USER]' --json", "{\"id\":2406,\"name\":\"VMS\"}\n"},
    });
}

TEST(Tool, VersionPrintsTheLibraryVersion) {
    ToolRun r = Tool("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "zrftpsn " ZRFTPSN_EXPECTED_VERSION "\n");
}

TEST(Tool, IdentifyNamesVariantsByTheirBaseSystem) {
    ExpectOutputs({
        {"identify --syst '215 UNIX Type: L8'", "2400  Unix\n"},
        {"identify --greeting '220 SunOS 5.8 ready'", "100  Unix (variant)\n"},
        {"identify --greeting 'Xelqa'\"'\"'s Mac'", "501  Macintosh (variant)\n"},
        {"identify --dirstyle '200 is on'", "300  Windows NT (variant)\n"},
        {"identify --path 'DISK1:[USER]'", "2406  VMS\n"},
    });
}

TEST(Tool, ListReadsTheMlsdAndEplfForms) {
    const std::string samples = " " + std::string(ZRFTPSN_SAMPLES);
    for (const char *system : {"mlsd", "MLSD", "600"}) {
        ToolRun r = Tool(std::string("list --system ") + system + samples + "/mlsd.txt");
        EXPECT_EQ(r.status, 0) << system;
        EXPECT_NE(r.out.find("link          30  20240115103001      2024-01-15T10:30:01Z      latest          "
                             "/srv/ftp/pub/README\n"),
                  std::string::npos)
            << system << ": " << r.out;
    }
    for (const char *system : {"eplf", "601"}) {
        ToolRun r = Tool(std::string("list --system ") + system + samples + "/eplf.txt");
        EXPECT_EQ(r.status, 0) << system;
        EXPECT_NE(r.out.find("file  10376  839956783  1996-08-13T17:19:43Z  RFCEPLF\n"), std::string::npos)
            << system << ": " << r.out;
    }
    // The forms name no host: the catalogue does not list them.
    EXPECT_EQ(Tool("systems").out.find("60"), std::string::npos);
}

// --now is a UTC moment; a year-less date gets the year that puts it at
// or before that moment plus one day.
TEST(Tool, NowDecidesTheYearOfDatesWithoutOne) {
    const struct {
        const char *now, *time;
    } cases[] = {
        {"2024-03-15", "2024-03-14T09:20"},
        {"2024-03-13T09:20", "2024-03-14T09:20"},  // exactly a day before: still this year
        {"2024-03-13T09:19:59Z", "2023-03-14T09:20"},
        {"2024-03-13t09:20z", "2024-03-14T09:20"},
        {"2025-01-01T00:00:00", "2024-03-14T09:20"},
    };
    for (const auto &c : cases) {
        ToolRun r = Tool(std::string("list --system unix --json --now ") + c.now + " " + ZRFTPSN_SAMPLES + "/unix.txt");
        EXPECT_EQ(r.status, 0) << c.now;
        EXPECT_NE(r.out.find("\"date\":\"Mar 14 09:20\",\"time\":\"" + std::string(c.time) + "\""), std::string::npos)
            << c.now << ": " << r.out;
    }
}

TEST(Tool, IdentifyListingNamesTheFormOfAFile) {
    const std::string samples = std::string(ZRFTPSN_SAMPLES);
    ExpectOutputs({
        {"identify --listing " + samples + "/mlsd.txt", "600  MLSD  share 1.00\n"},
        {"identify --listing " + samples + "/eplf.txt", "601  EPLF  share 1.00\n"},
        {"identify --listing " + samples + "/unix.txt", "2400  Unix  share 1.00\n"},
        {"identify --listing " + samples + "/as400.txt", "2414  AS/400  share 0.80\n"},
        {"identify --json --listing - < " + samples + "/windows.txt",
         "{\"id\":2401,\"name\":\"Windows\",\"share\":1.00}\n"},
        {"identify --listing - < /dev/null", "2410  Other  share 0.00\n"},
    });
}

// With no system named, a text of no listing form gives no entry: a word on
// stderr and status 1, or for a blank text the empty table and status 0.
TEST(Tool, ListOfATextOfNoListingFormGivesNoEntry) {
    const std::string said = "zrftpsn: no listing form was recognised in the text\n";
    const struct {
        const char *what;
        const char *text;
        std::string out;
        int status;
    } cases[] = {
        {"a greeting", "220 ftp.example.com FTP server ready.\r\n", said, 1},
        {"an error reply", "550 No such file or directory.\r\n", said, 1},
        {"a lone total", "total 0\n", said, 1},
        {"blank", "\r\n", "TYPE  SIZE  DATE  NAME\n", 0},
    };
    for (const auto &c : cases) {
        ToolRun r = ToolWithInput("list -", c.text);
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
    }
}

// IIS names Windows NT in its greeting but lists in the MS-DOS style by
// default; the Unix-style reading gave an empty table.
TEST(Tool, WindowsNtGreetingWithMsDosListingReadsTheMsDosStyle) {
    ToolRun r = Tool("list --greeting '220 Microsoft FTP Service' " + std::string(ZRFTPSN_SAMPLES) + "/ntdos.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("file  6442450944  12-31-99  11:59PM  1999-12-31T23:59  disk image.iso\n"), std::string::npos)
        << r.out;
}

// A SYST reply names the operating system, not the form its FTP server
// lists in: where its host reads nothing, the listing's own form decides.
TEST(Tool, SystNamingAHostThatReadsNothingFallsToTheListingsForm) {
    const std::string dos = std::string(ZRFTPSN_SAMPLES) + "/windows.txt";
    ToolRun named = Tool("list --syst '215 UNIX Type: L8' " + dos);
    ToolRun form = Tool("list " + dos);
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(named.out, form.out);
    EXPECT_NE(named.out.find("dir "), std::string::npos) << named.out;
}

// An empty table would pass for an empty directory: a host named that reads
// nothing of the lines says so. Headings and totals alone are an empty
// directory.
TEST(Tool, ListOfANamedSystemThatReadsNothingFails) {
    const std::string dos = std::string(ZRFTPSN_SAMPLES) + "/windows.txt";
    const std::string said = "zrftpsn: VMS reads no entry from the listing's 7 lines\n";
    ToolRun named = Tool("list --system vms " + dos);
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.out, said);
    const struct {
        const char *what;
        const char *system;
        const char *text;
    } empty[] = {
        {"a lone total of an empty directory", "unix", "total 0\n"},
        {"blank", "vms", "\r\n"},
    };
    for (const auto &c : empty) {
        ToolRun r = ToolWithInput(std::string("list --system ") + c.system + " -", c.text);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, "TYPE  SIZE  DATE  NAME\n") << c.what;
    }
}

TEST(Tool, VerboseListSaysHowManyLinesGaveNoEntry) {
    ToolRun r =
        ToolWithInput("list --verbose --system unix -", "total 2\nbroken line\n-rw-r--r-- 1 u g 5 Jan 12 10:00 a\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("unread lines 1\n"), std::string::npos) << r.out;
}

TEST(Tool, SystemsListsTheCatalogueAndVersion) {
    ToolRun r = Tool("systems");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("2409  MVS (Interlink)\n"), std::string::npos);
    EXPECT_NE(r.out.find("version " ZRFTPSN_EXPECTED_VERSION "\n"), std::string::npos);
}

TEST(Tool, PathPrintsOutputAndResult) {
    ToolRun r = Tool("path --system other cat SYS: name");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "name\nresult 1\n");
    r = Tool("path --system Other isroot x");
    EXPECT_EQ(r.out, "result 1\n");
}

TEST(Tool, BadUsageGivesOneLineAndStatusTwo) {
    const char *cases[] = {
        "",
        "frobnicate",
        "list --system nosuch x",
        "list --system 9999 x",
        "list --bogus x",
        "list",
        "identify",
        "identify --syst a --path b",
        "identify --greeting a --dirstyle b",
        "identify --syst a --syst b",
        "identify --json",
        "--version now",
        "path --system unix",
        "path --system unix frob x",
        "path --system unix cat onlyone",
        "path cat a b",
        "list --system",
        "list --now yesterday x",
        "list --now 2024-3-15 x",
        "list --now '2024-03-15 12:00' x",
        "list --now 2024-02-30 x",
        "list --now 2024-03-15T24:00 x",
        "list --now 2024-03-15T12:00:60 x",
        "list --now '' x",
        "identify --listing a --path b",
        "fetch --names --mlsd ftp://127.0.0.1/",
        "path --system auto cat /a b",
        "path --system=auto iscase",
        "list --json=yes x",
        "list --system= x",
        "list --bogus=1 x",
        "list --now 1677-09-20 x",
        "list --now=2262-04-12 x",
        "list --now 9999-12-31 x",
    };
    for (const char *args : cases) {
        ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out.rfind("zrftpsn: ", 0), 0u) << args << ": " << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << args << ": " << r.out;
    }
}

// A file that cannot be read is a failure (status 1), not bad usage: a
// missing one was once reported as usage, and a directory gave an empty
// table.
TEST(Tool, UnreadableFileFailsWithStatusOne) {
    const std::string samples = ZRFTPSN_SAMPLES;
    const struct {
        const char *args;
        std::string says;
    } cases[] = {
        {"list --system other /nonexistent/file", "cannot read /nonexistent/file: No such file or directory"},
        {"identify --listing /nonexistent/file", "cannot read /nonexistent/file: No such file or directory"},
        {"list --system unix ", "cannot read " + samples + ": is a directory"},
        {"identify --listing ", "cannot read " + samples + ": is a directory"},
    };
    for (const auto &c : cases) {
        std::string args = c.args;
        if (args.back() == ' ') args += samples;
        ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.out, "zrftpsn: " + c.says + "\n") << args;
    }
}

// --name=value is --name value, for every option that takes a value.
TEST(Tool, OptionsTakeTheirValueAfterAnEqualsSign) {
    const std::string samples = ZRFTPSN_SAMPLES;
    const struct {
        std::string joined, apart;
    } cases[] = {
        {"list --system=unix --now=2024-03-15 --dir=/pub " + samples + "/unix.txt",
         "list --system unix --now 2024-03-15 --dir /pub " + samples + "/unix.txt"},
        {"list --greeting='220 ready' --syst='215 UNIX Type: L8' --now=2024-03-15 " + samples + "/unix.txt",
         "list --greeting '220 ready' --syst '215 UNIX Type: L8' --now 2024-03-15 " + samples + "/unix.txt"},
        {"identify --greeting='220 (SunOS 5.8)'", "identify --greeting '220 (SunOS 5.8)'"},
        {"identify --syst='215 UNIX Type: L8'", "identify --syst '215 UNIX Type: L8'"},
        {"identify --dirstyle='200 is on'", "identify --dirstyle '200 is on'"},
        {"identify --path=DISK1:[USER]", "identify --path DISK1:[USER]"},
        {"identify --listing=" + samples + "/eplf.txt", "identify --listing " + samples + "/eplf.txt"},
        {"path --system=vms isroot '[A]'", "path --system vms isroot '[A]'"},
        {"identify --path==x", "identify --path =x"},  // only the first '=' parts name and value
    };
    for (const auto &c : cases) {
        ToolRun joined = Tool(c.joined), apart = Tool(c.apart);
        EXPECT_EQ(apart.status, 0) << c.apart << ": " << apart.out;
        EXPECT_EQ(joined.status, 0) << c.joined << ": " << joined.out;
        EXPECT_EQ(joined.out, apart.out) << c.joined;
    }
}

TEST(Tool, EveryCommandHasHelp) {
    for (const char *cmd : {"--help", "list --help", "systems --help", "identify --help", "path --help"}) {
        ToolRun r = Tool(cmd);
        EXPECT_EQ(r.status, 0) << cmd;
        EXPECT_EQ(r.out.rfind("usage: zrftpsn", 0), 0u) << cmd;
    }
}

}  // namespace
