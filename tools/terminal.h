// Server text on its way to a terminal. A name, a link target, a date or a
// reply line comes from a server the user need not trust, and a terminal
// obeys the control characters in what it is given: ESC ] retitles the
// window, ESC [ 2J clears it, a CR or LF starts a forged row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// text with every control character written as a visible escape: the C0
// controls and DEL (bytes 0x00..0x1F and 0x7F) and the bytes 0x80..0x9F that
// are not part of a UTF-8 sequence (C1 controls to an 8-bit terminal) as
// \xHH, the UTF-8 characters U+0080..U+009F as \u00HH. Everything else,
// backslashes included, goes out as it is.
std::string TerminalText(std::string_view text);

// A table cell: TerminalText of a UTF-8 text; a text that is not UTF-8 is
// read as Windows-1252, as --json reads it, its bytes from 0x80 on written
// as \uXXXX of the character --json gives ("caf\xe9" as "caf\u00e9"), so the
// terminal is never handed a byte that is not UTF-8. Appended to out, for
// a table made of many cells.
void AppendCellText(std::string &out, std::string_view text);

// At most the first `most` bytes of text, never cutting a UTF-8 sequence in
// two, with "..." after a text that was cut.
std::string Shortened(std::string_view text, std::size_t most);
