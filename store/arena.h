// The memory of one listing: entries are cut from a few large chunks, so an
// entry costs no heap header of its own and closing the listing gives all
// of it back at once. (Entries too large to share a chunk are the store's
// own affair: store.cpp.)
#pragma once

#include <stddef.h>

namespace zrsys {

struct SysArenaChunk;

struct SysArena {
    SysArenaChunk *chunks = nullptr;  // newest first; the first is cut from
    char *free = nullptr;             // the unused tail of the first chunk
    size_t freeBytes = 0;
    size_t nextChunk = 0;  // payload size of the next chunk made
    size_t bytesCut = 0;   // every block cut so far

    // size bytes from the chunk in use, or nullptr when they do not fit
    // there. The arena holds entries alone, whose packed records need no
    // alignment (store/entry.h): blocks are cut at any byte, none padded.
    void *Cut(size_t size) {
        if (size > freeBytes) return nullptr;
        char *block = free;
        free += size;
        freeBytes -= size;
        bytesCut += size;
        return block;
    }
    // size bytes from a new chunk, or nullptr when the heap refuses it (the
    // arena stays as it was). expected, when not 0, is about how many bytes
    // will be cut from now on, this block included: a listing that is
    // nearly whole then takes a last chunk of about what it needs rather
    // than a full one it leaves half unused.
    void *CutFromNewChunk(size_t size, size_t expected);
    // The block last cut, of had bytes, keeps only the first needs of them;
    // the rest is cut again by the next block.
    void GiveBack(void *block, size_t had, size_t needs) {
        if (static_cast<char *>(block) + had != free || needs > had) return;
        free -= had - needs;
        freeBytes += had - needs;
        bytesCut -= had - needs;
    }
    void *Allocate(size_t size) {
        void *block = Cut(size);
        return block ? block : CutFromNewChunk(size, 0);
    }
    // Gives every chunk back.
    void Release();
};

}  // namespace zrsys
