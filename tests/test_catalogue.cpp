// The catalogue: packed display names, name-to-id lookup, string reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zrftpsn.h"

namespace {

// The names packed into the buffer, split at their zeros.
std::vector<std::string> Unpack(const std::vector<char> &buf, int filled) {
    std::vector<std::string> names;
    // Here filled counts each name's bytes plus its zero, so "Unix" and "VM" give 5 + 3 = 8. A
    // count of 0 gives an empty list.
    for (int i = 0; i < filled;) {
        // Reads up to the next zero, so the buffer must hold one at or after i.
        std::string n(&buf[static_cast<size_t>(i)]);
        names.push_back(n);
        i += static_cast<int>(n.size()) + 1;
    }
    return names;
}

struct NamesCase {
    const char *label;
    unsigned size;
    int result;
    std::vector<std::string> names;
};

TEST(Catalogue, SystemNamesPackWhatFitsInIdOrder) {
    // clang-format off
    const std::vector<std::string> all = {"Unix", "Windows", "VM", "Bull", "Macintosh", "TOPS-20",
                                          "VMS", "OS/2", "MVS (IBM)", "MVS (Interlink)", "Other",
                                          "Auto", "Windows NT", "Tandem", "AS/400", "OS9", "NetWare"};
    // clang-format on
    std::vector<std::string> allButNetWare(all.begin(), all.end() - 1);
    // A name fits only if its text, its zero and one more closing zero do. With 20 bytes, Unix,
    // Windows and VM take 5 + 8 + 3 = 16; Bull would need 16 + 5 + 1 = 22, and even VMS needs 21.
    const NamesCase cases[] = {
        {"room_for_all", 123, 122, all},
        {"one_byte_short_omits_the_last", 122, 114, allButNetWare},
        {"small_buffer_skips_names_that_do_not_fit", 20, 16, {"Unix", "Windows", "VM"}},
        {"five_bytes_hold_vm_alone", 5, 3, {"VM"}},
        {"one_byte_holds_nothing", 1, 0, {}},
        {"no_bytes", 0, 0, {}},
    };
    for (const NamesCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Eight spare bytes past the stated size show any overrun, and keep buf[0] readable when
        // the size is 0.
        std::vector<char> buf(c.size + 8, '#');
        int r = ZRSYSGetSystemNames(buf.data(), c.size);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(Unpack(buf, r), c.names);
        if (r > 0) {
            // The closing zero sits at index r because the result leaves it out: 122 bytes of
            // names need a buffer of 123.
            EXPECT_EQ(buf[static_cast<size_t>(r)], '\0');
        } else {
            EXPECT_EQ(buf[0], '#');  // nothing written at all
        }
        for (size_t i = c.size; i < buf.size(); ++i) EXPECT_EQ(buf[i], '#') << i;
    }
    EXPECT_EQ(ZRSYSGetSystemNames(nullptr, 500), 0);
}

TEST(Catalogue, SystemIdComesFromTheNameIgnoringCase) {
    const struct {
        const char *name;
        int id;
        // clang-format off
    } cases[] = {
        {"unix", SYS_UNIX},           {"Windows NT", SYS_WINDOWS_NT},
        {"mvs (interlink)", SYS_MVS_INTERLINK}, {"NETWARE", SYS_NETWARE},
        {"Auto", SYS_AUTO},           {"", SYS_AUTO},
        {"Linux", SYS_AUTO},          {"Unix ", SYS_AUTO},
    };
    // clang-format on
    for (const auto &c : cases) EXPECT_EQ(ZRSYSGetSystemID(c.name), c.id) << c.name;
    // Null, empty and unknown names give the same id as "Auto", so the result alone cannot tell
    // them apart.
    EXPECT_EQ(ZRSYSGetSystemID(nullptr), SYS_AUTO);
}

TEST(Catalogue, SystemTextIsCutToTheBuffer) {
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    // Four bytes hold three characters and the zero; the result counts only the characters.
    EXPECT_EQ(ZRSYSGetSystemText(2409, buf, 4), 3);
    EXPECT_STREQ(buf, "MVS");
    EXPECT_EQ(buf[4], '#');
    EXPECT_EQ(ZRSYSGetSystemText(2409, buf, sizeof buf), 15);
    EXPECT_STREQ(buf, "MVS (Interlink)");
    EXPECT_EQ(ZRSYSGetSystemText(100, buf, sizeof buf), 4);  // any string id
    // The named systems run from 2400 to 2416, so 2399 and 2417 are the nearest ids outside them.
    EXPECT_EQ(ZRSYSGetSystemText(2399, buf, sizeof buf), 0);
    EXPECT_EQ(ZRSYSGetSystemText(2417, buf, sizeof buf), 0);
    EXPECT_EQ(ZRSYSGetSystemText(SYS_WINDOWS_PCTCP, buf, sizeof buf), 0);  // variants have none
    EXPECT_EQ(ZRSYSGetSystemText(2400, nullptr, 10), 0);
    EXPECT_EQ(ZRSYSGetSystemText(2400, buf, 0), 0);
}

TEST(Catalogue, VersionIsTheProjectVersion) {
    const std::string version = ZRFTPSN_EXPECTED_VERSION;
    // Room for seven characters and the zero; a longer project version would fail the uncut checks
    // below.
    char buf[8];
    EXPECT_EQ(ZRSYSGetVersion(buf, sizeof buf), static_cast<int>(version.size()));
    EXPECT_EQ(buf, version);
    EXPECT_EQ(ZRSYSGetVersion(buf, 3), 2);  // cut to the room, terminated
    EXPECT_EQ(buf, version.substr(0, 2));
    EXPECT_EQ(ZRSYSGetVersion(nullptr, 8), 0);
}

}  // namespace
