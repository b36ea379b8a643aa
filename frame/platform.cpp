// The platform services for builds other than Windows: Windows-1252
// letters and case, and the string table built from res/strings.h. They
// answer as the Windows services do for this code page, so both builds
// give the same results.
#ifndef _WIN32
#include "platform.h"

#include <string.h>

namespace zrsys {

// Windows-1252 upper-case partner of a lower-case letter, or c itself.
static unsigned char Cp1252Upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;  // s caron
        case 0x9C: return 0x8C;  // oe
        case 0x9E: return 0x8E;  // z caron
        case 0xFF: return 0x9F;  // y diaeresis
        default: return c;
    }
}

bool SysPlatformIsLetter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        // clang-format off
        case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C:
        case 0x9E: case 0x9F: case 0xAA: case 0xB5: case 0xBA:
            return true;
        default:
            return c >= 0xC0 && c != 0xD7 && c != 0xF7;
            // clang-format on
    }
}

bool SysPlatformEqualNoCase(const char *a, const char *b) {
    for (;; ++a, ++b) {
        unsigned char ca = Cp1252Upper(static_cast<unsigned char>(*a));
        unsigned char cb = Cp1252Upper(static_cast<unsigned char>(*b));
        if (ca != cb) return false;
        if (ca == '\0') return true;
    }
}

namespace {
struct SysString {
    unsigned id;
    const char *text;
};
#define SYS_STRING(id, text) {id, text},
const SysString kStrings[] = {
#include "res/strings.h"
};
#undef SYS_STRING
}  // namespace

int SysPlatformLoadString(unsigned id, char *buffer, int max) {
    if (!buffer || max < 1) return 0;
    for (const SysString &s : kStrings) {
        if (s.id != id) continue;
        size_t n = strlen(s.text);
        if (n > static_cast<size_t>(max - 1)) n = static_cast<size_t>(max - 1);
        memcpy(buffer, s.text, n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    return 0;
}

void SysPlatformSetModule(void *) {}

}  // namespace zrsys

#endif
