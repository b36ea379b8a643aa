// The platform services: the Windows build uses the system's own, the
// others our layer; both must give these answers for the Windows-1252
// code page.
#include <gtest/gtest.h>

#include "frame/platform.h"

using namespace zrsys;  // the library's internals

namespace {

TEST(Platform, EqualityIgnoresCaseOfWindows1252Letters) {
    const struct {
        const char *a, *b;
        bool equal;
    } cases[] = {
        {"Unix", "UNIX", true},  {"mvs (ibm)", "MVS (IBM)", true}, {"\xE9t\xE9", "\xC9T\xC9", true},  // e acute
        {"\x9A", "\x8A", true},                                                                       // s caron
        {"\xFF", "\x9F", true},                                                                       // y diaeresis
        {"\xD7", "\xF7", false},  // multiplication and division signs
        {"a", "b", false},       {"Unix", "Uni", false},           {"", "", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SysPlatformEqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(Platform, LettersOfWindows1252) {
    const unsigned char letters[] = {'A', 'z', 0xC0, 0xE9, 0xFF, 0x8A, 0x9F};
    const unsigned char others[] = {'1', ' ', ':', 0xD7, 0xF7, 0x80, 0xA9};
    for (unsigned char c : letters) EXPECT_TRUE(SysPlatformIsLetter(c)) << int(c);
    for (unsigned char c : others) EXPECT_FALSE(SysPlatformIsLetter(c)) << int(c);
}

}  // namespace
