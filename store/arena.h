// The memory of one listing: entries are cut from a few large chunks, so an
// entry costs no heap header of its own and closing the listing gives all
// of it back at once. (Entries too large to share a chunk are the store's
// own affair: store.cpp.)
#pragma once

#include <stddef.h>

struct SysArenaChunk;

struct SysArena {
    SysArenaChunk *chunks = nullptr;  // newest first; the first is cut from
    char *free = nullptr;             // the unused tail of the first chunk
    size_t freeBytes = 0;
    size_t nextChunk = 0;             // payload size of the next chunk made

    // size bytes aligned for any record of the store, or nullptr when the
    // heap refuses a chunk (the arena stays as it was).
    void *Allocate(size_t size);
    // Gives every chunk back.
    void Release();
};
