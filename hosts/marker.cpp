// Directory markers and the entry rule of marked listings.
//
//   01-02-96  11:00AM       <DIR>          Program Files      (Windows NT)
//          0           DIR   01-15-96   10:30  SUBDIR         (OS/2)
#include "marker.h"

#include "hosts/line_readers.h"
#include "store/store.h"

namespace zrsys {

bool SysHasDirMarker(const SysLine &field, const char *marker, size_t len) {
    const char *p = SysSkipSpaces(field.begin, field.end);
    return static_cast<size_t>(field.end - p) >= len && SysStrNICmp(p, marker, static_cast<int>(len)) == 0;
}

SysMarkedVerdict SysAddMarkedEntry(SysList &list, const SysLine &line, bool dir, const SysLine &sizeField,
                                   const SysLine &date, const SysLine &name,
                                   SysNumber (*readSize)(const char *, size_t), SysLineFacts *facts) {
    if (dir) {
        if (*name.begin == '.') return SysMarkedVerdict::Skipped;
        SysEntryAddLine(list, line, SYS_TYPE_DIR, name, date, 0, facts);
        return SysMarkedVerdict::Added;
    }
    SysNumber n = readSize(sizeField.begin, sizeField.Length());
    if (!n.valid) return SysMarkedVerdict::Rejected;
    if (facts) SysFactsSizeToStore(n.value, *facts);
    SysEntryAddLine(list, line, SYS_TYPE_FILE, name, date, n.value, facts);
    return SysMarkedVerdict::Added;
}

}  // namespace zrsys
