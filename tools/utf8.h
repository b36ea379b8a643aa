// Reading server texts as UTF-8 where they are, for the tool's JSON and its
// terminal output.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence at text[i] (1 for ASCII), or
// 0 when none starts there: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut by the end of text.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);
// True when text is well-formed UTF-8 throughout.
bool IsUtf8(std::string_view text);
// True when every byte of text is printable ASCII (0x20..0x7E) and none is
// one of the bytes of `except`: a text that a table cell (or, but for its
// quotes and backslashes, a JSON string) holds as it is, as most server
// texts are.
bool IsPrintableAscii(std::string_view text, std::string_view except = {});
// True when the sequence at text[i] is one of the C1 controls U+0080 to
// U+009F (0xC2 followed by 0x80..0x9F), which terminals obey like ESC.
inline bool IsUtf8C1(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xC2 &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}
