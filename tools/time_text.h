// An entry's time as the tool shows it, written into the output in place:
// a listing of 10^6 entries would otherwise make a string for each.
#pragma once

#include <string>

#include "zrftpsn.hpp"

// Appends zrftpsn::to_string(t) to out: ISO 8601 to the time's precision.
void AppendTimeText(std::string &out, const zrftpsn::Timestamp &t);
