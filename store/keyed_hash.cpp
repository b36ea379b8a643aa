#include "keyed_hash.h"

#include <string.h>

#if defined(_WIN32)
#include <windows.h>
// After windows.h: the system generator (advapi32's SystemFunction036).
#include <ntsecapi.h>
#elif defined(__EMSCRIPTEN__)
#include <time.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#endif

namespace zrsys {

namespace {
uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
    uint64_t v0, v1, v2, v3;
    void Round() {
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    }
    void Take(uint64_t m, int rounds) {
        v3 ^= m;
        for (int i = 0; i < rounds; ++i) Round();
        v0 ^= m;
    }
};

// Eight bytes as a little-endian word (every machine the library is built
// for is one).
uint64_t WordAt(const unsigned char *p) {
    uint64_t m;
    memcpy(&m, p, sizeof m);
    return m;
}

// The last n < 8 bytes, the first of them lowest.
uint64_t TailAt(const unsigned char *p, size_t n) {
    uint64_t m = 0;
    for (size_t i = n; i-- > 0;) m = (m << 8) | p[i];
    return m;
}

// Fills key from the system's random source; false where it gave nothing.
bool FromSystem(SysHashKey &key) {
#if defined(_WIN32)
    return RtlGenRandom(&key, sizeof key) != FALSE;
#elif defined(__EMSCRIPTEN__)
    // The module's host's generator (the loader's getentropy); the module
    // has no files to read.
    return getentropy(&key, sizeof key) == 0;
#else
    if (getentropy(&key, sizeof key) == 0) return true;
    // Kernels before getrandom(2).
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool whole = read(fd, &key, sizeof key) == static_cast<ssize_t>(sizeof key);
    close(fd);
    return whole;
#endif
}

SysHashKey DrawKey() {
    SysHashKey key{0, 0};
    if (FromSystem(key)) return key;
    // No random source at all: the clock and where this code and its stack
    // lie are still unknown to a server; the index's bound on a probe run
    // keeps a guessed key from costing more than a rebuild.
    SysHashKey fallback{0x9e3779b97f4a7c15u, reinterpret_cast<uintptr_t>(&key)};
#ifdef _WIN32
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    fallback.k0 ^= static_cast<uint64_t>(ticks.QuadPart) ^ (uint64_t{GetCurrentProcessId()} << 32);
#else
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    fallback.k0 ^= static_cast<uint64_t>(now.tv_sec) * 1000000007u + static_cast<uint64_t>(now.tv_nsec);
#endif
    fallback.k1 ^= reinterpret_cast<uintptr_t>(&DrawKey);
    return fallback;
}
}  // namespace

SysHashKey SysProcessHashKey() {
    // Drawn once, by whichever thread looks a name up first.
    static const SysHashKey key = DrawKey();
    return key;
}

SysHashKey SysHashKeyFor(uint32_t round) {
    SysHashKey key = SysProcessHashKey();
    if (round == 0) return key;
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(round >> (8 * i));
    SysHashKey swapped{key.k1, key.k0};
    return SysHashKey{SysKeyedHash(key, reinterpret_cast<const char *>(bytes), sizeof bytes),
                      SysKeyedHash(swapped, reinterpret_cast<const char *>(bytes), sizeof bytes)};
}

uint64_t SysSipHash(const SysHashKey &key, const char *data, size_t len, int compressionRounds, int finalRounds) {
    SipState s{key.k0 ^ 0x736f6d6570736575u, key.k1 ^ 0x646f72616e646f6du, key.k0 ^ 0x6c7967656e657261u,
               key.k1 ^ 0x7465646279746573u};
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const size_t whole = len & ~size_t(7);
    for (size_t i = 0; i < whole; i += 8) s.Take(WordAt(p + i), compressionRounds);
    s.Take((static_cast<uint64_t>(len) << 56) | TailAt(p + whole, len - whole), compressionRounds);
    s.v2 ^= 0xff;
    for (int i = 0; i < finalRounds; ++i) s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

uint64_t SysKeyedHash(const SysHashKey &key, const char *data, size_t len) { return SysSipHash(key, data, len, 1, 3); }

}  // namespace zrsys
