// The MVS listing parsers: data sets and members on IBM servers, data sets
// on Interlink servers, kept apart from mvs.cpp for the length of their
// column rules (mvs_list.h). A data set's line whose ten attribute words
// stand whole is read by its words, wherever z/OS pads its columns; other
// lines at the columns of the first entry.
//
//   WORK01  PO  USER.SOURCE            (data sets of the prefix USER.)
//   WORK02 3390   2003/07/23  1    9  U        0  6447  PO-E 81-MVS.DIR
//   SAVE00 3390   2004/06/23  1    1  FB     128  6144  PS    INCOMING.RPTBM023
//   MIGRATED    USER.OLD
//   PROG1     01.02 95/01/12 95/02/03 10:30   40   38    0 USER1   (members)
//   USER.SOURCE  WORK01  PO            (Interlink)
#include "hosts/mvs_list.h"

#include "hosts/shape_scan.h"
#include "store/text.h"

namespace zrsys {

namespace {

// The type that the organisation code at codeCol gives, or SYS_TYPE_UNKNOWN
// when no code stands there (a column outside the line included). Only one
// or two characters are looked at, so PO-E reads as PO.
uint16_t SysMvsCodeType(const SysLine &line, int codeCol, bool interlink) {
    if (codeCol < 0 || static_cast<size_t>(codeCol) >= line.Length()) return SYS_TYPE_UNKNOWN;
    const char *code = line.begin + codeCol;
    char next = code + 1 < line.end ? code[1] : '\0';
    if (*code == 'B') return SYS_TYPE_DIR;
    if (*code == 'P' && next == 'O') return SYS_TYPE_DIR;
    if (*code == '*' && interlink) return SYS_TYPE_FILE;
    if (*code == 'A') return SYS_TYPE_FILE;
    if (*code == 'P' && next == 'S') return SYS_TYPE_FILE;
    return SYS_TYPE_UNKNOWN;
}

// A migrated data set's line begins with MIGRAT in any case (Migrated).
bool SysMvsIsMigrated(const SysLine &line) { return line.Length() >= 6 && SysStrNICmp(line.begin, "MIGRAT", 6) == 0; }

// Whether a whole word is an organisation code that gives a type: A, B, PO
// or PS, and PO-E or PS-E. Away from the code column only a whole code
// counts, or a heading's or another host's word that merely begins with
// those letters (Attributes, Bytecount, POVOL01) would give an entry.
bool SysMvsIsCodeWord(const SysLine &word) {
    const char *w = word.begin;
    size_t n = word.Length();
    if (n == 1) return *w == 'A' || *w == 'B';
    if ((n != 2 && n != 4) || w[0] != 'P' || (w[1] != 'O' && w[1] != 'S')) return false;
    return n == 2 || (w[2] == '-' && w[3] == 'E');
}

// The organisation word that ends before the name, one or more spaces
// between them, where it is a code: a PDSE's four-letter PO-E ends one
// column nearer the name than a two-letter code, so the code column four
// before the name lands inside it. Empty when the name does not begin a
// word or the word is no code.
SysLine SysMvsCodeBeforeName(const SysLine &line, const char *name) {
    SysLine none{name, name};
    if (name == line.begin || name[-1] != ' ') return none;
    SysLine word = SysWordBefore(line.begin, name);
    return SysMvsIsCodeWord(word) ? word : none;
}

// The type of a data-set line whose name is [name, nameEnd) and whose code
// stands at codeCol or, where none stands there, before the name; or
// SYS_TYPE_UNKNOWN when the line gives no entry. A migrated data set is a
// file whatever its name, an empty one included.
uint16_t SysMvsDataSetType(const SysLine &line, const char *name, const char *nameEnd, int codeCol) {
    if (SysMvsIsMigrated(line)) return SYS_TYPE_FILE;
    if (name == nameEnd) return SYS_TYPE_UNKNOWN;
    uint16_t type = SysMvsCodeType(line, codeCol, false);
    if (type != SYS_TYPE_UNKNOWN) return type;
    SysLine code = SysMvsCodeBeforeName(line, name);
    return code.Length() ? SysMvsCodeType(line, SysLineOffset(line, code.begin), false) : SYS_TYPE_UNKNOWN;
}

// A data set's organisation word: a code that gives a type, or one of the
// others z/OS writes (direct, indexed, VSAM, a generation data group, none).
bool IsOrganisationWord(const SysLine &word) {
    static const char *const kOthers[] = {"DA", "IS", "VS", "VSAM", "GDG", "NONE"};
    if (SysMvsIsCodeWord(word)) return true;
    for (const char *code : kOthers) {
        if (SysRunIsNoCase(word, code)) return true;
    }
    return false;
}

// A record format (FB, VBA, U) or the ? of a data set whose format is not
// known.
bool IsRecordFormat(const SysLine &word) {
    if (SysRunIsNoCase(word, "?")) return true;
    if (word.Length() == 0 || word.Length() > 4) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        if (!SysIsUpper(static_cast<unsigned char>(*p))) return false;
    }
    return true;
}

bool IsVolume(const SysLine &word) {
    if (word.Length() == 0 || word.Length() > 6) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!SysIsUpper(c) && !SysIsDigit(c) && c != '$' && c != '#' && c != '@' && c != '-') return false;
    }
    return true;
}

