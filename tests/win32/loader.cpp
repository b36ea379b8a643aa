// ZRFTPSN.DLL as a Windows client meets it: loaded with LoadLibraryA, every
// export looked up by name and by ordinal, and called through a pointer of
// the stdcall type the client declares, with the stack pointer watched
// across each call (the callee removes its arguments).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "zrftpsn.h"
#include "zrftpsn_entries.h"

namespace {

struct Export {
    const char *name;
    unsigned ordinal;
    unsigned argBytes;
};

// The module's promise to its clients: names, ordinals, argument bytes.
// clang-format off
const Export kExports[] = {
    {"ZRSYSCatTail", 100, 12},       {"ZRSYSCutTail", 101, 12},        {"ZRSYSDirClipName", 102, 12},
    {"ZRSYSDirName", 103, 12},       {"ZRSYSIsCase", 110, 4},          {"ZRSYSIsDirUp", 111, 8},
    {"ZRSYSIsRoot", 112, 8},         {"ZRSYSIsWild", 113, 8},          {"ZRSYSListAdd", 120, 20},
    {"ZRSYSListClose", 121, 4},      {"ZRSYSListOpen", 122, 16},       {"ZRSYSNameListClose", 124, 4},
    {"ZRSYSNameListOpen", 125, 16},  {"ZRSYSGetSystemNames", 130, 8},  {"ZRSYSGetSystemID", 131, 4},
    {"ZRSYSGetSystemText", 132, 12}, {"ZRSYSFromGreeting", 140, 8},    {"ZRSYSFromSyst", 141, 4},
    {"ZRSYSFromNTDirstyle", 142, 4}, {"ZRSYSFromDirectory", 143, 4},   {"ZRSYSGetVersion", 160, 8},
    {"ZRSYSFileDelete", 200, 8},     {"ZRSYSFindFirst", 201, 12},      {"ZRSYSFindLast", 202, 12},
    {"ZRSYSFindNext", 203, 12},      {"ZRSYSFileFind", 204, 12},
};
// The complete entries of zrftpsn_entries.h, after the 26.
const Export kEntryExports[] = {
    {"ZRSYSListingOpen", 300, 24},   {"ZRSYSListingClose", 301, 4},    {"ZRSYSListingCount", 302, 12},
    {"ZRSYSEntryFirst", 310, 8},     {"ZRSYSEntryNext", 311, 8},       {"ZRSYSEntryFind", 312, 16},
    {"ZRSYSEntryErase", 313, 12},    {"ZRSYSFromListing", 320, 12},    {"ZRSYSListingSystem", 321, 12},
    {"ZRSYSChooseSystem", 322, 20},  {"ZRSYSSystemAt", 330, 12},      {"ZRSYSSystemFromName", 331, 12},
    {"ZRSYSErrorText", 340, 4},      {"ZRSYSReleaseMemory", 341, 0},
};
// clang-format on

std::vector<Export> AllExports() {
    std::vector<Export> all(std::begin(kExports), std::end(kExports));
    all.insert(all.end(), std::begin(kEntryExports), std::end(kEntryExports));
    return all;
}

HMODULE Dll() {
    static HMODULE module = LoadLibraryA("ZRFTPSN.DLL");
    return module;
}

const Export *FindExport(const char *name) {
    for (const Export &e : kExports) {
        if (std::strcmp(e.name, name) == 0) return &e;
    }
    for (const Export &e : kEntryExports) {
        if (std::strcmp(e.name, name) == 0) return &e;
    }
    return nullptr;
}

// Calls fn and reports how far the stack pointer moved across the call:
// 0 when the callee removed exactly its arguments. Not inlined, and built
// with a frame pointer, so a wrong callee cannot upset the caller's frame.
template <typename R, typename... A>
__attribute__((noinline)) R CallMeasured(R(__stdcall *fn)(A...), intptr_t *drift, A... args) {
    uintptr_t before, after;
    asm volatile("movl %%esp, %0" : "=r"(before) : : "memory");
    R result = fn(args...);
    asm volatile("movl %%esp, %0" : "=r"(after) : : "memory");
    *drift = static_cast<intptr_t>(after - before);
    return result;
}

// Calls the export by name with exactly the arguments given, which must
// fill its argument bytes, and checks that the stack pointer is unchanged;
// R is what the export gives.
template <typename R, typename... A>
R CallFor(const char *name, A... args) {
    static_assert(((sizeof(A) == 4) && ...), "every argument is one 32-bit stack slot");
    const Export *e = FindExport(name);
    EXPECT_NE(e, nullptr) << name;
    if (!e) return R();
    EXPECT_EQ(sizeof...(A) * 4, e->argBytes) << name;
    FARPROC proc = GetProcAddress(Dll(), name);
    EXPECT_NE(proc, nullptr) << name;
    if (!proc) return R();
    auto fn = reinterpret_cast<R(__stdcall *)(A...)>(reinterpret_cast<void (*)()>(proc));
    intptr_t drift = 0;
    R result = CallMeasured(fn, &drift, args...);
    EXPECT_EQ(drift, 0) << name << " left the stack pointer moved by " << drift << " bytes";
    return result;
}

template <typename... A>
int Call(const char *name, A... args) {
    return CallFor<int>(name, args...);
}

char *Buf(std::string &s) { return &s[0]; }

TEST(Loader, DllLoads) { ASSERT_NE(Dll(), nullptr) << "LoadLibraryA failed: " << GetLastError(); }

TEST(Loader, EveryExportHasItsNameAndOrdinal) {
    ASSERT_NE(Dll(), nullptr);
    for (const Export &e : kExports) {
        FARPROC byName = GetProcAddress(Dll(), e.name);
        FARPROC byOrdinal = GetProcAddress(Dll(), MAKEINTRESOURCEA(e.ordinal));
        EXPECT_NE(byName, nullptr) << e.name;
        EXPECT_EQ(byName, byOrdinal) << e.name << " is not at ordinal " << e.ordinal;
    }
}

TEST(Loader, EntryExportsHaveTheirNamesAndOrdinals) {
    ASSERT_NE(Dll(), nullptr);
    for (const Export &e : kEntryExports) {
        FARPROC byName = GetProcAddress(Dll(), e.name);
        EXPECT_NE(byName, nullptr) << e.name;
        EXPECT_EQ(byName, GetProcAddress(Dll(), MAKEINTRESOURCEA(e.ordinal))) << e.name << " is not at " << e.ordinal;
    }
}

TEST(Loader, NoDecoratedNamesNorOtherOrdinals) {
    ASSERT_NE(Dll(), nullptr);
    const std::vector<Export> all = AllExports();
    for (const Export &e : all) {
        const std::string bytes = "@" + std::to_string(e.argBytes);
        for (const std::string &decorated : {e.name + bytes, "_" + (e.name + bytes), "_" + std::string(e.name)}) {
            EXPECT_EQ(GetProcAddress(Dll(), decorated.c_str()), nullptr) << decorated;
        }
    }
    EXPECT_EQ(GetProcAddress(Dll(), "DllMain"), nullptr);
    EXPECT_EQ(GetProcAddress(Dll(), "SysDispatch"), nullptr);
    for (unsigned ordinal = 1; ordinal <= 400; ++ordinal) {
        bool used = false;
        for (const Export &e : all) used = used || e.ordinal == ordinal;
        if (!used) {
            EXPECT_EQ(GetProcAddress(Dll(), MAKEINTRESOURCEA(ordinal)), nullptr) << "ordinal " << ordinal;
        }
    }
}

// The measurement itself: a function that leaves its two arguments on the
// stack, called as if it were stdcall, shows them as 8 bytes of drift.
extern "C" __attribute__((noinline, cdecl)) int LeavesItsArguments(int a, int b) { return a + b; }

TEST(Loader, StackCheckSeesArgumentsLeftBehind) {
    auto asStdcall = reinterpret_cast<int(__stdcall *)(int, int)>(reinterpret_cast<void (*)()>(&LeavesItsArguments));
    intptr_t drift = 0;
    EXPECT_EQ(CallMeasured(asStdcall, &drift, 2, 3), 5);
    EXPECT_EQ(drift, -8);
}

TEST(Loader, CatalogueReadsTheStringTableResource) {
    ASSERT_NE(Dll(), nullptr);
    std::string buf(16, '\x7f');
    EXPECT_EQ(Call("ZRSYSGetVersion", Buf(buf), 16), static_cast<int>(std::strlen(ZRFTPSN_EXPECTED_VERSION)));
    EXPECT_STREQ(buf.c_str(), ZRFTPSN_EXPECTED_VERSION);

    buf.assign(16, '\x7f');
    EXPECT_EQ(Call("ZRSYSGetSystemText", 2409, Buf(buf), 4), 3);
    EXPECT_STREQ(buf.c_str(), "MVS");
    EXPECT_EQ(Call("ZRSYSGetSystemText", 2417, Buf(buf), 16), 0);

    std::string names(123, '\x7f');
    ASSERT_EQ(Call("ZRSYSGetSystemNames", Buf(names), 123u), 122);
    EXPECT_STREQ(names.c_str(), "Unix");
    EXPECT_STREQ(names.c_str() + names.find("Macintosh"), "Macintosh");
    EXPECT_STREQ(names.c_str() + 114, "NetWare");
    EXPECT_EQ(names[122], '\0');

    // Names compare ignoring case (the system's own comparison).
    EXPECT_EQ(Call("ZRSYSGetSystemID", "windows nt"), SYS_WINDOWS_NT);
    EXPECT_EQ(Call("ZRSYSGetSystemID", "MVS (Interlink)"), SYS_MVS_INTERLINK);
    EXPECT_EQ(Call("ZRSYSGetSystemID", "Linux"), SYS_AUTO);
}

TEST(Loader, Identification) {
    ASSERT_NE(Dll(), nullptr);
    EXPECT_EQ(Call("ZRSYSFromGreeting", SYS_AUTO, "220 host FTP server (SunOS 5.8) ready."), SYS_UNIX_SUNOS);
    EXPECT_EQ(Call("ZRSYSFromSyst", "215 UNIX Type: L8"), SYS_UNIX);
    EXPECT_EQ(Call("ZRSYSFromNTDirstyle", "200 MSDOS-like directory output is off"), SYS_UNIX);
    EXPECT_EQ(Call("ZRSYSFromDirectory", "\xC9:\\"), SYS_WINDOWS);  // a Windows-1252 drive letter
}

TEST(Loader, PathOperations) {
    ASSERT_NE(Dll(), nullptr);
    std::string path = "/home";
    path.resize(32, '\0');
    EXPECT_NE(Call("ZRSYSCatTail", SYS_UNIX, Buf(path), "ftp"), 0);
    EXPECT_STREQ(path.c_str(), "/home/ftp");

    const struct {
        const char *op;
        const char *out;
    } outputs[] = {{"ZRSYSCutTail", "ftp"}, {"ZRSYSDirClipName", "/.../ftp"}, {"ZRSYSDirName", "/home/ftp"}};
    for (const auto &o : outputs) {
        std::string out(32, '\x7f');
        EXPECT_NE(Call(o.op, SYS_UNIX, "/home/ftp", Buf(out)), 0) << o.op;
        EXPECT_STREQ(out.c_str(), o.out) << o.op;
    }

    // Each test once where it holds and once where it does not, so that a
    // swapped or lost argument shows.
    EXPECT_NE(Call("ZRSYSIsCase", SYS_UNIX), 0);
    EXPECT_EQ(Call("ZRSYSIsCase", SYS_OTHER), 0);
    EXPECT_NE(Call("ZRSYSIsDirUp", SYS_UNIX, ".."), 0);
    EXPECT_EQ(Call("ZRSYSIsDirUp", SYS_UNIX, "."), 0);
    EXPECT_NE(Call("ZRSYSIsRoot", SYS_UNIX, "/"), 0);
    EXPECT_EQ(Call("ZRSYSIsRoot", SYS_UNIX, "/home"), 0);
    EXPECT_NE(Call("ZRSYSIsWild", SYS_UNIX, "*.txt"), 0);
    EXPECT_EQ(Call("ZRSYSIsWild", SYS_UNIX, "a.txt"), 0);
}

// A record with guard bytes on both sides, all set to one byte value, so
// that every byte the library writes, and every stray one, shows.
struct GuardedInfo {
    unsigned char before[16];
    SysFileInfo info;
    unsigned char after[16];
};
constexpr unsigned char kGuard = 0xA5;

void ExpectGuardsIntact(const GuardedInfo &g) {
    for (unsigned char b : g.before) EXPECT_EQ(b, kGuard);
    for (unsigned char b : g.after) EXPECT_EQ(b, kGuard);
}

TEST(Loader, ListingIsWalkedIntoTheClientsRecord) {
    ASSERT_NE(Dll(), nullptr);
    const char text[] = "-rw-r--r--   1 user     group        1234 Jan 12 10:00 file.txt\r\n";
    int h = Call("ZRSYSListOpen", SYS_UNIX, "/home/ftp", text, static_cast<unsigned>(sizeof text - 1));
    ASSERT_GT(h, 0);
    const char more[] = "drwxr-xr-x   2 user     group         512 Mar  3  1996 sub";
    EXPECT_NE(Call("ZRSYSListAdd", SYS_UNIX, h, "/home/ftp", more, static_cast<unsigned>(sizeof more - 1)), 0);

    GuardedInfo g;
    std::memset(&g, kGuard, sizeof g);
    char name[256];
    ASSERT_EQ(Call("ZRSYSFindFirst", h, &g.info, name), 1);
    EXPECT_STREQ(name, "file.txt");
    // The record read by offset, as a client of another language would.
    const auto *bytes = reinterpret_cast<const unsigned char *>(&g.info);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, SYS_TYPE_FILE);
    EXPECT_STREQ(reinterpret_cast<const char *>(bytes + 2), "Jan 12 10:00");
    uint32_t size;
    std::memcpy(&size, bytes + 68, sizeof size);
    EXPECT_EQ(size, 1234u);
    EXPECT_STREQ(reinterpret_cast<const char *>(bytes + 72),
                 "-rw-r--r--   1 user     group        1234 Jan 12 10:00 file.txt");
    ExpectGuardsIntact(g);

