// The C++ header stands alone: it brings none of the C interface's macros
// or names, its enumerators hold the C ids themselves, and its names live
// in the inline namespace of the major version. Included first, before
// anything that could bring zrftpsn.h along.
#include "zrftpsn.hpp"

#if defined(SYS_UNIX) || defined(SYS_TYPE_DIR) || defined(ZRSYSCALL) || defined(ZRFTPSN_H)
#error "zrftpsn.hpp brought the C interface's macros along"
#endif

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// With the whole namespace in sight, SysId is the C++ one alone: the C
// interface's typedef of the same name once made it ambiguous.
zrftpsn::SysId UnixByItsShortName() {
    using namespace zrftpsn;
    SysId id = SysId::Unix;
    return id;
}

}  // namespace

// The C interface comes after the checks above, to compare the ids.
#include "zrftpsn.h"

namespace {

namespace zr = zrftpsn;

static_assert(std::is_same_v<zr::Listing, zr::v4::Listing>, "the names are zrftpsn::v4's");

#define ZRFTPSN_SAME_ID(cpp, c) static_assert(static_cast<std::int32_t>(zr::SysId::cpp) == (c), #cpp " is " #c)
ZRFTPSN_SAME_ID(Unix, SYS_UNIX);
ZRFTPSN_SAME_ID(Windows, SYS_WINDOWS);
ZRFTPSN_SAME_ID(Vm, SYS_VM);
ZRFTPSN_SAME_ID(Bull, SYS_BULL);
ZRFTPSN_SAME_ID(Macintosh, SYS_MACINTOSH);
ZRFTPSN_SAME_ID(Tops20, SYS_TOPS20);
ZRFTPSN_SAME_ID(Vms, SYS_VMS);
ZRFTPSN_SAME_ID(Os2, SYS_OS2);
ZRFTPSN_SAME_ID(MvsIbm, SYS_MVS_IBM);
ZRFTPSN_SAME_ID(MvsInterlink, SYS_MVS_INTERLINK);
ZRFTPSN_SAME_ID(Other, SYS_OTHER);
ZRFTPSN_SAME_ID(Auto, SYS_AUTO);
ZRFTPSN_SAME_ID(WindowsNt, SYS_WINDOWS_NT);
ZRFTPSN_SAME_ID(Tandem, SYS_TANDEM);
ZRFTPSN_SAME_ID(As400, SYS_AS400);
ZRFTPSN_SAME_ID(Os9, SYS_OS9);
ZRFTPSN_SAME_ID(NetWare, SYS_NETWARE);
ZRFTPSN_SAME_ID(UnixSunos, SYS_UNIX_SUNOS);
ZRFTPSN_SAME_ID(WindowsPctcp, SYS_WINDOWS_PCTCP);
ZRFTPSN_SAME_ID(NtDosStyle, SYS_NT_DOSSTYLE);
ZRFTPSN_SAME_ID(NtTarvollen32, SYS_NT_TARVOLLEN32);
ZRFTPSN_SAME_ID(VmsMultinet, SYS_VMS_MULTINET);
ZRFTPSN_SAME_ID(Vms401, SYS_VMS_MULTINET + 1);
ZRFTPSN_SAME_ID(Vms402, SYS_VMS_MULTINET + 2);
ZRFTPSN_SAME_ID(MacVersaTerm, SYS_MAC_VERSATERM);
ZRFTPSN_SAME_ID(MacXelqa, SYS_MAC_XELQA);
ZRFTPSN_SAME_ID(Mlsd, SYS_MLSD);
ZRFTPSN_SAME_ID(Eplf, SYS_EPLF);
#undef ZRFTPSN_SAME_ID

#define ZRFTPSN_SAME_TYPE(cpp, c) static_assert(static_cast<unsigned>(zr::EntryType::cpp) == (c), #cpp " is " #c)
ZRFTPSN_SAME_TYPE(Unknown, SYS_TYPE_UNKNOWN);
ZRFTPSN_SAME_TYPE(Dir, SYS_TYPE_DIR);
ZRFTPSN_SAME_TYPE(File, SYS_TYPE_FILE);
ZRFTPSN_SAME_TYPE(Link, SYS_TYPE_LINK);
ZRFTPSN_SAME_TYPE(Disk, SYS_TYPE_DISK);
#undef ZRFTPSN_SAME_TYPE

// The ids go through the library as the C interface's: every base id's
// catalogue name is the C one's.
TEST(CppHeader, IdsAreTheCInterfacesOwn) {
    EXPECT_EQ(UnixByItsShortName(), zr::SysId::Unix);
    for (int id = SYS_UNIX; id <= SYS_NETWARE; ++id) {
        char name[64];
        ASSERT_GT(ZRSYSGetSystemText(id, name, sizeof name), 0) << id;
        EXPECT_EQ(zr::system_name(zr::SysId(id)), name) << id;
    }
}

}  // namespace
