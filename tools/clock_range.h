// The moments a std::chrono::system_clock time point holds. Its ticks are
// nanoseconds with libstdc++, so it reaches from 1677-09-21 to 2262-04-11
// only, and a moment outside that, converted, wraps into a wrong year.
#pragma once

#include <chrono>
#include <cstdint>

// True when a time point of the clock holds this many seconds since 1970.
inline bool ClockHolds(std::int64_t secondsSince1970) {
    using Seconds = std::chrono::seconds;
    using Ticks = std::chrono::system_clock::duration;
    constexpr auto most = std::chrono::duration_cast<Seconds>(Ticks::max()).count();
    constexpr auto least = std::chrono::duration_cast<Seconds>(Ticks::min()).count();
    return secondsSince1970 >= least && secondsSince1970 <= most;
}
