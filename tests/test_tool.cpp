// The command-line tool, run as a user would: output and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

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
    ToolRun r = Tool("list --system unix --names - < " + std::string(ZRFTPSN_SAMPLES) + "/../tests/data/trailing_space_names.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "TYPE  SIZE  DATE  NAME\n-        0        two spaces  \n-        0        plain\n");
}

TEST(Tool, AutoSystemFallsBackFromGreetingToSyst) {
    const std::string unix = " " + std::string(ZRFTPSN_SAMPLES) + "/unix.txt";
    const std::string readme = "10342  Mar 14 09:20  README\n";
    // No system in the greeting: the SYST reply decides.
    ToolRun r = Tool("list --greeting '220 ready' --syst '215 UNIX Type: L8'" + unix);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(readme), std::string::npos) << r.out;
    // A greeting that names a system wins over the SYST reply.
    r = Tool("list --greeting '220 (SunOS 5.8)' --syst '215 VMS'" + unix);
    EXPECT_NE(r.out.find(readme), std::string::npos) << r.out;
    // Neither: the fallback host, whose entries carry no name.
    r = Tool("list --greeting '220 ready'" + unix);
    EXPECT_EQ(r.out.find("README"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n-        0\n"), std::string::npos) << r.out;  // type and size only
}

TEST(Tool, IdentifyNamesVariantsByTheirBaseSystem) {
    const struct {
        const char *args, *out;
    } cases[] = {
        {"identify --syst '215 UNIX Type: L8'", "2400  Unix\n"},
        {"identify --greeting '220 SunOS 5.8 ready'", "100  Unix (variant)\n"},
        {"identify --greeting 'Xelqa'\"'\"'s Mac'", "501  Macintosh (variant)\n"},
        {"identify --dirstyle '200 is on'", "300  Windows NT (variant)\n"},
        {"identify --path 'DISK1:[USER]'", "2406  VMS\n"},
    };
    for (const auto &c : cases) {
        ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(Tool, ListReadsTheMlsdAndEplfForms) {
    const std::string samples = " " + std::string(ZRFTPSN_SAMPLES);
    for (const char *system : {"mlsd", "MLSD", "600"}) {
        ToolRun r = Tool(std::string("list --system ") + system + samples + "/mlsd.txt");
        EXPECT_EQ(r.status, 0) << system;
        EXPECT_NE(r.out.find("link          30  20240115103001      latest -> /srv/ftp/pub/README\n"), std::string::npos)
            << system << ": " << r.out;
    }
    for (const char *system : {"eplf", "601"}) {
        ToolRun r = Tool(std::string("list --system ") + system + samples + "/eplf.txt");
        EXPECT_EQ(r.status, 0) << system;
        EXPECT_NE(r.out.find("file  10376  839956783  RFCEPLF\n"), std::string::npos) << system << ": " << r.out;
    }
    // The forms name no host: the catalogue does not list them.
    EXPECT_EQ(Tool("systems").out.find("60"), std::string::npos);
}

TEST(Tool, SystemsListsTheCatalogueAndVersion) {
    ToolRun r = Tool("systems");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("2409  MVS (Interlink)\n"), std::string::npos);
    EXPECT_NE(r.out.find("version 4.51\n"), std::string::npos);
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
        "path --system unix",
        "path --system unix frob x",
        "path --system unix cat onlyone",
        "path cat a b",
        "list --system",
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
