// A one-line meter of a transfer on a terminal: bytes received and rate,
// drawn only once the transfer has run for a second, so quick fetches show
// nothing, and erased when it ends, so what is left on the terminal is the
// command's own output.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

class ProgressMeter {
public:
    using Clock = std::chrono::steady_clock;

    // Draws on out, which the caller has found to be a terminal.
    explicit ProgressMeter(std::FILE *out) : out_(out), start_(Clock::now()) {}
    ProgressMeter(const ProgressMeter &) = delete;
    ProgressMeter &operator=(const ProgressMeter &) = delete;
    ~ProgressMeter() { Erase(); }

    // The bytes received so far, at now; redraws at most four times a second.
    void Update(uint64_t bytes, Clock::time_point now = Clock::now());
    // Clears the line if it was drawn.
    void Erase();

private:
    std::FILE *out_;
    Clock::time_point start_;
    Clock::time_point drawn_{};
    bool shown_ = false;
};

// "12.3 MB" and the like: bytes in units of 1000.
void FormatBytes(double bytes, char *out, size_t room);
