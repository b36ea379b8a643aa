// The Windows test program links the library's objects and its string
// table resource itself, so the string-table reads go through the program's
// own module: hand its handle over before any test runs, as the DLL's entry
// point does with the DLL's handle.
#include <windows.h>

#include "frame/platform.h"

using namespace zrsys;  // the library's internals

namespace {
const bool kModuleKept = (SysPlatformSetModule(GetModuleHandleA(nullptr)), true);
}  // namespace
