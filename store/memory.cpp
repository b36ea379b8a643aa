// Counting allocation for the store, and the kept arena chunks. The
// counters are atomic because listings on different threads allocate at
// the same time; the kept chunks have a lock of their own, taken once per
// chunk (a few hundred entries) and once per close.
#include "memory.h"

#include "regions.h"

#include <atomic>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

namespace zrsys {

namespace {
std::atomic<size_t> gBytesInUse{0};
std::atomic<size_t> gAllocations{0};
std::atomic<size_t> gFailAt{0};

struct KeptChunk {
    KeptChunk *next;
};
std::mutex gKeptLock;
KeptChunk *gKept = nullptr;
size_t gKeptCount = 0;
bool gKeepingOver = false;  // set at exit: chunks go straight back from then on

// Counts one allocation; false when the failure hook refuses it.
bool Granted() {
    size_t count = gAllocations.fetch_add(1, std::memory_order_relaxed) + 1;
    size_t failAt = gFailAt.load(std::memory_order_relaxed);
    if (failAt != 0 && count == failAt) {
        gFailAt.store(0, std::memory_order_relaxed);
        return false;
    }
    return true;
}

void *FromHeap(size_t size, bool zero) {
#ifdef _WIN32
    return LocalAlloc(zero ? LPTR : LMEM_FIXED, size);
#else
    return zero ? calloc(1, size) : malloc(size);
#endif
}

void ToHeap(void *block) {
#ifdef _WIN32
    LocalFree(block);
#else
    free(block);
#endif
}

void *Allocate(size_t size, bool zero) {
    if (size == 0 || !Granted()) return nullptr;
    void *block = FromHeap(size, zero);
    if (block) gBytesInUse.fetch_add(size, std::memory_order_relaxed);
    return block;
}

// A chunk not taken from the kept ones: from the store's own regions
// where it has them, else from the heap.
void *NewChunk() {
#if SYS_STORE_REGIONS
    return SysRegionChunk();
#else
    return FromHeap(kSysStoreChunkBytes, false);
#endif
}

// Gives a chain of chunks back for good.
void FreeChain(KeptChunk *chain) {
#if SYS_STORE_REGIONS
    SysRegionChunksBack(chain);
#else
    while (chain) {
        KeptChunk *next = chain->next;
        ToHeap(chain);
        chain = next;
    }
#endif
}

// At exit the kept chunks go back, so that a leak checker, or a process
// that unloads the DLL, sees nothing held.
struct FreeKeptAtExit {
    ~FreeKeptAtExit() {
        {
            std::lock_guard<std::mutex> hold(gKeptLock);
            gKeepingOver = true;
        }
        SysStoreFreeKeptChunks();
    }
} gFreeKeptAtExit;
}  // namespace

void *SysStoreAlloc(size_t size) { return Allocate(size, false); }
void *SysStoreAllocZero(size_t size) { return Allocate(size, true); }

void SysStoreFree(void *block, size_t size) {
    if (!block) return;
    gBytesInUse.fetch_sub(size, std::memory_order_relaxed);
    ToHeap(block);
}

void *SysStoreAllocChunk() {
    if (!Granted()) return nullptr;
    void *block = nullptr;
    {
        std::lock_guard<std::mutex> hold(gKeptLock);
        if (gKept) {
            block = gKept;
            gKept = gKept->next;
            --gKeptCount;
        }
    }
    if (!block) block = NewChunk();
    if (block) gBytesInUse.fetch_add(kSysStoreChunkBytes, std::memory_order_relaxed);
    return block;
}

void SysStoreFreeChunks(void *chain) {
    auto *first = static_cast<KeptChunk *>(chain);
    if (!first) return;
    // The chain is cut after the chunks to keep. A listing's chunks come in
    // the order it took them, so the ones cut off are its latest: whole
    // regions of its own, or what the heap has most likely placed at its
    // top, either of which goes back to the system at once.
    constexpr size_t kMostKept = kSysStoreKeptBytesBound / kSysStoreChunkBytes;
    size_t count = 1, kept = 1;
    KeptChunk *lastKept = first;
    for (KeptChunk *c = first->next; c; c = c->next) {
        ++count;
        if (kept < kMostKept) {
            lastKept = c;
            ++kept;
        }
    }
    KeptChunk *beyond = lastKept->next;
    lastKept->next = nullptr;
    gBytesInUse.fetch_sub(count * kSysStoreChunkBytes, std::memory_order_relaxed);
    KeptChunk *surplus;
    {
        std::lock_guard<std::mutex> hold(gKeptLock);
        if (gKeepingOver) {
            surplus = first;
        } else {
            // The newest chain is kept and the older kept chunks go: at most
            // as many stay kept as this listing held.
            surplus = gKept;
            gKept = first;
            gKeptCount = kept;
        }
    }
    FreeChain(surplus);
    FreeChain(beyond);
}

void SysStoreFreeKeptChunks() {
    KeptChunk *chain;
    {
        std::lock_guard<std::mutex> hold(gKeptLock);
        chain = gKept;
        gKept = nullptr;
        gKeptCount = 0;
    }
    FreeChain(chain);
}

size_t SysStoreBytesInUse() { return gBytesInUse.load(std::memory_order_relaxed); }

size_t SysStoreBytesKept() {
    std::lock_guard<std::mutex> hold(gKeptLock);
    return gKeptCount * kSysStoreChunkBytes;
}

size_t SysStoreAllocations() { return gAllocations.load(std::memory_order_relaxed); }
void SysStoreFailAllocation(size_t nth) { gFailAt.store(nth, std::memory_order_relaxed); }

}  // namespace zrsys
