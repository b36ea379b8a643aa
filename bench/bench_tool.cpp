// The command-line tool over a large listing as its user meets it: the
// whole process of `zrftpsn list FILE` (the table) and `list --json FILE`,
// from its start to its exit, its output going to /dev/null, as a ratio to
// the C interface's open+close of the same bytes in this process. Both are
// wall time: the tool's reading, writing and start-up are part of its cost,
// and a child's processor time is not this thread's. Beside them, the part
// the tool cannot go below: the C++ parse and walk of views it makes, in
// this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "baselines.h"
#include "listings.h"
#include "zrftpsn.hpp"

extern char **environ;

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A listing's text in a file of its own, removed when done with.
class ListingFile {
public:
    explicit ListingFile(const std::string &text) {
        std::error_code failed;
        const std::filesystem::path dir = std::filesystem::temp_directory_path(failed);
        if (failed) return;
        path_ = (dir / "zrftpsn-bench-XXXXXX").string();
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            path_.clear();
            return;
        }
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(fd, text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        if (close(fd) != 0 || written != text.size()) {
            unlink(path_.c_str());
            path_.clear();
        }
    }
    ~ListingFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    ListingFile(const ListingFile &) = delete;
    ListingFile &operator=(const ListingFile &) = delete;
    const std::string &path() const { return path_; }  // empty when the file could not be written

private:
    std::string path_;
};

// Runs the tool with args, its standard output to /dev/null; true when it
// ran and exited with status 0.
bool RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), ZRFTPSN_TOOL_PROGRAM);
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the tool asks of the library: the listing parsed through the C++
// interface and every entry's view read once.
size_t ParseAndViewAll(const std::string &text) {
    const zrftpsn::Listing listing = zrftpsn::parse(zrftpsn::SysId::Unix, text);
    size_t bytes = 0;
    for (const zrftpsn::EntryView e : listing.views()) bytes += e.name.size() + e.line.size() + e.date.size();
    return bytes;
}

// range(0) lines of the Unix form; json: the tool's --json output, else its
// table. Each run of the tool is followed by one C open+close of the same
// bytes and one C++ parse and view walk, so all see the machine alike; the
// ratios compare the fastest of each.
void Tool(benchmark::State &state, bool json) {
    const std::string &text = CachedListing(Form::Unix, static_cast<size_t>(state.range(0)));
    const ListingFile file(text);
    if (file.path().empty()) {
        state.SkipWithError("cannot write the listing to a file");
        return;
    }
    std::vector<std::string> args = {"list", "--system", "unix"};
    if (json) args.emplace_back("--json");
    args.push_back(file.path());
    Fastest best, bestOpen, bestParse;
    for (auto _ : state) {
        const double start = WallSeconds();
        if (!RunTool(args)) {
            state.SkipWithError("the tool failed");
            return;
        }
        best.Keep(WallSeconds() - start);
        state.PauseTiming();
        const double openStart = WallSeconds();
        const int list = OpenListing(Form::Unix, text);
        benchmark::DoNotOptimize(list);
        ZRSYSListClose(list);
        bestOpen.Keep(WallSeconds() - openStart);
        const double parseStart = WallSeconds();
        benchmark::DoNotOptimize(ParseAndViewAll(text));
        bestParse.Keep(WallSeconds() - parseStart);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["MB/s"] = static_cast<double>(text.size()) / best.seconds / 1e6;
    state.counters["c_open_MB/s"] = static_cast<double>(text.size()) / bestOpen.seconds / 1e6;
    // The tool's time in C open+close times: the smaller the better.
    state.counters["over_c_open"] = best.seconds / bestOpen.seconds;
    // The same for the C++ parse and view walk alone: the tool's floor.
    state.counters["parse_over_c_open"] = bestParse.seconds / bestOpen.seconds;
    // The tool's time over that floor: what its own process, reading and
    // writing add, apart from the C open's spread between runs.
    state.counters["over_parse"] = best.seconds / bestParse.seconds;
}

const bool kRegistered = [] {
    for (const bool json : {false, true}) {
        benchmark::RegisterBenchmark(json ? "Tool/json/unix" : "Tool/table/unix", Tool, json)
            ->Arg(1000000)
            ->Iterations(5)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
