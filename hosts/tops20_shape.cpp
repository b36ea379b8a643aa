// The shape of a TOPS-20 listing line: the size in pages, the date
// DD-Mon-YY, the time and the name with its generation. The listing opens
// with the structure and directory it lists.
//
//   PS:<SMITH>
//      12 12-Jan-95 10:11:12 LOGIN.CMD.3
#include "hosts/line_shapes.h"
#include "hosts/shape_scan.h"

namespace {

// "PS:<SMITH>": a structure and a directory in angle brackets.
bool IsDirectoryHeading(const char *line, const char *end) {
    SysWords words{line, end};
    SysLine word = words.Next();
    const char *colon = SysFindChar(word.begin, word.end, ':');
    return words.AtEnd() && colon > word.begin && SysCharAt(colon + 1, word.end) == '<' && word.end[-1] == '>';
}

}  // namespace

SysShape SysTops20LineShape(const char *line, const char *end) {
    if (IsDirectoryHeading(line, end)) return SysShape::Extra;
    SysWords words{line, end};
    if (!SysShapeIsDigits(words.Next()) || !SysShapeIsDashedMonthDate(words.Next()) ||
        !SysShapeIsClock(words.Next(), true)) {
        return SysShape::No;
    }
    SysLine name = words.Rest();
    return SysFindChar(name.begin, name.end, '.') < name.end ? SysShape::Entry : SysShape::No;
}