    ASSERT_EQ(Call("ZRSYSFindNext", h, &g.info, name), 1);
    EXPECT_STREQ(name, "sub");
    EXPECT_EQ(g.info.type, SYS_TYPE_DIR);
    ASSERT_EQ(Call("ZRSYSFindLast", h, &g.info, name), 1);
    EXPECT_STREQ(name, "sub");
    EXPECT_EQ(Call("ZRSYSFindNext", h, &g.info, name), 0);
    ExpectGuardsIntact(g);
    EXPECT_EQ(Call("ZRSYSListClose", h), 0);
    EXPECT_EQ(Call("ZRSYSFindFirst", h, &g.info, name), 0);
}

TEST(Loader, NameListIsSearchedAndPruned) {
    ASSERT_NE(Dll(), nullptr);
    const char text[] = "alpha\nbeta\n";
    int h = Call("ZRSYSNameListOpen", SYS_OTHER, "/", text, static_cast<unsigned>(sizeof text - 1));
    ASSERT_GT(h, 0);
    SysFileInfo info;
    char name[256] = "beta";
    ASSERT_EQ(Call("ZRSYSFileFind", h, &info, name), 1);
    EXPECT_STREQ(info.line, "beta");
    EXPECT_EQ(Call("ZRSYSFileDelete", h, "alpha"), 1);
    ASSERT_EQ(Call("ZRSYSFindFirst", h, &info, name), 1);
    EXPECT_STREQ(name, "beta");
    EXPECT_EQ(Call("ZRSYSNameListClose", h), 0);
    EXPECT_EQ(Call("ZRSYSFileDelete", h, "beta"), 0);  // no longer open
}

