// Eight threads, each opening, filling, walking, searching, pruning and
// closing listings of its own through the C interface, eight more doing
// the same through the C++ interface, and a few asking identification, the
// catalogue and the path rules, all at once: built with ThreadSanitizer,
// which fails the run on any data race in the library. Each thread also
// checks that it only ever sees its own entries and the answers one thread
// alone gets.
//   store_threads [rounds per thread]
#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "threads.h"
#include "zrftpsn.h"

namespace {
std::atomic<long> gWrong{0};
}  // namespace

void Expect(bool ok, int thread, long round, const char *what) {
    if (ok) return;
    if (gWrong.fetch_add(1) < 10) fprintf(stderr, "thread %d, round %ld: %s\n", thread, round, what);
}

void RunStoreThread(int thread, long rounds) {
    const std::string own = "t" + std::to_string(thread) + "-";
    std::string first, more;
    for (int i = 0; i < 6; ++i) first += own + std::to_string(i) + "\r\n";
    for (int i = 6; i < 10; ++i) more += own + std::to_string(i) + "\n";
    SysFileInfo info;
    char name[256];
    for (long round = 0; round < rounds; ++round) {
        // Two listings at a time, so handles are taken and given back in
        // varying order across the threads.
        int a = ZRSYSNameListOpen(SYS_OTHER, "/", first.data(), static_cast<unsigned>(first.size()));
        int b = ZRSYSNameListOpen(SYS_UNIX, "/", first.data(), static_cast<unsigned>(first.size()));
        Expect(a > 0 && b > 0 && a != b, thread, round, "open");
        Expect(ZRSYSListAdd(SYS_OTHER, a, "/", more.data(), static_cast<unsigned>(more.size())) == 1, thread, round,
               "add");
        int walked = 0;
        for (int ok = ZRSYSFindFirst(a, &info, name); ok; ok = ZRSYSFindNext(a, &info, name)) {
            // Added lines are entries of the fallback host, named by nothing.
            Expect(own.compare(0, own.size(), info.line, own.size()) == 0, thread, round, "a foreign entry");
            ++walked;
        }
        Expect(walked == 10, thread, round, "walk");
        std::string wanted = own + std::to_string(round % 6);
        snprintf(name, sizeof name, "%s", wanted.c_str());
        Expect(ZRSYSFileFind(a, &info, name) == 1 && wanted == info.line, thread, round, "find");
        Expect(ZRSYSFileDelete(a, wanted.c_str()) == 1, thread, round, "delete");
        Expect(ZRSYSFileFind(a, &info, name) == 0, thread, round, "find after delete");
        Expect(ZRSYSFindLast(b, &info, name) == 1 && own + "5" == name, thread, round, "last");
        ZRSYSListClose(round % 2 ? a : b);
        ZRSYSNameListClose(round % 2 ? b : a);
    }
}

int main(int argc, char **argv) {
    const int perInterface = 8, rules = 4, shared = 4;
    long rounds = argc > 1 ? atol(argv[1]) : 20000;
    // A C++ round parses four listings and a rules round asks fourteen
    // questions, where a C round opens two listings: fewer of them keep
    // every kind of thread running for about the same time.
    long listingRounds = rounds / 4, rulesRounds = rounds / 8;
    LearnRules();
    // Read by every shared thread in one order; each round reads them all.
    const size_t sharedListings = 200;
    const long sharedRounds = rounds / 200 + 1;
    MakeSharedListings(sharedListings);
    std::vector<std::thread> running;
    running.reserve(static_cast<size_t>(shared) + 2 * static_cast<size_t>(perInterface) + static_cast<size_t>(rules));
    for (int t = 0; t < shared; ++t) running.emplace_back(RunSharedThread, 2 * perInterface + rules + t, sharedRounds);
    for (int t = 0; t < perInterface; ++t) {
        running.emplace_back(RunStoreThread, t, rounds);
        running.emplace_back(RunListingThread, perInterface + t, listingRounds);
    }
    for (int t = 0; t < rules; ++t) running.emplace_back(RunRulesThread, 2 * perInterface + t, rulesRounds);
    for (std::thread &t : running) t.join();
    long wrong = gWrong.load();
    printf("%d threads (C, C++, rules, shared) x %ld, %ld, %ld, %ld rounds: %ld wrong\n",
           static_cast<int>(running.size()), rounds, listingRounds, rulesRounds, sharedRounds, wrong);
    return wrong == 0 ? 0 : 1;
}
