/*
 * Builds sets of equally long strings that share one FNV-1a hash, and random strings to set
 * against them. FnvCollidingNames carries a hash state from level to level: CollidingPair searches
 * for two blocks that take it to the same next state, and every name so far is extended with both.
 * Each call seeds its own generator, so no call affects another.
 */
#include "colliding_names.h"

#include <unordered_map>

namespace {
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::size_t kBlock = 8;

std::uint32_t Fnv1aFrom(std::uint32_t h, const char *text, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
        h ^= static_cast<unsigned char>(text[i]);
        h *= 16777619u;
    }
    return h;
}

// A fixed generator, so every run makes the same names.
struct Random {
    // Must not start at zero: the shifts and xors below would then give zero for ever.
    std::uint64_t state;
    std::uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::string Word(std::size_t length) {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::string word(length, ' ');
        for (char &c : word) c = kLetters[Next() % (sizeof kLetters - 1)];
        return word;
    }
};

struct BlockPair {
    std::string a, b;
    std::uint32_t after;  // the hash both leave behind
};

// Two different blocks that take the hash from `from` to one state.
BlockPair CollidingPair(std::uint32_t from, Random &random) {
    std::unordered_map<std::uint32_t, std::string> seen;
    seen.reserve(1 << 18);
    for (;;) {
        std::string block = random.Word(kBlock);
        const std::uint32_t h = Fnv1aFrom(from, block.data(), block.size());
        // emplace keeps the first block found for a hash. Drawing that very block again is no
        // pair, so the search goes on.
        auto [at, added] = seen.emplace(h, block);
        if (!added && at->second != block) return {at->second, block, h};
    }
}
}  // namespace

std::uint32_t Fnv1a(const std::string &text) { return Fnv1aFrom(kFnvOffset, text.data(), text.size()); }

// Starts from one empty name, which is the whole result for zero levels; two levels give four
// names of 16 characters.
std::vector<std::string> FnvCollidingNames(unsigned levels) {
    Random random{0x2545f4914f6cdd1du};
    std::vector<std::string> names{""};
    std::uint32_t state = kFnvOffset;
    for (unsigned level = 0; level < levels; ++level) {
        const BlockPair pair = CollidingPair(state, random);
        state = pair.after;
        std::vector<std::string> longer;
        longer.reserve(names.size() * 2);
        for (const std::string &name : names) {
            longer.push_back(name + pair.a);
            longer.push_back(name + pair.b);
        }
        names.swap(longer);
    }
    return names;
}

std::vector<std::string> RandomNames(std::size_t count, std::size_t length) {
    Random random{0x9e3779b97f4a7c15u};
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) names.push_back(random.Word(length));
    return names;
}
