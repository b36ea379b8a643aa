// Parsing speed per host: each bundled sample listing, repeated to a
// listing of about 10,000 lines, opened and closed; and lookups by name in
// a large name list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zrftpsn.h"
#include "zrftpsn.hpp"

namespace {

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ParseListing(benchmark::State &state, SysId id, bool names, const std::string &dir, const std::string &text) {
    for (auto _ : state) {
        int list = names ? ZRSYSNameListOpen(id, dir.c_str(), text.data(), static_cast<unsigned>(text.size()))
                         : ZRSYSListOpen(id, dir.c_str(), text.data(), static_cast<unsigned>(text.size()));
        benchmark::DoNotOptimize(list);
        ZRSYSListClose(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void LookupByName(benchmark::State &state) {
    std::string text;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) text += "file-" + std::to_string(i) + ".txt\r\n";
    int list = ZRSYSNameListOpen(SYS_OTHER, "/", text.data(), static_cast<unsigned>(text.size()));
    SysFileInfo info;
    char name[256];
    int i = 0;
    for (auto _ : state) {
        std::string want = "file-" + std::to_string((i++ * 7919) % n) + ".txt";
        want.copy(name, want.size());
        name[want.size()] = '\0';
        benchmark::DoNotOptimize(ZRSYSFileFind(list, &info, name));
    }
    ZRSYSListClose(list);
}
BENCHMARK(LookupByName)->Arg(100)->Arg(10000);

// One benchmark per line of samples/index.txt: SYSTEM FILE [OPTIONS...].
void RegisterSamples() {
    std::ifstream index(std::string(ZRFTPSN_SAMPLES) + "/index.txt");
    std::string line;
    while (std::getline(index, line)) {
        std::istringstream words(line);
        std::string system, file, opt;
        if (!(words >> system >> file) || system[0] == '#') continue;
        bool names = false;
        std::string dir;
        while (words >> opt) {
            if (opt == "--names") names = true;
            if (opt == "--dir") words >> dir;
        }
        std::string one = ReadFile(std::string(ZRFTPSN_SAMPLES) + "/" + file);
        if (one.empty()) continue;
        if (one.back() != '\n') one += "\r\n";
        size_t lines = 1;
        for (char c : one) lines += c == '\n';
        std::string text;
        for (size_t i = 0; i < 10000 / lines + 1; ++i) text += one;
        // samples/index.txt names each system as the tool does.
        SysId id = static_cast<SysId>(zrftpsn::system_from_name(system).value_or(zrftpsn::SysId::Auto));
        benchmark::RegisterBenchmark(("Parse/" + file).c_str(), ParseListing, id, names, dir, text);
    }
}

}  // namespace

int main(int argc, char **argv) {
    RegisterSamples();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
