// Name lists (NLST replies): one name per line and nothing else.
#include "store.h"
#include "text.h"

void SysNameListParse(int list, const char *text, const char *end) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (line.Length() == 0) continue;
        SysNewEntry entry;
        entry.list = list;
        entry.raw = line.begin;
        entry.rawLen = line.Length();
        entry.name = line.begin;  // the whole line, nothing trimmed
        entry.nameLen = line.Length();
        SysEntryAdd(entry);
    }
}
