// VMS directory listings and name lists. A listing has one line per file,
// beginning with the name and its version; the size, date, owner and
// protection columns that follow (on the same line, or on a continuation
// line when the name is long) are left to the line reader (vms_facts.cpp),
// which gets a continuation line kept with its entry. An entry line is recognised by
// the ';' before the version, a directory by its type DIR. Heading and
// totals lines hold no ';' in their first word and so give nothing; a
// continuation line begins with spaces, so its name is empty.
//
//   Directory USER1:[SMITH]
//   LOGIN.COM;3                1  12-JAN-95 10:11:12  [SMITH]  (RWED,RWED,RE,)
//   A_RATHER_LONG_FILE_NAME_FOR_A_REPORT.TXT;12
//                             40  13-JAN-95 09:00:00  [SMITH]  (RWED,RWED,RE,)
//   Total of 2 files, 41 blocks.
//
// Some servers write every name in full, with device and directory:
//   USER1:[SMITH]NOTES.TXT;3   2  14-JAN-95 08:30:00  [SMITH]  (RWED,RWED,RE,)
//
// Name list:
//   WORK.DIR;1
#include "hosts/vms_list.h"

#include <string.h>

#include "store/text.h"

namespace {

// 1 when the n characters at word hold the ';' before a version.
int SysVmsHasVersion(const char *word, size_t n) { return n > 0 && memchr(word, ';', n) != nullptr; }

// 1 when the n characters at word name a directory file: the text from the
// last '.' (not in the first position) begins with ".DIR;", all five
// characters within the word. WORK.DIR without a version is a file.
int SysVmsIsDirFile(const char *word, size_t n) {
    for (size_t i = n; i-- > 1;) {
        if (word[i] != '.') continue;
        return n - i >= 5 && SysStrNICmp(word + i, ".DIR;", 5) == 0;
    }
    return 0;
}

// Adds the entry of a listing line or name-list line: size 0, no date, the
// type decided from the name alone.
void SysVmsAddEntry(SysList &list, const SysLine &line, const char *name, size_t nameLen) {
    uint16_t type = SysVmsIsDirFile(name, nameLen) ? SYS_TYPE_DIR : SYS_TYPE_FILE;
    SysEntryAddLine(list, line, type, {name, name + nameLen});
}

// A line that gives no entry but begins with a space, after an entry whose
// line holds its name alone, is where the server wrote that entry's
// columns (a name too long to share its line with them): it is kept with
// the entry for its line reader. Found after the entry has been stored,
// so a reply handed over in pieces split between the two lines reads as
// the whole reply does.
void SysVmsKeepContinuation(SysList &list, const SysLine &line) {
    const SysEntry *last = list.last;
    if (!last || SysCharAt(line.begin, line.end) != ' ' || SysSkipSpaces(line.begin, line.end) == line.end) return;
    const char *raw = last->Raw(), *rawEnd = raw + last->rawLen;
    if (SysSkipSpaces(SysSkipWord(raw, rawEnd), rawEnd) != rawEnd || last->More().Length() != 0) return;
    SysEntryKeepMore(list, line.begin, line.Length());
}

}  // namespace

// Reads lines until one gives an entry, adds it and returns the start of
// the next line (nullptr when none does). The first word of a line runs to a
// space or a ']'. Ending at a ']' it is a directory part, as in the full
// full file name USER1:[SMITH]NOTES.TXT;3: the name begins just after
// the ']', and that offset is the name column for the rest of the listing.
const char *SysVmsFirstEntry(SysList &list, const char *text, const char *end, SysVmsColumns *columns) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        *columns = SysVmsColumns();
        const char *word = line.begin;
        const char *wordEnd = word;
        while (wordEnd < line.end && *wordEnd != ' ' && *wordEnd != ']') ++wordEnd;
        if (wordEnd < line.end && *wordEnd == ']') {
            word = wordEnd + 1;
            columns->nameCol = SysLineOffset(line, word);
            wordEnd = SysSkipWord(word, line.end);
        }
        size_t n = static_cast<size_t>(wordEnd - word);
        if (!SysVmsHasVersion(word, n)) {
            SysVmsKeepContinuation(list, line);
            continue;
        }
        SysVmsAddEntry(list, line, word, n);
        return text;
    }
    return nullptr;
}

// Reads every line of [pos, end) at the first entry's name column: the
// name is the word that begins there (a ']' does not end it); a line that
// is too short or has a space there has none.
void SysVmsRestEntries(SysList &list, const char *pos, const char *end, const SysVmsColumns &columns) {
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) {
        const char *name = SysLineColumn(line, columns.nameCol);
        size_t n = static_cast<size_t>(SysSkipWord(name, line.end) - name);
        if (SysVmsHasVersion(name, n)) {
            SysVmsAddEntry(list, line, name, n);
        } else {
            SysVmsKeepContinuation(list, line);
        }
    }
}

// One entry per non-empty line: the whole line is the name, spaces
// included, and no version is required.
void SysVmsNameListParse(SysList &list, const char *text, const char *end) {
    SysLine line;
    while (SysTakeLine(&text, end, &line)) {
        if (line.Length() > 0) SysVmsAddEntry(list, line, line.begin, line.Length());
    }
}
