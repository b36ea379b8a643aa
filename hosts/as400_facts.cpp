// What an AS/400 line shows: the owner, the size (none on a member's
// line), the date and time, and the object type, which tells directories
// (*DIR, *LIB, *FLR) from files (*FILE, *MEM, *STMF, *DOC).
//
//   OWNER1        36864 01/12/95 10:30:00   *FILE      PAYROLL
//   OWNER1                                  *MEM       PAYROLL.JAN
//   QSYS          45056 23/02/00 15:09:55   *LIB       QGPL
//   OWNER2          640 18.09.06 09:15:00   *DIR       NOTES
#include "hosts/line_readers.h"
#include "zrftpsn.h"

namespace {

uint16_t ObjectType(const SysLine &word) {
    static const char *const kDirs[] = {"*DIR", "*LIB", "*FLR"};
    static const char *const kFiles[] = {"*FILE", "*MEM", "*STMF", "*DOC"};
    for (const char *d : kDirs) {
        if (SysRunIsNoCase(word, d)) return SYS_TYPE_DIR;
    }
    for (const char *f : kFiles) {
        if (SysRunIsNoCase(word, f)) return SYS_TYPE_FILE;
    }
    return 0;
}

}  // namespace

void SysAs400ReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysLine word = SysNthWord(line.begin, line.end, 0);
    // A member's line may leave the owner's column empty.
    if (word.begin == line.begin && word.Length() != 0 && *word.begin != '*') {
        facts.owner = SysRunOf(word);
        word = SysNthWord(word.end, line.end, 0);
    }
    if (SysFactsSize(word, facts)) word = SysNthWord(word.end, line.end, 0);
    if (word.Length() != 0 && *word.begin != '*') {
        SysLine clock = SysNthWord(word.end, line.end, 0);
        bool timed = SysFindChar(clock.begin, clock.end, ':') != clock.end;
        SysFactsTime(word.begin, timed ? clock.end : word.end, context, facts);
        word = SysNthWord(timed ? clock.end : word.end, line.end, 0);
    }
    if (SysCharAt(word.begin, word.end) == '*') {
        facts.type = ObjectType(word);
        // A member is kept inside its file and has no size of its own.
        if (SysRunIsNoCase(word, "*MEM")) {
            facts.hasSize = false;
            facts.size = 0;
        }
    }
}
