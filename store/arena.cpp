// Chunks grow from small, so a listing of a few entries stays small, to a
// ceiling, so a huge listing gives up little at the end of each chunk.
#include "arena.h"

#include <stdint.h>

#include "memory.h"

struct SysArenaChunk {
    SysArenaChunk *next;
    size_t bytes;  // the whole block, header included, as allocated
};

namespace {
constexpr size_t kAlign = 8;  // enough for every record of the store
constexpr size_t kFirstChunk = 512;
// Small enough that the unused end of a listing's last chunk is little
// beside a large listing, large enough that the heap is asked rarely.
constexpr size_t kLargestChunk = 32 * 1024;
constexpr size_t kHeader = (sizeof(SysArenaChunk) + kAlign - 1) & ~(kAlign - 1);

size_t RoundUp(size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

SysArenaChunk *NewChunk(size_t payload) {
    if (payload > SIZE_MAX - kHeader) return nullptr;
    size_t bytes = kHeader + payload;
    auto *chunk = static_cast<SysArenaChunk *>(SysStoreAlloc(bytes));
    if (chunk) chunk->bytes = bytes;
    return chunk;
}

char *Payload(SysArenaChunk *chunk) { return reinterpret_cast<char *>(chunk) + kHeader; }
}  // namespace

void *SysArena::Allocate(size_t size) {
    if (size > SIZE_MAX - kAlign) return nullptr;
    size = RoundUp(size);
    if (size > freeBytes) {
        // The tail of the chunk in use is given up: it is smaller than this
        // block, and blocks are small beside a chunk.
        if (nextChunk == 0) nextChunk = kFirstChunk;
        size_t payload = size > nextChunk ? size : nextChunk;
        SysArenaChunk *chunk = NewChunk(payload);
        if (!chunk) return nullptr;
        chunk->next = chunks;
        chunks = chunk;
        free = Payload(chunk);
        freeBytes = payload;
        if (nextChunk < kLargestChunk) nextChunk *= 2;
    }
    char *block = free;
    free += size;
    freeBytes -= size;
    return block;
}

void SysArena::Release() {
    for (SysArenaChunk *c = chunks; c;) {
        SysArenaChunk *next = c->next;
        SysStoreFree(c, c->bytes);
        c = next;
    }
    *this = SysArena();
}
