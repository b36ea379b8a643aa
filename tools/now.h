// The --now option of list and fetch: the moment that dates listed without
// a year are read against, for output that does not change with the clock.
#pragma once

#include <chrono>
#include <string>

// Reads YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS, each with an
// optional trailing Z, as a time in UTC. Throws UsageError for any other
// text, an impossible date or time, or a moment the clock cannot hold.
std::chrono::system_clock::time_point NowOrFail(const std::string &text);
