// Identification from the greeting, the SYST reply, the directory-style
// reply and the form of a path.
#include <gtest/gtest.h>

#include "zrftpsn.h"

namespace {

struct GreetingCase {
    const char *label;
    SysId held;
    const char *greeting;
    int expected;
};

TEST(Identify, GreetingRefinesOnlyTheIdsThatHaveProbes) {
    const GreetingCase cases[] = {
        {"known_id_kept_whatever_said", SYS_UNIX, "220 NetWare FTP", SYS_UNIX},
        {"auto_sunos", SYS_AUTO, "220 host FTP server (SunOS 5.8) ready.", SYS_UNIX_SUNOS},
        {"auto_no_marker_is_other", SYS_AUTO, "220 ProFTPD Server ready.", SYS_OTHER},
        {"auto_empty_is_other", SYS_AUTO, "", SYS_OTHER},
        {"auto_netware_before_sunos", SYS_AUTO, "220 NetWare on SunOS", SYS_NETWARE},
        {"auto_nt_before_os2", SYS_AUTO, "220 Windows NT OS/2", SYS_WINDOWS_NT},
        {"auto_tarvollen_first_in_row", SYS_AUTO, "Windows NT Tarvollen32", SYS_NT_TARVOLLEN32},
        {"auto_pctcp", SYS_AUTO, "220 PC/TCP FTP", SYS_WINDOWS_PCTCP},
        {"auto_kobu", SYS_AUTO, "220 (KOBU ftp)", SYS_WINDOWS},
        {"auto_kobu_needs_its_space", SYS_AUTO, "220 (KOBU)", SYS_OTHER},
        {"auto_os2", SYS_AUTO, "220 OS/2 FTP", SYS_OS2},
        {"auto_tandem", SYS_AUTO, "220 TANDEM", SYS_TANDEM},
        {"auto_versaterm", SYS_AUTO, "220 VersaTerm FTP", SYS_MAC_VERSATERM},
        {"auto_xelqa", SYS_AUTO, "220 Xelqa's Mac server", SYS_MAC_XELQA},
        {"auto_multinet", SYS_AUTO, "220 MultiNet FTP", SYS_VMS_MULTINET},
        {"auto_ibm_mvs", SYS_AUTO, "220 IBM MVS V2R10", SYS_MVS_IBM},
        {"auto_case_counts", SYS_AUTO, "220 netware sunos", SYS_OTHER},
        {"windows_pctcp", SYS_WINDOWS, "220 PC/TCP", SYS_WINDOWS_PCTCP},
        {"windows_no_marker_kept", SYS_WINDOWS, "220 hello", SYS_WINDOWS},
        {"windows_ignores_sunos", SYS_WINDOWS, "220 SunOS", SYS_WINDOWS},
        {"mac_versaterm", SYS_MACINTOSH, "VersaTerm", SYS_MAC_VERSATERM},
        {"nt_tarvollen", SYS_WINDOWS_NT, "Tarvollen32", SYS_NT_TARVOLLEN32},
        {"netware_without_marker_kept", SYS_NETWARE, "220 hello", SYS_NETWARE},
        {"variant_id_kept", SYS_MAC_XELQA, "VersaTerm", SYS_MAC_XELQA},
        {"unknown_id_passes_through", 12345, "SunOS", 12345},
    };
    for (const GreetingCase &c : cases) {
        EXPECT_EQ(ZRSYSFromGreeting(c.held, c.greeting), c.expected) << c.label;
    }
    EXPECT_EQ(ZRSYSFromGreeting(SYS_AUTO, nullptr), SYS_OTHER);
    EXPECT_EQ(ZRSYSFromGreeting(SYS_WINDOWS, nullptr), SYS_WINDOWS);
}

TEST(Identify, SystReplyIsReadFromItsFifthCharacter) {
    const struct {
        const char *reply;
        int expected;
        // clang-format off
    } cases[] = {
        {"215 UNIX Type: L8", SYS_UNIX},
        {"215 unix", SYS_UNIX},
        {"215 NETWARE Type: L8", SYS_NETWARE},
        {"215 DOS/360", SYS_WINDOWS},
        {"215 VMS", SYS_VMS},
        {"215 MVS is the operating system", SYS_MVS_IBM},
        {"215 VM/CMS", SYS_VM},
        {"215 MACOS Peter's Server", SYS_MAC_XELQA},
        {"215 Windows_NT", SYS_OTHER},
        {"215 The OS/400 system", SYS_AS400},
        {"215 AS/400", SYS_AS400},
        {"215 os/400", SYS_OTHER},
        {"215-UNIX", SYS_UNIX},  // any separator after the code
        {"UNIX Type: L8", SYS_OTHER},  // no code: read from "X Ty"
        {"215", SYS_OTHER},
        {"", SYS_OTHER},
        {"OS/400", SYS_OTHER},  // the marker must lie after the code
    };
    // clang-format on
    for (const auto &c : cases) EXPECT_EQ(ZRSYSFromSyst(c.reply), c.expected) << c.reply;
    EXPECT_EQ(ZRSYSFromSyst(nullptr), SYS_OTHER);
}

TEST(Identify, DirectoryStyleReply) {
    EXPECT_EQ(ZRSYSFromNTDirstyle("200 MSDOS-like directory output is off"), SYS_UNIX);
    EXPECT_EQ(ZRSYSFromNTDirstyle("200 MSDOS-like directory output is on"), SYS_NT_DOSSTYLE);
    EXPECT_EQ(ZRSYSFromNTDirstyle("200 OFF"), SYS_NT_DOSSTYLE);
    EXPECT_EQ(ZRSYSFromNTDirstyle(""), SYS_NT_DOSSTYLE);
    EXPECT_EQ(ZRSYSFromNTDirstyle(nullptr), SYS_NT_DOSSTYLE);
}

TEST(Identify, DirectoryPathForm) {
    const struct {
        const char *path;
        int expected;
        // clang-format off
    } cases[] = {
        {"/usr", SYS_UNIX},
        {"C:\\", SYS_WINDOWS},
        {"\\dos", SYS_WINDOWS},
        {"c:", SYS_WINDOWS},
        {"\xC9:\\", SYS_WINDOWS},  // a Windows-1252 letter as drive
        {"1:\\", SYS_OTHER},
        {"DISK1:[USER]", SYS_VMS},
        {"C:[X]", SYS_WINDOWS},  // the DOS test comes first
        {"'USER.DATA'", SYS_OTHER},
        {"", SYS_OTHER},
        {":", SYS_OTHER},
    };
    // clang-format on
    for (const auto &c : cases) EXPECT_EQ(ZRSYSFromDirectory(c.path), c.expected) << c.path;
    EXPECT_EQ(ZRSYSFromDirectory(nullptr), SYS_OTHER);
}

}  // namespace
