// Standard output gathered into large writes. A listing's table or JSON
// Lines are millions of short pieces, and a stream call for each costs more
// than making them: the pieces are appended to one text, which goes out
// through std::cout (so in order with what else the tool prints) whenever
// it has grown past a block, and at the end.
#pragma once

#include <cstddef>
#include <iostream>
#include <string>

class OutputBuffer {
public:
    OutputBuffer() { text_.reserve(kBlock + kBlock / 4); }
    ~OutputBuffer() { Flush(); }
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    // What is still to go out: the caller appends to it.
    std::string &text() { return text_; }
    // Writes the text out once it holds a block or more.
    void Written() {
        if (text_.size() >= kBlock) Flush();
    }
    // Writes out what the text holds.
    void Flush() {
        std::cout.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::string text_;
};
