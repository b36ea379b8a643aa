// Which parser reads a listing best: MLSD and EPLF by the shape of their
// lines, the host listings by reading them with every host's parser.
//
//   modify=20240115103000;perm=r;size=3;type=file; notes.txt     (MLSD)
//   +i8388621.48594,m825718503,r,s280,	djb.html                  (EPLF)
//   -rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt
#include "ident/listing.h"

#include "frame/sys.h"
#include "hosts/mlsd.h"
#include "store/store.h"
#include "store/text.h"

namespace {

// Enough lines to tell the forms apart, few enough that a long listing
// costs no more than a short one.
constexpr int kLinesRead = 20;

// "facts SP name": a first word (after the one space of an MLST entry
// line) that holds a '=' and ends with ';', and a name after it.
bool HasMlsdShape(const SysLine &line) {
    const char *facts = SysCharAt(line.begin, line.end) == ' ' ? line.begin + 1 : line.begin;
    const char *factsEnd = SysSkipWord(facts, line.end);
    return factsEnd != facts && factsEnd < line.end && factsEnd[-1] == ';' &&
           SysFindChar(facts, factsEnd, '=') != factsEnd;
}

// '+', the facts, a tab and a name.
bool HasEplfShape(const SysLine &line) {
    if (SysCharAt(line.begin, line.end) != '+') return false;
    const char *tab = SysFindChar(line.begin, line.end, '\t');
    return tab < line.end && tab + 1 < line.end;
}

bool IsBlank(const SysLine &line) {
    for (const char *p = line.begin; p < line.end; ++p) {
        if (!SysIsCSpace(static_cast<unsigned char>(*p))) return false;
    }
    return true;
}

// What the first lines of a text are: where the first kLinesRead non-blank
// lines end, how many there are, and how many have each form's shape.
struct Lines {
    const char *end;
    int count = 0;
    int replies = 0;
    int mlsd = 0;
    int eplf = 0;
};

Lines ReadLines(const char *text, const char *end) {
    Lines lines{text};
    SysLine line;
    for (const char *pos = text; lines.count < kLinesRead && SysTakeLine(&pos, end, &line);) {
        if (IsBlank(line)) continue;
        ++lines.count;
        lines.end = line.end;
        if (SysMlsdIsReplyLine(line)) ++lines.replies;
        if (HasMlsdShape(line)) ++lines.mlsd;
        if (HasEplfShape(line)) ++lines.eplf;
    }
    return lines;
}

bool IsMonthWord(const char *p, const char *end) {
    static const char *const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (end - p < 3 || end - p > 9) return false;
    for (const char *month : kMonths) {
        if (SysRunStartsWithNoCase({p, end}, month)) return true;
    }
    return false;
}

// A date text as hosts write them: a digit at least, and no word but a
// month's name and AM or PM ("Jan 12 10:00", "01-15-96  10:30AM",
// "12-JAN-1996 10:30:00"). What a parser took from the wrong column
// ("5 ftp ftp") is not.
bool HasDateShape(const char *p, const char *end) {
    bool digit = false;
    while (p < end) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!SysIsAlpha(c)) {
            digit = digit || SysIsDigit(c);
            ++p;
            continue;
        }
        const char *word = p;
        while (p < end && SysIsAlpha(static_cast<unsigned char>(*p))) ++p;
        bool meridiem = p - word <= 2 && (SysToUpper(c) == 'A' || SysToUpper(c) == 'P') &&
                        (p - word == 1 || SysToUpper(static_cast<unsigned char>(word[1])) == 'M');
        if (!meridiem && !IsMonthWord(word, p)) return false;
    }
    return digit;
}

// How much one host's parser reads of the text: see listing.h.
int Score(SysId id, const char *dirPath, const char *text, const char *end) {
    int list = SysListCreate();
    if (!list) return 0;
    SysDispatch(id, list, SYSOP_LISTOPEN, const_cast<char *>(text), const_cast<char *>(dirPath),
                static_cast<unsigned>(end - text));
    int score = 0;
    const SysList *l = SysListFind(list);
    for (const SysEntry *e = l ? l->first : nullptr; e; e = e->next) {
        // A size field that is no number shows a column read amiss.
        if (e->nameLen == 0 || e->size == SYS_SIZE_NONE) continue;
        score += 1 + (e->type != SYS_TYPE_UNKNOWN) + HasDateShape(e->Date(), e->Date() + e->dateLen);
    }
    SysListDestroy(list);
    return score;
}

// The hosts in the order that breaks ties, each with a directory path that
// picks its listing form; variants that read alike are left out. After
// Unix come the hosts whose own listings other parsers read as well as
// they do (OS9 lines read by Bull, Bull lines by the column parser,
// TOPS-20 lines by OS/2, Interlink lines by VM), so a tie goes to the
// listing's own host.
struct Candidate {
    SysId id;
    const char *dirPath;
};
const Candidate kCandidates[] = {
    {SYS_UNIX, ""},        {SYS_OS9, ""},           {SYS_BULL, ""},          {SYS_TOPS20, ""}, {SYS_WINDOWS_NT, ""},
    {SYS_NT_DOSSTYLE, ""}, {SYS_WINDOWS, ""},       {SYS_WINDOWS_PCTCP, ""}, {SYS_OS2, ""},    {SYS_NETWARE, ""},
    {SYS_MACINTOSH, ""},   {SYS_MAC_VERSATERM, ""}, {SYS_MAC_XELQA, ""},     {SYS_VMS, ""},    {SYS_MVS_INTERLINK, ""},
    {SYS_VM, ""},          {SYS_MVS_IBM, "."},      {SYS_MVS_IBM, ""},       {SYS_AS400, ""},  {SYS_TANDEM, ""},
};

}  // namespace

SysId SysIdentifyListing(const char *text, size_t len) {
    if (!text) return SYS_OTHER;
    const char *end = text + len;
    Lines lines = ReadLines(text, end);
    int entryLines = lines.count - lines.replies;
    if (entryLines > 0 && 2 * lines.mlsd > entryLines) return SYS_MLSD;
    if (lines.count > 0 && 2 * lines.eplf > lines.count) return SYS_EPLF;
    SysId best = SYS_OTHER;
    int bestScore = 0;
    for (const Candidate &c : kCandidates) {
        int score = Score(c.id, c.dirPath, text, lines.end);
        if (score > bestScore) {
            best = c.id;
            bestScore = score;
        }
    }
    return best;
}
