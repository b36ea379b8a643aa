// Names a hostile server could send against an index that hashed names
// with plain 32-bit FNV-1a: 2^levels names of 8 * levels characters that
// all share one FNV-1a hash. Each level is a pair of 8-character blocks
// that take the hash from the same state to the same state, found by the
// birthday bound in about 2^16 tries, so any choice of one block per level
// gives the same hash. Also random names of the same count and length, to
// set beside them. Both are the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::uint32_t Fnv1a(const std::string &text);
std::vector<std::string> FnvCollidingNames(unsigned levels);
std::vector<std::string> RandomNames(std::size_t count, std::size_t length);