// The complete entries through the DLL, each export called by name: a
// size beyond 32 bits, a link's own name and target in place, the moment
// of a time read with the server's zone, lookups, erasing and the codes.
TEST(Loader, CompleteEntriesAreWalkedThroughTheDll) {
    ASSERT_NE(Dll(), nullptr);
    const char text[] =
        "-rw-r--r--   1 user     group  5368709120 Mar 14 09:20 big.img\r\n"
        "lrwxrwxrwx   1 user     group           6 Feb  1 09:15 latest -> pub/v2\r\n";
    const auto len = static_cast<unsigned>(sizeof text - 1);
    double share = 0;
    EXPECT_EQ(Call("ZRSYSFromListing", text, len, &share), SYS_UNIX);
    EXPECT_EQ(share, 1.0);
    EXPECT_EQ(Call("ZRSYSListingSystem", SYS_OTHER, text, len), SYS_UNIX);
    EXPECT_EQ(Call("ZRSYSChooseSystem", "220 ready", "215 Windows_NT", "/", text, len), SYS_UNIX);
    SysListingOptions options{};
    options.now = 1710504000;  // 2024-03-15T12:00:00Z
    options.hasNow = 1;
    options.zone = "+0100";
    int list = 0;
    ASSERT_EQ(Call("ZRSYSListingOpen", SYS_UNIX, "/", text, len, &options, &list), SYS_OK);
    uint32_t entries = 0, unread = 7;
    EXPECT_EQ(Call("ZRSYSListingCount", list, &entries, &unread), SYS_OK);
    EXPECT_EQ(entries, 2u);
    EXPECT_EQ(unread, 0u);
    SysEntryInfo e;
    ASSERT_EQ(Call("ZRSYSEntryFirst", list, &e), 1);
    EXPECT_EQ(std::string(e.name.text, e.name.len), "big.img");
    EXPECT_EQ(e.size, 5368709120u);
    EXPECT_EQ(e.hasMode, 1);
    EXPECT_EQ(e.mode, 0644u);
    EXPECT_EQ(e.time.hasSeconds, 1);
    EXPECT_EQ(e.time.seconds, 1710404400);  // 2024-03-14T08:20:00Z
    ASSERT_EQ(Call("ZRSYSEntryNext", list, &e), 1);
    EXPECT_EQ(std::string(e.target.text, e.target.len), "pub/v2");
    EXPECT_EQ(Call("ZRSYSEntryNext", list, &e), 0);
    ASSERT_EQ(Call("ZRSYSEntryFind", list, "latest", 6u, &e), 1);
    EXPECT_EQ(std::string(e.owner.text, e.owner.len), "user");
    EXPECT_EQ(Call("ZRSYSEntryErase", list, "latest", 6u), 1);
    EXPECT_EQ(Call("ZRSYSEntryFind", list, "latest", 6u, &e), 0);
    EXPECT_EQ(Call("ZRSYSListingClose", list), SYS_OK);
    EXPECT_EQ(Call("ZRSYSListingClose", list), SYS_ERR_HANDLE);
    EXPECT_STREQ(CallFor<const char *>("ZRSYSErrorText", SYS_ERR_HANDLE), "no listing is open with that handle");

    SysId id = 0;
    SysTextSpan name{};
    ASSERT_EQ(Call("ZRSYSSystemAt", 16u, &id, &name), 1);
    EXPECT_EQ(id, SYS_NETWARE);
    EXPECT_EQ(std::string(name.text, name.len), "NetWare");  // from the DLL's string table
    EXPECT_EQ(Call("ZRSYSSystemFromName", "nt-dos", 6u, &id), SYS_OK);
    EXPECT_EQ(id, SYS_NT_DOSSTYLE);
    EXPECT_EQ(Call("ZRSYSReleaseMemory"), SYS_OK);
}

}  // namespace
