// Real FTP server programs serve a fixture directory. The host is learned
// from their real greeting and SYST reply, and their LIST and NLST replies,
// fetched through the tool's libcurl transport, are parsed as a client
// would and checked entry by entry against what the directory holds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "fixture.h"
#include "ftp.h"
#include "process.h"
#include "support.h"
#include "zrftpsn.h"
#include "zrftpsn.hpp"

namespace {

// What a server does in its own way and the checks allow for it, server by
// server.
struct Quirks {
    // strftime form of the day in a date: "%d" for a zero-padded day
    // ("Jan 05"), "%e" for a space-padded one ("Jan  5") as ls -l writes.
    const char *day;
    // Lists a link as the entry it points to (stat, not lstat): no arrow,
    // the target's type, size and date; a dangling link is left out.
    bool followsLinks;
    // Answers NLST; a server that refuses it must make the tool fail with
    // its reply.
    bool namesList;
    // Answers MLSD; a server that refuses it must make the tool fail with
    // one line saying so. Every server here that answers it lists a link
    // as the entry it points to.
    bool mlsd;
    // In an MLSD reply, lists a dangling link as an entry of no type, size
    // or time (else leaves it out).
    bool mlsdDanglingUnknown;
};

struct Server {
    const char *name;
    // The program that must be installed for the server to run.
    const char *program;
    // The command line serving root on 127.0.0.1:port; work takes any file
    // the server needs.
    std::vector<std::string> (*command)(const std::string &root, int port, const std::string &work);
    Quirks quirks;
};

// vsftpd: started in the foreground from a config file of its own. It
// writes numeric owners and groups, lists dot files only with
// force_dot_files, lists links as links (with "-> target") and dates in
// UTC with zero-padded days. It writes no "." or ".." entries.
std::vector<std::string> VsftpdCommand(const std::string &root, int port, const std::string &work) {
    std::string empty = work + "/vsftpd-empty";
    mkdir(empty.c_str(), 0755);
    std::string conf = work + "/vsftpd.conf";
    std::ofstream out(conf);
    out << "listen=YES\nlisten_ipv6=NO\nbackground=NO\n"
        << "listen_address=127.0.0.1\nlisten_port=" << port << "\n"
        << "anonymous_enable=YES\nlocal_enable=NO\nwrite_enable=NO\n"
        << "anon_root=" << root << "\n"
        << "force_dot_files=YES\n"
        // No sandbox or namespaces: they need more than a test machine or
        // a container grants.
        << "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
        << "secure_chroot_dir=" << empty << "\n"
        << "xferlog_enable=NO\n";
    // Without root vsftpd can still serve, as the user who started it.
    if (geteuid() != 0) out << "run_as_launching_user=YES\n";
    out.close();
    chmod(conf.c_str(), 0600);
    return {"/usr/sbin/vsftpd", conf};
}

// pyftpdlib: the stand-alone anonymous server of Debian's Python (the
// package installs it for /usr/bin/python3, whatever python3 comes first
// in PATH). It writes owner names, lists dot files, lists links as links
// and dates in UTC with zero-padded days. It writes no "." or "..". Its
// MLSD reply follows links and leaves a dangling one out.
std::vector<std::string> PyftpdlibCommand(const std::string &root, int port, const std::string &) {
    return {"/usr/bin/python3", "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(port), "-d", root};
}

// aioftp: the stand-alone server of Debian's python3-aioftp. It writes
// "none" for owner and group and a single space between fields, dates in
// UTC with space-padded days, follows links (skipping a dangling one) and
// lists dot files. It has no NLST: it replies 502. Its MLSD reply follows
// links too, and gives a dangling one as "Type=unknown" with no other fact.
std::vector<std::string> AioftpCommand(const std::string &root, int port, const std::string &) {
    return {"/usr/bin/python3",   "-m",       "aioftp", "--host", "127.0.0.1", "--port",
            std::to_string(port), "--family", "ipv4",   "-d",     root};
}

// Test names show the server, not its address.
void PrintTo(const Server *server, std::ostream *os) { *os << server->name; }

const Server kVsftpd = {"vsftpd", "/usr/sbin/vsftpd", VsftpdCommand, {"%d", false, true, false, false}};
const Server kPyftpdlib = {
    "pyftpdlib", "/usr/lib/python3/dist-packages/pyftpdlib", PyftpdlibCommand, {"%d", false, true, true, false}};
const Server kAioftp = {
    "aioftp", "/usr/lib/python3/dist-packages/aioftp", AioftpCommand, {"%e", true, false, true, true}};

constexpr uint64_t kNoSize32 = 4294967295u;

// The date text a server writes for mtime: within six months the time of
// day, else the year, both in UTC.
std::string ListingDate(time_t mtime, time_t now, const Quirks &quirks) {
    tm t{};
    gmtime_r(&mtime, &t);
    bool recent = mtime <= now && now - mtime < 180 * time_t{86400};
    std::string format = std::string("%b ") + quirks.day + (recent ? " %H:%M" : "  %Y");
    char text[32];
    strftime(text, sizeof text, format.c_str(), &t);
    return text;
}

// The time a LIST line's date gives for mtime, in ISO 8601: the servers
// run in UTC and write their local time, to the minute within six months
// and to the day before.
std::string ListingTime(time_t mtime, time_t now) {
    tm t{};
    gmtime_r(&mtime, &t);
    const bool recent = mtime <= now && now - mtime < 180 * time_t{86400};
    char text[32];
    strftime(text, sizeof text, recent ? "%Y-%m-%dT%H:%M" : "%Y-%m-%d", &t);
    return text;
}

// The time of an MLSD modify fact for mtime: to the second, in UTC.
std::string MlsdTime(time_t mtime) {
    tm t{};
    gmtime_r(&mtime, &t);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &t);
    return text;
}

std::string TimeOf(const zrftpsn::Entry &e) { return e.time ? zrftpsn::to_string(*e.time) : "none"; }

struct Expected {
    unsigned type;
    std::string name;
    uint64_t size;
    std::string date;
    time_t mtime;  // of the entry listed: a followed link's target's
};

// What the Unix parser makes of a server's line for the entry: the name as
// the rest of the line after the date (a link's name, arrow and target),
// the whole size, the date text as written. None for an entry the server
// does not list.
std::optional<Expected> ExpectedEntry(const FixtureEntry &e, const std::vector<FixtureEntry> &fixture, time_t now,
                                      const Quirks &quirks) {
    const FixtureEntry *shown = &e;
    if (e.kind == Kind::Link && quirks.followsLinks) {
        shown = nullptr;
        for (const FixtureEntry &t : fixture) {
            if (t.name == e.target) shown = &t;
        }
        if (!shown) return std::nullopt;
    }
    Expected x{SYS_TYPE_FILE, e.name, shown->size, ListingDate(shown->mtime, now, quirks), shown->mtime};
    if (shown->kind == Kind::Dir) x.type = SYS_TYPE_DIR;
    if (shown->kind == Kind::Link) {
        x.type = SYS_TYPE_LINK;
        x.name += " -> " + e.target;
    }
    return x;
}

std::string Shown(const std::string &name) {
    return "'" + (name.size() > 60 ? name.substr(0, 60) + "...(" + std::to_string(name.size()) + " bytes)" : name) +
           "'";
}

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Installed(const char *path) { return access(path, F_OK) == 0; }

// A fixture directory served by one server for the length of a test.
class RealServer : public ::testing::TestWithParam<const Server *> {
protected:
    void SetUp() override {
        const Server &server = *GetParam();
        ASSERT_TRUE(Installed(server.program))
            << server.name << " is not installed (./dev test installs it; ctest -LE servers leaves these tests out)";
        root_ = work_.Path() + "/root";
        ASSERT_EQ(mkdir(root_.c_str(), 0755), 0);
        now_ = time(nullptr);
        fixture_ = BuildFixture(root_, now_);
        std::string why;
        auto command = [&](int port) { return server.command(root_, port, work_.Path()); };
        port_ =
            ServeOnFreePort(&process_, command, ChildEnvironment({}, {"TZ=UTC"}), work_.Path() + "/server.log", &why);
        ASSERT_GT(port_, 0) << why;
    }

