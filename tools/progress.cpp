#include "progress.h"

void FormatBytes(double bytes, char *out, size_t room) {
    static const char *const kUnits[] = {"B", "kB", "MB", "GB", "TB"};
    size_t unit = 0;
    while (bytes >= 1000 && unit + 1 < sizeof kUnits / sizeof kUnits[0]) {
        bytes /= 1000;
        ++unit;
    }
    std::snprintf(out, room, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, kUnits[unit]);
}

void ProgressMeter::Update(uint64_t bytes, Clock::time_point now) {
    using std::chrono::duration;
    const double seconds = duration<double>(now - start_).count();
    if (seconds < 1.0) return;
    if (shown_ && now - drawn_ < std::chrono::milliseconds(250)) return;
    char received[32], rate[32];
    FormatBytes(static_cast<double>(bytes), received, sizeof received);
    FormatBytes(static_cast<double>(bytes) / seconds, rate, sizeof rate);
    // Back to the line's start and clear it, so a shorter text leaves
    // nothing of the longer one before it.
    std::fprintf(out_, "\r\033[Kreceived %s, %s/s", received, rate);
    std::fflush(out_);
    shown_ = true;
    drawn_ = now;
}

void ProgressMeter::Erase() {
    if (!shown_) return;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    shown_ = false;
}
