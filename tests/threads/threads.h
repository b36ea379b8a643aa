// The parts of the thread program: each worker runs its rounds and reports
// what it saw wrong through Expect, which any thread may call.
#ifndef ZRFTPSN_TESTS_THREADS_H
#define ZRFTPSN_TESTS_THREADS_H

#include <cstddef>

// Counts a failed check of that thread's round; the first few are printed.
void Expect(bool ok, int thread, long round, const char *what);

// Opens, fills, walks, searches, prunes and closes listings through the C
// interface.
void RunStoreThread(int thread, long rounds);
// The same through the C++ interface, with Listings of several forms that
// are moved, kept across rounds and destroyed.
void RunListingThread(int thread, long rounds);
// Parses the listings that the shared threads read, before any of them runs.
void MakeSharedListings(size_t count);
// Finds in and walks those listings, all threads the same ones at once.
void RunSharedThread(int thread, long rounds);
// Takes the expected answers of identification, the catalogue and the path
// rules, on one thread before any other runs.
void LearnRules();
// Asks those again and again, comparing with what LearnRules took.
void RunRulesThread(int thread, long rounds);

#endif  // ZRFTPSN_TESTS_THREADS_H
