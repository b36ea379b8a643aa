// Name lists (NLST replies): one name per line and nothing else.
#include "store.h"
#include "text.h"

namespace zrsys {

void SysNameListParse(SysList &list, const char *text, const char *end) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (line.Length() > 0) SysEntryAddLine(list, line, SYS_TYPE_UNKNOWN, line);  // the whole line, nothing trimmed
    }
}

}  // namespace zrsys