// A device type: 3390, or a word such as TAPE or SYSDA.
bool IsUnit(const SysLine &word) {
    if (word.Length() == 0 || word.Length() > 8) return false;
    for (const char *p = word.begin; p < word.end; ++p) {
        if (!SysIsAlnum(static_cast<unsigned char>(*p))) return false;
    }
    return true;
}

}  // namespace

SysMvsDataSetFields SysMvsReadDataSetFields(const SysLine &line) {
    SysMvsDataSetFields f;
    SysWords words{line.begin, line.end};
    while (f.count <= SysMvsDataSetFields::kAttributeWords && !words.AtEnd()) f.words[f.count++] = words.Next();
    return f;
}

bool SysMvsIsAttributeLine(const SysMvsDataSetFields &f) {
    if (f.count != SysMvsDataSetFields::kAttributeWords) return false;
    const SysLine *w = f.words;
    bool referred =
        SysShapeIsNumericDate(w[2], SysDateOrder::YearMonthDay, '/', false) || SysRunIsNoCase(w[2], "**NONE**");
    return IsVolume(w[0]) && IsUnit(w[1]) && referred && SysShapeIsDigits(w[3]) && SysShapeIsDigits(w[4]) &&
           IsRecordFormat(w[5]) && SysShapeIsDigits(w[6]) && SysShapeIsDigits(w[7]) && IsOrganisationWord(w[8]);
}

uint16_t SysMvsOrganisationType(const SysLine &word) {
    if (!SysMvsIsCodeWord(word)) return SYS_TYPE_UNKNOWN;
    bool partitioned = word.Length() > 1 && word.begin[1] == 'O';
    return *word.begin == 'B' || partitioned ? SYS_TYPE_DIR : SYS_TYPE_FILE;
}

namespace {

// The entry of a data set whose attribute words stand whole, by its words:
// its name and the type of its organisation; false where the line is not
// such a line or its organisation gives no type.
bool AddAttributeLine(SysList &list, const SysLine &line, const SysMvsDataSetFields &f) {
    if (!SysMvsIsAttributeLine(f)) return false;
    uint16_t type = SysMvsOrganisationType(f.Organisation());
    if (type == SYS_TYPE_UNKNOWN) return false;
    SysEntryAddLine(list, line, type, f.Name());  // a lost entry still counts as read
    return true;
}

}  // namespace

// The data-set name is the line's last word; its organisation code stands
// four columns before it, or is a PDSE's PO-E before the name. A heading
// line has some other letter in both places.
const char *SysMvsDataSetFirstEntry(SysList &list, const char *text, const char *end, SysMvsDataSetColumns *columns) {
    *columns = SysMvsDataSetColumns();
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *name = line.end;
        while (name > line.begin && name[-1] != ' ') --name;  // a trailing space leaves it empty
        int nameCol = SysLineOffset(line, name);
        int codeCol = nameCol - 4;
        uint16_t type = SysMvsDataSetType(line, name, line.end, codeCol);
        SysLine code = SysMvsCodeBeforeName(line, name);
        bool codeElsewhere = !SysMvsIsMigrated(line) && SysMvsCodeType(line, codeCol, false) == SYS_TYPE_UNKNOWN;
        // Away from the code column only a four-letter code fixes the
        // columns: a first line with a shorter code elsewhere (PS two
        // spaces late) would misread every later line at them, unless its
        // attribute words stand whole (z/OS pads its organisation column):
        // then its own code and name columns are the listing's.
        if (type == SYS_TYPE_UNKNOWN || (codeElsewhere && code.Length() != 4)) {
            SysMvsDataSetFields f = SysMvsReadDataSetFields(line);
            if (!AddAttributeLine(list, line, f)) continue;
            columns->codeCol = SysLineOffset(line, f.Organisation().begin);
            columns->nameCol = SysLineOffset(line, f.Name().begin);
            return text;
        }
        SysEntryAddLine(list, line, type, {name, line.end});  // a lost entry still counts as read
        if (codeElsewhere) {
            // A PDSE first: the later lines are read at the columns that a
            // two-letter code at the same place would have given, so the
            // lines of the other data sets read as they did before.
            codeCol = SysLineOffset(line, code.begin);
            nameCol = codeCol + 4;
        }
        columns->codeCol = codeCol;
        columns->nameCol = nameCol;
        return text;
    }
    return nullptr;
}

