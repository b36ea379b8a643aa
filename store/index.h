// The name index of one listing: open addressing over the entries, keyed
// by their whole names. Entries of one name lie along the same probe path
// in listing order, because each goes to the first never-used slot of the
// path and slots are never reused until the index is made anew from the
// listing; so the first live one found is the first of that name in the
// listing, and deleting it uncovers the next.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct SysEntry;
struct SysList;

// A slot holds its entry's hash beside it, so a probe passes other names
// without reading their entries.
struct SysIndexSlot {
    SysEntry *entry;  // nullptr: never used; kGone: its entry was deleted
    uint32_t hash;
};

struct SysNameIndex {
    SysIndexSlot *slots;
    size_t capacity;      // a power of two
    size_t used;          // slots not empty: live entries and deleted ones
    bool linksByOwnName;  // the listing's: what part of a name is the key
};

// Makes the index of every entry of the listing into list.index; false
// (and no index) without memory for it.
bool SysIndexBuild(SysList &list);
// Frees the listing's index, if it has one.
void SysIndexDrop(SysList &list);
// The first entry of exactly that name (as SysKeyLen counts it), or nullptr.
SysEntry *SysIndexFind(const SysNameIndex &index, const char *name, size_t nameLen);
// Takes in the entry just linked at the end of the listing. Without memory
// to grow, the index is dropped (the next lookup makes it anew).
void SysIndexAdd(SysList &list, SysEntry *entry);
// Forgets an entry about to be unlinked.
void SysIndexRemove(SysNameIndex &index, const SysEntry *entry);
