// JSON text for the tool's --json output, which scripts read line by line.
#pragma once

#include <string>
#include <string_view>

// text as a JSON string, quotes included. A valid UTF-8 text is written as
// it is, but for its C1 controls (U+0080..U+009F), which are escaped; any
// other is taken as Windows-1252, the code page of most servers that send
// 8-bit names, and its bytes from 0x80 on are written as \uXXXX escapes of
// their characters (the five bytes that code page leaves undefined as
// U+0081, U+008D, U+008F, U+0090, U+009D). So every output parses.
std::string JsonString(std::string_view text);
// The same JSON string appended to out, for output made of many of them.
// Gives whether text was read as UTF-8 (false: as Windows-1252).
bool AppendJsonString(std::string &out, std::string_view text);
// The bytes of text in base64 (RFC 4648, with padding), for a text that
// is not UTF-8, whose bytes a JSON string gives only as characters.
std::string Base64(std::string_view text);
