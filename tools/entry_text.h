// The pieces of an entry that the table and JSON Lines both write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zrftpsn.hpp"

// The type's name as the tool shows it: the library's own words, made once.
std::string_view TypeText(zrftpsn::EntryType type);

// The room a number's decimal digits need at most.
constexpr std::size_t kNumberRoom = 20;
// The number of decimal digits of value.
std::size_t DigitCount(std::uint64_t value);
// value's decimal digits at `at` (room kNumberRoom); gives their end.
char *PutNumber(char *at, std::uint64_t value);
