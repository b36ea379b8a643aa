// Counting allocation for the store. The counters are atomic because
// listings on different threads allocate at the same time.
#include "memory.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

namespace {
std::atomic<size_t> gBytesInUse{0};
std::atomic<size_t> gAllocations{0};
std::atomic<size_t> gFailAt{0};

void *Allocate(size_t size, bool zero) {
    if (size == 0) return nullptr;
    size_t count = gAllocations.fetch_add(1, std::memory_order_relaxed) + 1;
    size_t failAt = gFailAt.load(std::memory_order_relaxed);
    if (failAt != 0 && count == failAt) {
        gFailAt.store(0, std::memory_order_relaxed);
        return nullptr;
    }
#ifdef _WIN32
    void *block = LocalAlloc(zero ? LPTR : LMEM_FIXED, size);
#else
    void *block = zero ? calloc(1, size) : malloc(size);
#endif
    if (block) gBytesInUse.fetch_add(size, std::memory_order_relaxed);
    return block;
}
}  // namespace

void *SysStoreAlloc(size_t size) { return Allocate(size, false); }
void *SysStoreAllocZero(size_t size) { return Allocate(size, true); }

void SysStoreFree(void *block, size_t size) {
    if (!block) return;
    gBytesInUse.fetch_sub(size, std::memory_order_relaxed);
#ifdef _WIN32
    LocalFree(block);
#else
    free(block);
#endif
}

size_t SysStoreBytesInUse() { return gBytesInUse.load(std::memory_order_relaxed); }
size_t SysStoreAllocations() { return gAllocations.load(std::memory_order_relaxed); }
void SysStoreFailAllocation(size_t nth) { gFailAt.store(nth, std::memory_order_relaxed); }
