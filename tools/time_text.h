// An entry's time as the tool shows it, written into the output in place:
// a listing of 10^6 entries would otherwise make a string for each.
#pragma once

#include <cstddef>

#include "zrftpsn.hpp"

// The length of zrftpsn::to_string(t), known without writing it: what a
// table's column needs to be as wide as its longest time.
std::size_t TimeTextLength(const zrftpsn::Timestamp &t);
// Writes zrftpsn::to_string(t), ISO 8601 to the time's precision, at `at`,
// which has room for TimeTextLength(t) bytes; gives the end of it.
char *PutTimeText(char *at, const zrftpsn::Timestamp &t);