// Later lines are read at the first entry's columns: the name runs from the
// name column to its first space, and the code is the one at the code
// column or the word before the name. Where PO-E stands at the code column
// it fills the name column's space, and the name is the word after it.
void SysMvsDataSetRestEntries(SysList &list, const char *pos, const char *end, const SysMvsDataSetColumns &columns) {
    const int32_t codeCol = columns.codeCol, nameCol = columns.nameCol;
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        if (AddAttributeLine(list, line, SysMvsReadDataSetFields(line))) continue;
        const char *name = SysLineColumn(line, nameCol);
        const char *nameEnd = SysSkipWord(name, line.end);
        const char *code = SysLineColumn(line, codeCol);
        if (name == nameEnd && codeCol >= 0 && code < name && SysSkipWord(code, name) == name &&
            SysMvsIsCodeWord({code, name}) && !SysMvsIsMigrated(line)) {
            name = SysSkipSpaces(name, line.end);
            nameEnd = SysSkipWord(name, line.end);
        }
        uint16_t type = SysMvsDataSetType(line, name, nameEnd, codeCol);
        if (type != SYS_TYPE_UNKNOWN) SysEntryAddLine(list, line, type, {name, nameEnd});
    }
}

// A member is named by the line's first word from column 0; a line that
// begins with a space (a heading) gives nothing.
static bool SysMvsMemberLine(SysList &list, const SysLine &line) {
    const char *name = line.begin;
    const char *nameEnd = SysSkipWord(name, line.end);
    if (name == nameEnd) return false;
    SysEntryAddLine(list, line, SYS_TYPE_FILE, {name, nameEnd});
    return true;
}

const char *SysMvsMemberFirstEntry(SysList &list, const char *text, const char *end, SysMvsMemberColumns *) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (SysMvsMemberLine(list, line)) return text;
    }
    return nullptr;
}

void SysMvsMemberRestEntries(SysList &list, const char *pos, const char *end, const SysMvsMemberColumns &) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) SysMvsMemberLine(list, line);
}

// The name of an Interlink line: its first word without the first offset
// characters (the directory prefix). A first word no longer than the prefix
// gives an empty name rather than one taken from the volume column.
static SysLine SysMvsInterlinkName(const SysLine &line, size_t offset) {
    const char *nameEnd = SysSkipWord(line.begin, line.end);
    size_t wordLen = static_cast<size_t>(nameEnd - line.begin);
    return {line.begin + (offset < wordLen ? offset : wordLen), nameEnd};
}

SysMvsInterlinkColumns SysMvsInterlinkPrefix(const char *dirPath) {
    SysMvsInterlinkColumns columns;
    size_t pathLen = 0;
    while (dirPath[pathLen] != '\0') ++pathLen;
    columns.prefixLen = pathLen > 0 && dirPath[pathLen - 1] == '.' ? pathLen : 0;
    return columns;
}

// The code column follows the first word; a six-character word there is a
// volume serial (or MIGRAT), and the code is the word after it. The prefix
// comes in the record.
const char *SysMvsInterlinkFirstEntry(SysList &list, const char *text, const char *end,
                                      SysMvsInterlinkColumns *columns) {
    const size_t offset = columns->prefixLen;
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        const char *word1End = SysSkipWord(line.begin, line.end);
        const char *code = SysSkipSpaces(word1End, line.end);
        const char *codeEnd = SysSkipWord(code, line.end);
        if (codeEnd - code == 6) {
            code = SysSkipSpaces(codeEnd, line.end);
            codeEnd = SysSkipWord(code, line.end);
        }
        if (code == codeEnd) continue;
        int codeCol = SysLineOffset(line, code);
        uint16_t type = SysMvsCodeType(line, codeCol, true);
        if (type == SYS_TYPE_UNKNOWN) continue;
        SysEntryAddLine(list, line, type, SysMvsInterlinkName(line, offset));
        columns->codeCol = codeCol;
        return text;
    }
    return nullptr;
}

// Later lines take their code from the first entry's code column; a space or
// the end of the line there is no code.
void SysMvsInterlinkRestEntries(SysList &list, const char *pos, const char *end,
                                const SysMvsInterlinkColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        uint16_t type = SysMvsCodeType(line, columns.codeCol, true);
        if (type == SYS_TYPE_UNKNOWN) continue;
        SysEntryAddLine(list, line, type, SysMvsInterlinkName(line, columns.prefixLen));
    }
}

}  // namespace zrsys
