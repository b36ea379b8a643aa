// The command-line tool, run as a user would: output and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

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
              "-        0              total 2\n"
              "-        0              drwx 2 u 512 x\n"
              "-        0              -rw 1 u 12 y\n");
}

TEST(Tool, ListReadsStandardInputAndNameLists) {
    ToolRun r = Tool("list --system 2410 --names - < " + std::string(ZRFTPSN_SAMPLES) + "/other.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("-        0        drwx 2 u 512 x\n"), std::string::npos) << r.out;
}

TEST(Tool, ListKeepsTrailingSpacesOfNames) {
    ToolRun r = Tool("list --system unix --names - < " + std::string(ZRFTPSN_SAMPLES) +
                     "/../tests/data/trailing_space_names.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "TYPE  SIZE  DATE  NAME\n-        0        two spaces  \n-        0        plain\n");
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

TEST(Tool, ListJsonGivesOneObjectPerEntry) {
    ToolRun r = Tool("list --system unix --json --now 2024-03-15 " + std::string(ZRFTPSN_SAMPLES) + "/unix.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(
        r.out.find("{\"type\":\"link\",\"size\":11,\"date\":\"Feb  1 09:15\",\"time\":\"2024-02-01T09:15\","
                   "\"name\":\"lib\",\"target\":"
                   "\"usr/lib\",\"line\":\"lrwxrwxrwx   1 root     wheel         11 Feb  1 09:15 lib -> usr/lib\"}\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"type\":\"file\",\"size\":5368709120,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"date\":\"xx-xxx-xx\",\"time\":null,"), std::string::npos) << r.out;
    r = ToolWithInput("list --system netware --json -",
                      "- [RWCEAFMS] SUPERVISOR                1,234 Jan 16 09:05    A");
    EXPECT_NE(r.out.find("\"size\":null,"), std::string::npos) << r.out;
}

// A text that is valid UTF-8 goes out as it is; any other is read as
// Windows-1252, every byte from 0x80 on escaped as its character.
TEST(Tool, JsonTextsAreUtf8OrEscapedWindows1252) {
    const struct {
        const char *what;
        std::string name, json;
    } cases[] = {
        {"ascii", "plain", "plain"},
        {"utf8 two bytes", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"utf8 four bytes", "smile\xf0\x9f\x98\x80", "smile\xf0\x9f\x98\x80"},
        {"latin1 byte", "caf\xe9", "caf\\u00e9"},
        {"cp1252 block, undefined bytes as themselves", "\x80\x81\x8d\x8f\x90\x9d\x9f\x99",
         "\\u20ac\\u0081\\u008d\\u008f\\u0090\\u009d\\u0178\\u2122"},
        {"one bad byte makes the whole text cp1252", "\xc3\xa9\xff", "\\u00c3\\u00a9\\u00ff"},
        {"overlong form", "\xc0\xaf", "\\u00c0\\u00af"},
        {"surrogate", "\xed\xa0\x80", "\\u00ed\\u00a0\\u20ac"},
        {"cut sequence", "x\xe2\x82", "x\\u00e2\\u201a"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u20ac\\u20ac"},
        {"quotes, backslash and controls", "a\"b\\c\td\x01\x7f", "a\\\"b\\\\c\\td\\u0001\x7f"},
    };
    for (const auto &c : cases) {
        ToolRun r = ToolWithInput("list --system unix --names --json -", c.name + "\n");
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, "{\"type\":\"unknown\",\"size\":null,\"date\":\"\",\"time\":null,\"name\":\"" + c.json +
                             "\",\"target\":\"\",\"line\":\"" + c.json + "\"}\n")
            << c.what;
    }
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
        {"identify --listing " + samples + "/mlsd.txt", "600  MLSD\n"},
        {"identify --listing " + samples + "/eplf.txt", "601  EPLF\n"},
        {"identify --listing " + samples + "/unix.txt", "2400  Unix\n"},
        {"identify --json --listing - < " + samples + "/windows.txt", "{\"id\":2401,\"name\":\"Windows\"}\n"},
        {"identify --listing - < /dev/null", "2410  Other\n"},
    });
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
        "list --system other /nonexistent/file",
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
        "identify --listing /nonexistent/file",
        "identify --listing a --path b",
        "fetch --names --mlsd ftp://127.0.0.1/",
    };
    for (const char *args : cases) {
        ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out.rfind("zrftpsn: ", 0), 0u) << args << ": " << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << args << ": " << r.out;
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