    std::string Url(const std::string &path = "/") const { return "ftp://127.0.0.1:" + std::to_string(port_) + path; }

    FtpListing Fetch(bool names, bool mlsd = false) const {
        FtpRequest request;
        request.target = ParseFtpUrl(Url());
        request.names = names;
        request.mlsd = mlsd;
        request.timeoutSeconds = 10;
        return FtpFetchListing(request);
    }

    TempDir work_;
    std::string root_;
    time_t now_ = 0;
    std::vector<FixtureEntry> fixture_;
    Process process_;
    int port_ = -1;
};

TEST_P(RealServer, IdentifiesUnixFromTheSystReply) {
    FtpListing listing = Fetch(false);
    EXPECT_EQ(listing.greeting.compare(0, 4, "220 "), 0) << listing.greeting;
    // These greetings name no system, so the SYST reply decides.
    EXPECT_EQ(ZRSYSFromGreeting(SYS_AUTO, listing.greeting.c_str()), SYS_OTHER) << listing.greeting;
    EXPECT_EQ(ZRSYSFromSyst(listing.syst.c_str()), SYS_UNIX) << "SYST reply: " << listing.syst;
    // libcurl's PWD after the login: the served root.
    EXPECT_EQ(listing.pwd, "/");
}

TEST_P(RealServer, EveryListEntryMatchesTheDirectory) {
    FtpListing listing = Fetch(false);
    std::map<std::string, Expected> expected;
    for (const FixtureEntry &e : fixture_) {
        if (std::optional<Expected> x = ExpectedEntry(e, fixture_, now_, GetParam()->quirks))
            expected.emplace(x->name, *x);
    }
    for (const Entry &got : ParseListing(SYS_UNIX, listing.body)) {
        auto it = expected.find(got.fullName);
        if (it == expected.end()) {
            ADD_FAILURE() << "entry not in the directory: " << got;
            continue;
        }
        const Expected &x = it->second;
        SCOPED_TRACE("entry " + Shown(x.name) + ", line '" + got.line + "'");
        EXPECT_EQ(got.type, x.type);
        EXPECT_EQ(got.size64, x.size);
        EXPECT_EQ(got.size, x.size < (uint64_t(1) << 32) ? x.size : kNoSize32);
        EXPECT_EQ(got.date, x.date);
        EXPECT_EQ(got.name, x.name.substr(0, 255));
        expected.erase(it);
    }
    for (const auto &missing : expected) ADD_FAILURE() << "not listed: " << Shown(missing.first);
}

// Each entry's time, read from its date text with now taken here: the
// servers' year-less dates of the last six months land in the right year.
TEST_P(RealServer, EveryListTimeMatchesTheDirectory) {
    FtpListing listing = Fetch(false);
    zrftpsn::ParseOptions options;
    options.now = std::chrono::system_clock::now();
    std::map<std::string, std::string> expected;
    for (const FixtureEntry &e : fixture_) {
        if (std::optional<Expected> x = ExpectedEntry(e, fixture_, now_, GetParam()->quirks)) {
            expected.emplace(e.name, ListingTime(x->mtime, now_));
        }
    }
    for (const zrftpsn::Entry &got : zrftpsn::parse(zrftpsn::SysId::Unix, listing.body, {}, options)) {
        auto it = expected.find(got.name);
        if (it == expected.end()) {
            ADD_FAILURE() << "entry not in the directory: " << Shown(got.name);
            continue;
        }
        EXPECT_EQ(TimeOf(got), it->second) << "entry " << Shown(got.name) << ", line '" << got.line << "'";
        expected.erase(it);
    }
    for (const auto &missing : expected) ADD_FAILURE() << "not listed: " << Shown(missing.first);
}

// What an MLSD reply gives for the entry, with the time written as ISO
// 8601; none for an entry the server leaves out.
struct ExpectedFacts {
    zrftpsn::EntryType type;
    std::optional<uint64_t> size;
    std::string time;
    time_t mtime;  // of the entry listed: a followed link's target's
};

std::optional<ExpectedFacts> ExpectedMlsd(const FixtureEntry &e, const std::vector<FixtureEntry> &fixture,
                                          const Quirks &quirks) {
    const FixtureEntry *shown = &e;
    if (e.kind == Kind::Link) {
        shown = nullptr;
        for (const FixtureEntry &t : fixture) {
            if (t.name == e.target) shown = &t;
        }
        if (!shown) {
            if (!quirks.mlsdDanglingUnknown) return std::nullopt;
            // The line gives no size fact, so the entry has no size.
            return ExpectedFacts{zrftpsn::EntryType::Unknown, std::nullopt, "none", 0};
        }
    }
    const zrftpsn::EntryType type = shown->kind == Kind::Dir ? zrftpsn::EntryType::Dir : zrftpsn::EntryType::File;
    return ExpectedFacts{type, shown->size, MlsdTime(shown->mtime), shown->mtime};
}

// MLSD through the library's own form: names whole, types, whole sizes and
// UTC times to the second, entry by entry.
TEST_P(RealServer, EveryMlsdEntryMatchesTheDirectory) {
    const Quirks &quirks = GetParam()->quirks;
    if (!quirks.mlsd) {
        try {
            Fetch(false, true);
            ADD_FAILURE() << "MLSD was answered";
        } catch (const FtpError &e) {
            EXPECT_NE(std::string(e.what()).find("MLSD"), std::string::npos) << e.what();
        }
        return;
    }
    FtpListing listing = Fetch(false, true);
    std::map<std::string, ExpectedFacts> expected;
    for (const FixtureEntry &e : fixture_) {
        if (std::optional<ExpectedFacts> x = ExpectedMlsd(e, fixture_, quirks)) expected.emplace(e.name, *x);
    }
    for (const zrftpsn::Entry &got : zrftpsn::parse(zrftpsn::SysId::Mlsd, listing.body)) {
        auto it = expected.find(got.name);
        if (it == expected.end()) {
            ADD_FAILURE() << "entry not in the directory: " << Shown(got.name) << ", line '" << got.line << "'";
            continue;
        }
        const ExpectedFacts &x = it->second;
        SCOPED_TRACE("entry " + Shown(got.name) + ", line '" + got.line + "'");
        EXPECT_EQ(got.type, x.type);
        EXPECT_EQ(got.size, x.size);
        EXPECT_EQ(TimeOf(got), x.time);
        EXPECT_EQ(got.target, "");
        expected.erase(it);
    }
    for (const auto &missing : expected) ADD_FAILURE() << "not listed: " << Shown(missing.first);
}

TEST_P(RealServer, NameListHoldsEveryName) {
    if (!GetParam()->quirks.namesList) {
        try {
            Fetch(true);
            ADD_FAILURE() << "NLST was answered";
        } catch (const FtpError &e) {
            EXPECT_NE(std::string(e.what()).find("502"), std::string::npos) << e.what();
        }
        return;
    }
    FtpListing listing = Fetch(true);
    std::multiset<std::string> names;
    for (const Entry &got : ParseListing(SYS_UNIX, listing.body, true)) {
        EXPECT_EQ(got.type, unsigned(SYS_TYPE_UNKNOWN)) << got;
        EXPECT_EQ(got.size64, 0u) << got;
        names.insert(got.fullName);
    }
    std::multiset<std::string> expected;
    for (const FixtureEntry &e : fixture_) expected.insert(e.name);
    EXPECT_EQ(names, expected);
}

// The tool end to end: it identifies the host itself and prints a row per
// entry, the 5 GiB file with its whole size (the tool once printed the C
// record's 32-bit field, 4294967295).
TEST_P(RealServer, ToolFetchesIdentifiesAndPrints) {
    size_t listed = 0;
    for (const FixtureEntry &e : fixture_) listed += ExpectedEntry(e, fixture_, now_, GetParam()->quirks).has_value();
    std::vector<std::string> env = ChildEnvironment({"ZRFTPSN_PASSWORD"}, {});
    RunResult list = RunProgram({ZRFTPSN_TOOL, "fetch", Url()}, env, work_.Path(), 60);
    ASSERT_EQ(list.status, 0) << list.err;
    std::vector<std::string> lines = Lines(list.out);
    ASSERT_EQ(lines.size(), 2 + listed) << list.out;
    EXPECT_EQ(lines[0], "system 2400  Unix");
    int big = 0;
    for (const std::string &line : lines) {
        if (line.size() > 12 && line.compare(line.size() - 12, 12, " sparse-5GiB") == 0) {
            ++big;
            EXPECT_NE(line.find(" 5368709120 "), std::string::npos) << line;
        }
    }
    EXPECT_EQ(big, 1) << list.out;
    // A link whose target is narrower than its column's title once made the
    // table throw; its row shows the link's own name and the target apart.
    bool shortLink = false;
    for (const std::string &line : lines) {
        shortLink = shortLink || (line.rfind("link ", 0) == 0 && line.find("  link-short  ") != std::string::npos &&
                                  line.size() > 7 && line.compare(line.size() - 7, 7, "  a.txt") == 0);
    }
    EXPECT_EQ(shortLink, !GetParam()->quirks.followsLinks) << list.out;

    // JSON Lines: the entries alone, one object each.
    RunResult json = RunProgram({ZRFTPSN_TOOL, "fetch", "--json", Url()}, env, work_.Path(), 60);
    ASSERT_EQ(json.status, 0) << json.err;
    std::vector<std::string> objects = Lines(json.out);
    EXPECT_EQ(objects.size(), listed) << json.out;
    for (const std::string &object : objects) EXPECT_EQ(object.rfind("{\"type\":", 0), 0u) << object;
    EXPECT_NE(json.out.find("\"size\":5368709120,\"date\":"), std::string::npos) << json.out;

    RunResult names = RunProgram({ZRFTPSN_TOOL, "fetch", "--names", Url()}, env, work_.Path(), 60);
    if (GetParam()->quirks.namesList) {
        ASSERT_EQ(names.status, 0) << names.err;
        EXPECT_EQ(Lines(names.out).size(), 2 + fixture_.size()) << names.out;
    } else {
        // A refused command: one line naming the reply, exit status 1.
        EXPECT_EQ(names.status, 1);
        EXPECT_EQ(names.out, "");
        EXPECT_EQ(names.err.find('\n'), names.err.size() - 1) << names.err;
        EXPECT_NE(names.err.find("502"), std::string::npos) << names.err;
    }
}

// The JSON object the tool prints for an MLSD entry, up to its raw line.
std::string MlsdJson(const std::string &name, const ExpectedFacts &x) {
    const char *type = x.type == zrftpsn::EntryType::Dir    ? "dir"
                       : x.type == zrftpsn::EntryType::File ? "file"
                                                            : "unknown";
    std::string date;
    if (x.time != "none") {
        tm t{};
        gmtime_r(&x.mtime, &t);
        char text[16];
        strftime(text, sizeof text, "%Y%m%d%H%M%S", &t);
        date = text;
    }
    const std::string time = x.time == "none" ? "null" : "\"" + x.time + "\"";
    const std::string size = x.size ? std::to_string(*x.size) : "null";
    return "{\"type\":\"" + std::string(type) + "\",\"size\":" + size + ",\"date\":\"" + date + "\",\"time\":" + time +
           ",\"name\":\"" + name + "\",\"target\":\"\",\"line\":";
}

// fetch --mlsd end to end: one JSON object per entry with its UTC time,
// or, from a server without MLSD, one line saying so and exit status 1.
TEST_P(RealServer, ToolFetchesMlsdOrSaysItIsRefused) {
    const Quirks &quirks = GetParam()->quirks;
    std::vector<std::string> env = ChildEnvironment({"ZRFTPSN_PASSWORD"}, {});
    RunResult r = RunProgram({ZRFTPSN_TOOL, "fetch", "--mlsd", "--json", Url()}, env, work_.Path(), 60);
    if (!quirks.mlsd) {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find("does not answer MLSD"), std::string::npos) << r.err;
        return;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    std::vector<std::string> expected;
    for (const FixtureEntry &e : fixture_) {
        if (std::optional<ExpectedFacts> x = ExpectedMlsd(e, fixture_, quirks))
            expected.push_back(MlsdJson(e.name, *x));
    }
    EXPECT_EQ(lines.size(), expected.size()) << r.out;
    for (const std::string &want : expected) {
        bool found = false;
        for (const std::string &line : lines) found = found || line.compare(0, want.size(), want) == 0;
        EXPECT_TRUE(found) << "no line begins " << want << "\n" << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServer, ::testing::Values(&kVsftpd, &kPyftpdlib, &kAioftp),
                         [](const ::testing::TestParamInfo<const Server *> &info) { return info.param->name; });

// The directory of a 257 reply, quotes doubled inside it as RFC 959 has it.
TEST(FtpQuotedPath, ReadsTheQuotedDirectoryOfA257Reply) {
    const struct {
        const char *reply, *path;
    } cases[] = {
        {"257 \"/\" is the current directory", "/"},
        {"257 \"'USER.'\" is working directory name prefix", "'USER.'"},
        {"257 \"/a \"\"b\"\" c\" created", "/a \"b\" c"},
        {"257 \"DISK$USER:[DIR]\"", "DISK$USER:[DIR]"},
        {"257 \"\"\"\"", "\""},
        {"257 no quotes here", ""},
        {"257 \"/never closed", ""},
        {"", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(FtpQuotedPath(c.reply), c.path) << c.reply;
}

// The tool's failures against a server with a password-protected user, a
// port that refuses, and a listener that never greets.
class FetchFailure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Installed(kPyftpdlib.program)) << "pyftpdlib is not installed (./dev test installs it)";
        std::random_device random;
        password_ = "pw-" + std::to_string(random()) + "-" + std::to_string(random());
        root_ = work_.Path() + "/root";
        ASSERT_EQ(mkdir(root_.c_str(), 0755), 0);
        auto command = [&](int port) {
            return std::vector<std::string>{
                "/usr/bin/python3", "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(port), "-d", root_, "-u",
                "zrtest",           "-P", password_};
        };
        std::string why;
        port_ = ServeOnFreePort(&process_, command, ChildEnvironment({}, {}), work_.Path() + "/server.log", &why);
        ASSERT_GT(port_, 0) << why;
    }

    RunResult Fetch(const std::vector<std::string> &args, const char *password) const {
        std::vector<std::string> argv = {ZRFTPSN_TOOL, "fetch"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> set;
        if (password) set.push_back(std::string("ZRFTPSN_PASSWORD=") + password);
        return RunProgram(argv, ChildEnvironment({"ZRFTPSN_PASSWORD"}, set), work_.Path(), 60);
    }

    std::string UserUrl(const std::string &path = "/") const {
        return "ftp://zrtest@127.0.0.1:" + std::to_string(port_) + path;
    }

    TempDir work_;
    std::string root_, password_;
    Process process_;
    int port_ = -1;
};

TEST_F(FetchFailure, VerboseDialogueNeverShowsThePassword) {
    RunResult r = Fetch({"--verbose", UserUrl()}, password_.c_str());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).at(0), "system 2400  Unix");
    EXPECT_NE(r.err.find("> USER zrtest\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("> PASS ****\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("< 215 "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(password_), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find(password_), std::string::npos) << r.out;
}

// A socket that listens but never accepts: connecting succeeds, and the
// greeting never comes.
class SilentListener {
public:
    SilentListener() {
        for (int attempt = 0; attempt < 3 && fd_ < 0; ++attempt) {
            port_ = FreePort();
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(port_));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && listen(fd, 4) == 0) {
                fd_ = fd;
            } else if (fd >= 0) {
                close(fd);
            }
        }
    }
    ~SilentListener() {
        if (fd_ >= 0) close(fd_);
    }
    int Port() const { return fd_ >= 0 ? port_ : -1; }

private:
    int fd_ = -1;
    int port_ = -1;
};

