// Standard output gathered into large writes. A listing's table or JSON
// Lines are millions of short pieces, and a stream call for each costs more
// than making them, as does a string's growth check for each: a writer asks
// for room for all of one row at once, fills it through a plain pointer,
// and says where the row ends. What is held goes out through std::cout (so
// in order with what else the tool prints) whenever it has grown past a
// block, and at the end.
#pragma once

#include <cstddef>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

class OutputBuffer {
public:
    OutputBuffer() : held_(2 * kBlock) {}
    ~OutputBuffer() { Flush(); }
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    // Where the next `room` bytes go: the caller writes at most that many
    // and then calls Written with the end of what it wrote.
    char *Room(std::size_t room) {
        if (held_.size() - used_ < room) {
            Flush();
            if (held_.size() < room) held_.resize(room);
        }
        return held_.data() + used_;
    }
    // The bytes up to end, within the last Room, are to go out; a block
    // or more of them goes out now.
    void Written(const char *end) {
        used_ = static_cast<std::size_t>(end - held_.data());
        if (used_ >= kBlock) Flush();
    }
    // Writes out what is held.
    void Flush() {
        std::cout.write(held_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::vector<char> held_;
    std::size_t used_ = 0;
};

// Copies text to at, giving the end of the copy: the step every writer of
// rows takes for each of its pieces.
inline char *Put(char *at, std::string_view text) {
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    return at + text.size();
}
