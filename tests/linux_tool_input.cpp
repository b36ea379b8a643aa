// The tool's input read from a mapped file: the text is the file's bytes,
// and a file cut short while it is read fails the run with a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

#include "input.h"

namespace {

std::string TempFile(const std::string &bytes) {
    char name[] = "zrftpsn-input-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return name;
}

TEST(ToolInput, MappedFileIsItsBytes) {
    const std::string bytes = std::string(70000, 'x') + "\r\nlast line";
    const std::string file = TempFile(bytes);
    {
        const InputText in(file);
        EXPECT_EQ(in.text(), bytes);
    }
    std::remove(file.c_str());
}

TEST(ToolInput, FileCutShortWhileReadFailsWithAMessage) {
    const std::string file = TempFile(std::string(3 * std::size_t{65536}, 'x'));
    EXPECT_EXIT(
        {
            const InputText in(file);
            if (truncate(file.c_str(), 0) != 0) _exit(2);
            volatile char past = in.text()[2 * std::size_t{65536}];
            (void)past;
            _exit(0);
        },
        ::testing::ExitedWithCode(1), "cut short while it was read");
    std::remove(file.c_str());
}

}  // namespace
