// The platform services on Windows: the system's own string and
// string-resource functions, reading the module's string table through the
// instance handle kept at process attach.
#ifdef _WIN32
#include <windows.h>

#include "platform.h"

namespace zrsys {

static HINSTANCE gModule = nullptr;

void SysPlatformSetModule(void *module) { gModule = static_cast<HINSTANCE>(module); }

bool SysPlatformEqualNoCase(const char *a, const char *b) { return lstrcmpiA(a, b) == 0; }

bool SysPlatformIsLetter(unsigned char c) { return IsCharAlphaA(static_cast<CHAR>(c)) != 0; }

int SysPlatformLoadString(unsigned id, char *buffer, int max) {
    if (!buffer || max < 1) return 0;
    // Linked into a program rather than loaded as the DLL, the library
    // reads the string table that the program carries.
    return LoadStringA(gModule ? gModule : GetModuleHandleA(nullptr), id, buffer, max);
}

// The module entry: keep the instance handle for the string-table reads;
// a load without one fails. Detach frees nothing.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        SysPlatformSetModule(instance);
        return instance != nullptr;
    }
    return TRUE;
}

}  // namespace zrsys

#endif
