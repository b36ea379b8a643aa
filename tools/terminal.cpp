#include "terminal.h"

#include <cstdio>

#include "utf8.h"
#include "windows1252.h"

namespace {

void AppendEscape(std::string &out, const char *form, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, form, value);
    out += escape;
}

void AppendTerminalText(std::string &out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsUtf8C1(text, i)) {
            AppendEscape(out, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
            i += 2;
            continue;
        }
        // A whole UTF-8 sequence passes, so the continuation bytes
        // 0x80..0x9F of a character such as U+20AC stay inside it.
        const std::size_t n = c >= 0x80 ? Utf8SequenceAt(text, i) : 1;
        if (c < 0x20 || c == 0x7f || (n == 0 && c <= 0x9f)) {
            AppendEscape(out, "\\x%02x", c);
            i += 1;
        } else {
            const std::size_t take = n == 0 ? 1 : n;
            out.append(text.data() + i, take);
            i += take;
        }
    }
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendTerminalText(out, text);
    return out;
}

void AppendCellText(std::string &out, std::string_view text) {
    if (IsPrintableAscii(text)) {
        out.append(text);
        return;
    }
    if (IsUtf8(text)) {
        AppendTerminalText(out, text);
        return;
    }
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            AppendEscape(out, "\\x%02x", c);
        } else if (c >= 0x80) {
            AppendEscape(out, "\\u%04x", Windows1252Char(c));
        } else {
            out += ch;
        }
    }
}

std::string Shortened(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    std::size_t cut = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceAt(text, i);
        const std::size_t step = n == 0 ? 1 : n;
        if (i + step > most) break;
        i += step;
        cut = i;
    }
    return std::string(text.substr(0, cut)) + "...";
}
