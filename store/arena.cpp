// Chunks grow from small, so a listing of a few entries stays small, to a
// full size, so a huge listing gives up little at the end of each chunk.
// Full chunks come from and go back to the store's kept chunks.
#include "arena.h"

#include <stdint.h>

#include "memory.h"

namespace zrsys {

struct SysArenaChunk {
    SysArenaChunk *next;  // first, as the kept chunks are linked
    size_t bytes;         // the whole block, header included, as allocated
};

namespace {
constexpr size_t kFirstChunk = 512;
constexpr size_t kHeader = sizeof(SysArenaChunk);
// Small enough that the unused end of a listing's last chunk is little
// beside a large listing, large enough that the heap is asked rarely, and
// below the size from which the C heap maps each block on its own.
constexpr size_t kFullChunk = kSysStoreChunkBytes - kHeader;
static_assert(kSysStoreChunkBytes > kHeader, "a full chunk holds blocks");

SysArenaChunk *NewChunk(size_t payload) {
    if (payload > SIZE_MAX - kHeader) return nullptr;
    size_t bytes = kHeader + payload;
    auto *chunk = static_cast<SysArenaChunk *>(payload == kFullChunk ? SysStoreAllocChunk() : SysStoreAlloc(bytes));
    if (chunk) chunk->bytes = bytes;
    return chunk;
}

char *Payload(SysArenaChunk *chunk) { return reinterpret_cast<char *>(chunk) + kHeader; }

// The payload of the next chunk. Without an estimate, chunks double up to
// the full size; with one, a chunk is as large as what is still to come,
// up to the full size, so a small listing takes about what it needs.
size_t PayloadFor(size_t size, size_t expected, size_t nextChunk) {
    size_t payload = nextChunk;
    if (expected != 0) payload = expected < kFullChunk ? expected : kFullChunk;
    return size > payload ? size : payload;
}
}  // namespace

void *SysArena::CutFromNewChunk(size_t size, size_t expected) {
    // The tail of the chunk in use is given up: it is smaller than this
    // block, and blocks are small beside a chunk.
    if (nextChunk == 0) nextChunk = kFirstChunk;
    size_t payload = PayloadFor(size, expected, nextChunk);
    SysArenaChunk *chunk = NewChunk(payload);
    if (!chunk) return nullptr;
    chunk->next = chunks;
    chunks = chunk;
    free = Payload(chunk);
    freeBytes = payload;
    if (nextChunk < kFullChunk) nextChunk = nextChunk * 2 < kFullChunk ? nextChunk * 2 : kFullChunk;
    return Cut(size);
}

void SysArena::Release() {
    // Full chunks go back as one chain, to be kept for the next listing.
    SysArenaChunk *full = nullptr;
    for (SysArenaChunk *c = chunks; c;) {
        SysArenaChunk *next = c->next;
        if (c->bytes == kSysStoreChunkBytes) {
            c->next = full;
            full = c;
        } else {
            SysStoreFree(c, c->bytes);
        }
        c = next;
    }
    SysStoreFreeChunks(full);
    *this = SysArena();
}

}  // namespace zrsys
