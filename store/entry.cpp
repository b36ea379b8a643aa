#include "store/entry.h"

#include "zrftpsn.h"

namespace zrsys {

size_t SysOwnNameLen(const SysEntry &e) {
    if (e.type != SYS_TYPE_LINK) return e.NameLen();
    const char *name = e.Name();
    const char *arrow = SysFindText(name, name + e.NameLen(), " -> ", 4);
    return arrow ? static_cast<size_t>(arrow - name) : e.NameLen();
}

}  // namespace zrsys