TEST_F(FetchFailure, EachFailureIsOneLineAndExitStatusOne) {
    SilentListener silent;
    ASSERT_GT(silent.Port(), 0);
    const std::string wrong = "not-" + password_;
    struct Case {
        const char *label;
        std::vector<std::string> args;
        const char *password;
        int status;
        const char *says;
    };
    const Case cases[] = {
        {"wrong password", {UserUrl()}, wrong.c_str(), 1, "530"},
        {"missing directory", {UserUrl("/no-such-dir/")}, password_.c_str(), 1, "550"},
        {"refused connection",
         {"ftp://127.0.0.1:" + std::to_string(FreePort()) + "/"},
         nullptr,
         1,
         "no reply from the server"},
        {"silent server",
         {"--timeout", "1", "ftp://127.0.0.1:" + std::to_string(silent.Port()) + "/"},
         nullptr,
         1,
         "no reply from the server"},
        {"password in the URL",
         {"ftp://zrtest:" + password_ + "@127.0.0.1:" + std::to_string(port_) + "/"},
         nullptr,
         2,
         "ZRFTPSN_PASSWORD"},
        {"user without ZRFTPSN_PASSWORD", {UserUrl()}, nullptr, 2, "ZRFTPSN_PASSWORD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        RunResult r = Fetch(c.args, c.password);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(password_), std::string::npos) << r.err;
        EXPECT_LT(r.seconds, 10) << r.err;
    }
}

}  // namespace
