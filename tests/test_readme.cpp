// The README's C++ tour, compiled from README.md as written (its main
// renamed, see CMakeLists.txt), prints what the README says it prints.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "tour_output.h"

int ReadmeTourMain();

namespace {

TEST(Readme, CppTourPrintsWhatTheReadmeShows) {
    std::ostringstream printed;
    std::streambuf *console = std::cout.rdbuf(printed.rdbuf());
    int status = ReadmeTourMain();
    std::cout.rdbuf(console);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed.str(), kReadmeTourOutput);
}

}  // namespace
