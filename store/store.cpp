// Open listings: one process-wide chain, newest first. Handles are the
// smallest positive integers not in use, so closed handles are reused.
#include "store.h"

#include <stdlib.h>
#include <string.h>

#include "frame/platform.h"

static SysList *gChain = nullptr;

SysList *SysListFind(int list) {
    for (SysList *l = gChain; l; l = l->next) {
        if (l->handle == list) return l;
    }
    return nullptr;
}

int SysListCreate() {
    int handle = 1;
    while (SysListFind(handle)) ++handle;
    auto *l = static_cast<SysList *>(SysPlatformAllocZero(sizeof(SysList)));
    if (!l) return 0;
    l->handle = handle;
    l->next = gChain;
    gChain = l;
    return handle;
}

void SysListDestroy(int list) {
    for (SysList **link = &gChain; *link; link = &(*link)->next) {
        SysList *l = *link;
        if (l->handle != list) continue;
        for (SysEntry *e = l->first; e;) {
            SysEntry *next = e->next;
            free(e);
            e = next;
        }
        *link = l->next;
        SysPlatformFree(l);
        return;
    }
}

int SysEntryAdd(const SysNewEntry &entry) {
    SysList *l = SysListFind(entry.list);
    if (!l) return 0;
    // One block: the record, then name, raw line and date, each terminated.
    size_t textBytes = entry.nameLen + 1 + entry.rawLen + 1 + entry.dateLen + 1;
    if (textBytes < entry.nameLen) return 0;
    auto *e = static_cast<SysEntry *>(malloc(offsetof(SysEntry, text) + textBytes));
    if (!e) return 0;
    e->prev = l->last;
    e->next = nullptr;
    e->size = entry.size;
    e->type = entry.type;
    e->nameLen = entry.nameLen;
    e->rawLen = entry.rawLen;
    e->dateLen = entry.dateLen;
    char *t = e->text;
    if (entry.nameLen) memcpy(t, entry.name, entry.nameLen);
    t[entry.nameLen] = '\0';
    t += entry.nameLen + 1;
    if (entry.rawLen) memcpy(t, entry.raw, entry.rawLen);
    t[entry.rawLen] = '\0';
    t += entry.rawLen + 1;
    if (entry.dateLen) memcpy(t, entry.date, entry.dateLen);
    t[entry.dateLen] = '\0';

    if (!l->first) {
        l->first = e;
        l->current = e;
    }
    if (l->last) l->last->next = e;
    l->last = e;
    return 1;
}

int SysEntryAddLine(int list, const SysLine &line, uint16_t type, const SysLine &name, const SysLine &date,
                    uint64_t size) {
    SysNewEntry entry;
    entry.list = list;
    entry.raw = line.begin;
    entry.rawLen = line.Length();
    entry.type = type;
    entry.date = date.begin;
    entry.dateLen = date.Length();
    entry.size = size;
    entry.name = name.begin;
    entry.nameLen = name.Length();
    return SysEntryAdd(entry);
}

SysEntry *SysEntryLookup(int list, const char *name, size_t nameLen) {
    SysList *l = SysListFind(list);
    if (!l) return nullptr;
    for (SysEntry *e = l->first; e; e = e->next) {
        if (e->nameLen == nameLen && memcmp(e->Name(), name, nameLen) == 0) return e;
    }
    return nullptr;
}

void SysEntryDelete(SysList &l, SysEntry *e) {
    if (e->next) e->next->prev = e->prev;
    if (e->prev) e->prev->next = e->next;
    if (l.first == e) l.first = e->next;
    if (l.last == e) l.last = e->prev;
    l.current = e->next;
    free(e);
}

// Copies at most max characters and a zero.
static void CopyCut(char *dst, const char *src, size_t len, size_t max) {
    if (len > max) len = max;
    memcpy(dst, src, len);
    dst[len] = '\0';
}

void SysEntryCopyOut(const SysEntry &entry, SysFileInfo *info, char *name) {
    info->type = entry.type;
    CopyCut(info->date, entry.Date(), entry.dateLen, sizeof info->date - 1);
    info->size = SysSize32(entry.size);
    CopyCut(info->line, entry.Raw(), entry.rawLen, sizeof info->line - 1);
    CopyCut(name, entry.Name(), entry.nameLen, 255);
}
