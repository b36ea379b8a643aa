#include "json.h"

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
    const bool utf8 = IsUtf8(text);
    std::string out = "\"";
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
                } else if (c < 0x20 || (c >= 0x80 && !utf8)) {
                    AppendEscape(out, Windows1252Char(c));
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}
