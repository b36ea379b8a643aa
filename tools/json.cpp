#include "json.h"

#include <cstdint>
#include <cstdio>

#include "utf8.h"
#include "windows1252.h"

namespace {

void AppendEscape(std::string &out, unsigned codePoint) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", codePoint);
    out += escape;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

bool AppendJsonString(std::string &out, std::string_view text) {
    out += '"';
    // The common text, printable ASCII without a quote or a backslash, as
    // it is.
    if (IsPrintableAscii(text, "\"\\")) {
        out.append(text);
        out += '"';
        return true;
    }
    const bool utf8 = IsUtf8(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (utf8 && IsUtf8C1(text, i)) {
                    // A C1 control is valid JSON as it is, but a script
                    // that prints the value would hand it to a terminal.
                    AppendEscape(out, static_cast<unsigned char>(text[++i]));
                } else if (c < 0x20 || c == 0x7f || (c >= 0x80 && !utf8)) {
                    // DEL too: valid JSON raw, and a terminal's to act on.
                    AppendEscape(out, Windows1252Char(c));
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return utf8;
}

std::string Base64(std::string_view text) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::size_t n = text.size() - i < 3 ? text.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = group << 8 | (k < n ? static_cast<unsigned char>(text[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}
