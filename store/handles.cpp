// The handle table: a slot per handle ever given out, and a min-heap of
// the closed ones below the highest, so the lowest free handle is the top
// of the heap or one past the highest. One lock guards the table; it is
// taken once per lookup, never per entry.
#include <limits.h>
#include <stdint.h>
#include <string.h>

#include <mutex>
#include <new>

#include "index.h"
#include "memory.h"
#include "store.h"

namespace {
std::mutex gLock;
SysList **gSlots = nullptr;  // gSlots[h]: listing h, nullptr when closed
int *gClosed = nullptr;      // min-heap of closed handles, room for gCapacity
int gClosedCount = 0;
int gHighest = 0;   // every handle up to it is open or in gClosed
int gCapacity = 0;  // slots 0 .. gCapacity - 1 (slot 0 is never used)

// The listing whose entries this thread is adding now (SysListInUse), in
// one record so that reaching it is one thread-local access. In an ELF
// shared library the default model reaches it through a call per access;
// the initial-exec model is one load, at the cost of a few bytes of the
// static thread-local space the C library sets aside for such libraries.
#if defined(__ELF__) && defined(__GNUC__)
#define SYS_FAST_TLS __attribute__((tls_model("initial-exec")))
#else
#define SYS_FAST_TLS
#endif
thread_local SysListInUse::Record tInUse SYS_FAST_TLS = {0, nullptr, nullptr, nullptr, 0};

void PushClosed(int handle) {
    int i = gClosedCount++;
    while (i > 0) {
        int parent = (i - 1) / 2;
        if (gClosed[parent] <= handle) break;
        gClosed[i] = gClosed[parent];
        i = parent;
    }
    gClosed[i] = handle;
}

int PopClosed() {
    int top = gClosed[0];
    int moved = gClosed[--gClosedCount];
    int i = 0;
    for (;;) {
        int child = 2 * i + 1;
        if (child >= gClosedCount) break;
        if (child + 1 < gClosedCount && gClosed[child + 1] < gClosed[child]) ++child;
        if (moved <= gClosed[child]) break;
        gClosed[i] = gClosed[child];
        i = child;
    }
    if (gClosedCount > 0) gClosed[i] = moved;
    return top;
}

// NOLINTNEXTLINE(bugprone-sizeof-expression): the slots hold pointers, so a slot is a pointer's size
size_t TableBytes(int capacity) { return static_cast<size_t>(capacity) * (sizeof(SysList *) + sizeof(int)); }

// Doubles the table; false when the heap refuses (nothing changes then).
bool Grow() {
    if (gCapacity > INT_MAX / 2) return false;
    int capacity = gCapacity ? gCapacity * 2 : 64;
    // One block: the slots, then the heap of closed handles.
    auto *slots = static_cast<SysList **>(SysStoreAlloc(TableBytes(capacity)));
    if (!slots) return false;
    int *closed = reinterpret_cast<int *>(slots + capacity);
    if (gCapacity) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): the slots hold pointers
        memcpy(slots, gSlots, sizeof(SysList *) * static_cast<size_t>(gCapacity));
        memcpy(closed, gClosed, sizeof(int) * static_cast<size_t>(gClosedCount));
    }
    SysStoreFree(gSlots, TableBytes(gCapacity));
    gSlots = slots;
    gClosed = closed;
    gCapacity = capacity;
    return true;
}

SysList *FindLocked(int list) { return list > 0 && list <= gHighest ? gSlots[list] : nullptr; }

void FreeList(SysList *l) {
    SysIndexDrop(*l);
    SysEntriesFree(*l);
    SysStoreFree(l, sizeof *l);
}
}  // namespace

int SysListCreate() {
    auto *l = static_cast<SysList *>(SysStoreAlloc(sizeof(SysList)));
    if (!l) return 0;
    new (l) SysList();
    std::lock_guard<std::mutex> hold(gLock);
    int handle;
    if (gClosedCount > 0) {
        handle = PopClosed();
    } else {
        if (gHighest == INT_MAX || (gHighest + 1 >= gCapacity && !Grow())) {
            SysStoreFree(l, sizeof *l);
            return 0;
        }
        handle = ++gHighest;
    }
    l->handle = handle;
    gSlots[handle] = l;
    return handle;
}

SysList *SysListFind(int list) {
    std::lock_guard<std::mutex> hold(gLock);
    return FindLocked(list);
}

void SysListDestroy(int list) {
    SysList *l;
    {
        std::lock_guard<std::mutex> hold(gLock);
        l = FindLocked(list);
        if (!l) return;
        gSlots[list] = nullptr;
        PushClosed(list);
    }
    if (tInUse.handle == list) tInUse.list = nullptr;
    FreeList(l);
}

SysListInUse::SysListInUse(int list, const char *text, size_t len) : outer_(tInUse) {
    SysList *l = SysListFind(list);
    tInUse = {list, l, text, text ? text + len : nullptr, l ? l->arena.bytesCut : 0};
}

SysListInUse::~SysListInUse() { tInUse = outer_; }

// The listing an entry is added to: the one in use on this thread needs no
// lock.
SysList *SysListForAdding(int list) {
    const SysListInUse::Record &inUse = tInUse;
    if (list != 0 && list == inUse.handle) return inUse.list;
    return SysListFind(list);
}

size_t SysArenaBytesExpected(const SysList &list, const char *raw, size_t rawLen, size_t bytes) {
    const SysListInUse::Record &inUse = tInUse;
    auto at = reinterpret_cast<uintptr_t>(raw), text = reinterpret_cast<uintptr_t>(inUse.text);
    if (inUse.list != &list || !inUse.text || at < text || rawLen > reinterpret_cast<uintptr_t>(inUse.end) - at) {
        return 0;
    }
    // Bytes per character of the text so far, this entry included; the
    // lines of one listing are much alike.
    const char *after = raw + rawLen;
    double cut = static_cast<double>(list.arena.bytesCut - inUse.cutBefore + bytes);
    double rate = cut / static_cast<double>(after - inUse.text + 1);
    return bytes + static_cast<size_t>(rate * static_cast<double>(inUse.end - after));
}
