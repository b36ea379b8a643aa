// A keyed hash for the name index: SipHash-1-3 under a secret key, so that
// names sent by a server cannot be chosen to share a hash (with an unkeyed
// hash a few thousand such names make every lookup walk all of them).
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace zrsys {

struct SysHashKey {
    uint64_t k0;
    uint64_t k1;
};

// The process's key, drawn from the system's random source on first use
// (getrandom or /dev/urandom, the Windows system generator, the module's
// host in WebAssembly); the same for every listing from then on.
SysHashKey SysProcessHashKey();

// A key of its own for each value of `round`, all from the process's key:
// an index whose names met by chance with one key takes the next.
SysHashKey SysHashKeyFor(uint32_t round);

// SipHash-1-3 of the len bytes at data (data may be null when len is 0).
uint64_t SysKeyedHash(const SysHashKey &key, const char *data, size_t len);
// SipHash with the given rounds per word and at the end (2 and 4 are the
// published reference's, which the tests hold this to).
uint64_t SysSipHash(const SysHashKey &key, const char *data, size_t len, int compressionRounds, int finalRounds);

}  // namespace zrsys
