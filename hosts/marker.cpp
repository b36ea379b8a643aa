// Directory markers of marked listings (their entry rule is inline).
//
//   01-02-96  11:00AM       <DIR>          Program Files      (Windows NT)
//          0           DIR   01-15-96   10:30  SUBDIR         (OS/2)
#include "marker.h"

namespace zrsys {

bool SysHasDirMarker(const SysLine &field, const char *marker, size_t len) {
    const char *p = SysSkipSpaces(field.begin, field.end);
    return static_cast<size_t>(field.end - p) >= len && SysStrNICmp(p, marker, static_cast<int>(len)) == 0;
}

}  // namespace zrsys
