// The catalogue: display names of the systems (the host table's catalogue
// rows) and the version text, all read from the library's string table.
#include <string.h>

#include "host_table.h"
#include "platform.h"
#include "zrftpsn.h"

namespace zrsys {

namespace {
constexpr int kVersionString = 100;
constexpr int kNameScratch = 32;  // a name is read into 31 characters
}  // namespace
}  // namespace zrsys

using namespace zrsys;

extern "C" {

int ZRSYSCALL ZRSYSGetSystemNames(char *buffer, unsigned size) {
    if (!buffer) return 0;
    char *pos = buffer;
    char *limit = buffer + size;
    const SysHostRow *rows = SysHostRows();
    for (size_t i = 0; i < SysHostCount() && pos < limit; ++i) {
        if (!SysInCatalogue(rows[i])) continue;
        SysId id = rows[i].id;
        char name[kNameScratch];
        int n = SysPlatformLoadString(static_cast<unsigned>(id), name, kNameScratch);
        // A name goes in only with its zero and room for the final zero;
        // a later, shorter name may still fit where this one did not.
        if (static_cast<size_t>(limit - pos) > static_cast<size_t>(n) + 1) {
            memcpy(pos, name, static_cast<size_t>(n) + 1);
            pos += n + 1;
            *pos = '\0';
        }
    }
    return static_cast<int>(pos - buffer);
}

int ZRSYSCALL ZRSYSGetSystemID(const char *name) {
    if (!name) name = "";
    const SysHostRow *rows = SysHostRows();
    for (size_t i = 0; i < SysHostCount(); ++i) {
        if (!SysInCatalogue(rows[i])) continue;
        SysId id = rows[i].id;
        char text[kNameScratch];
        SysPlatformLoadString(static_cast<unsigned>(id), text, kNameScratch);
        if (SysPlatformEqualNoCase(text, name)) return id;
    }
    return SYS_AUTO;
}

int ZRSYSCALL ZRSYSGetSystemText(int id, char *buffer, int max) {
    if (!buffer || max < 1 || id < 0) return 0;
    return SysPlatformLoadString(static_cast<unsigned>(id), buffer, max);
}

int ZRSYSCALL ZRSYSGetVersion(char *buffer, int max) { return ZRSYSGetSystemText(kVersionString, buffer, max); }

}  // extern "C"
