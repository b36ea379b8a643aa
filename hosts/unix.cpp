// Unix hosts (and SunOS servers): long listings as ls -l prints them, name
// lists, and the slash path rules. Columns are not relied on: the date is
// found by its shape, the size is the number just before it, the name is
// everything after it. One reading of a line's fields serves the parser,
// the line reader and the shape test.
//
//   total 24
//   -rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt
//   drwxr-xr-x   2 owner    group         512 Dec  3  1996 bin
//   lrwxrwxrwx   1 owner    group          11 Feb  1 09:15 lib -> usr/lib
//     812 -rw-r--r--   1 owner    group      77 xx-xxx-xx old.dat
//   drwx------   4 maxm     Domain Users  512 Oct  2 10:59 .metadata
//   crw-r-----   1 root     kmem        0, 27 Jan 30 11:42 kmem
//   drwxr-x---+1464 chrism chrism       41472 Feb 21 18:19 incoming
//   -rw-r--r--   1 owner    group        4.0K 2024-01-15 10:30 notes.txt
//   -rw-r--r--   1 owner    group        1234 мар 12 10:00 notes.txt
#include "hosts/unix.h"

#include <string.h>

#include "dates/ls_dates.h"
#include "dates/timestamp.h"
#include "hosts/dls.h"
#include "hosts/hosts.h"
#include "hosts/line_readers.h"
#include "hosts/shape_scan.h"
#include "hosts/slash.h"
#include "hosts/unix_dates.h"
#include "hosts/unix_mode.h"
#include "hosts/wild.h"
#include "store/store.h"
#include "store/text.h"

namespace zrsys {

namespace {

// Some servers write this in place of a date they do not know.
constexpr char kPlaceholder[] = "xx-xxx-xx";
constexpr size_t kPlaceholderLen = sizeof kPlaceholder - 1;
// The longest month date accepted, from the month's capital to the end of
// the time or year: ls -l writes 12 characters, one more is allowed. The
// limit keeps an owner or group name beginning with a capital from being
// read as the start of the date.
const ptrdiff_t kMaxDateLen = 13;

struct DateField {
    const char *begin;
    const char *end;
};

// The characters at which a date may begin: a month's capital or the
// placeholder's first letter. The date search stops only at capitals and
// that letter, and this table decides which of them to look at closer.
struct DateStarts {
    bool at[256] = {};
    constexpr DateStarts() {
        for (const char *c = "JAMFSOND"; *c; ++c) at[static_cast<unsigned char>(*c)] = true;
        at[static_cast<unsigned char>(kPlaceholder[0])] = true;
    }
};
constexpr DateStarts kDateStarts;

bool IsDigitAt(const char *p) { return SysIsDigit(static_cast<unsigned char>(*p)); }

// Reads a date of the shape "Mon dd hh:mm" or "Mon dd  yyyy" starting at the
// month's capital; the end of the time or year word, or nullptr. A date
// must be followed by at least one more character on its line. Its parts
// are separated by whitespace only: an owner or group word beginning with
// a month's capital ("Sam 5 Jan 12") would otherwise pass for a date and
// hide the real one after it. The date is short (kMaxDateLen), so its
// words are found in the whitespace bits of its first characters: a scan
// that runs past them ends too far for a date, or at the line's end.
const char *MonthDateEnd(const char *candidate, const char *end) {
    if (candidate[1] == ' ' || candidate[2] == ' ') return nullptr;
    unsigned char fourth = static_cast<unsigned char>(candidate[3]);
    if (!SysIsCSpace(fourth) && !SysIsLower(fourth)) return nullptr;
    static_assert(kMaxDateLen < static_cast<ptrdiff_t>(kSysWhiteBitsHeld), "a date ends within the bits");
    const size_t held = static_cast<size_t>(end - candidate) < kSysWhiteBitsHeld ? static_cast<size_t>(end - candidate)
                                                                                 : kSysWhiteBitsHeld;
    const uint32_t known = (uint32_t{1} << held) - 1;
    // The month word's first three characters count as part of it, so the
    // first whitespace from the fourth on ends it. Each later place is a
    // bit of its own: where whitespace follows the word's characters (an
    // end) or they follow whitespace (a start), so no step waits on the one
    // before.
    const uint32_t white = SysWhiteBitsAt(candidate, end) & known & ~uint32_t{7};
    const uint32_t others = (~white & known) | 7;
    const uint32_t ends = white & (others << 1), starts = others & (white << 1);
    const uint32_t dayEnd = ends & (ends - 1), yearEnd = dayEnd & (dayEnd - 1), year = starts & (starts - 1);
    if (yearEnd == 0 || year == 0) return nullptr;
    // The day and the time or year begin with a digit.
    if (!IsDigitAt(candidate + __builtin_ctz(starts)) || !IsDigitAt(candidate + __builtin_ctz(year))) return nullptr;
    const auto after = static_cast<ptrdiff_t>(__builtin_ctz(yearEnd));
    return after <= kMaxDateLen ? candidate + after : nullptr;
}

// The date of a line, searched from scan on: the leftmost month date or
// placeholder, in one pass. A placeholder thus counts only when no month
// date begins before it: a file name that holds the placeholder text must
// not be taken for the date of a line that has a real one.
bool FindDate(const char *p, const char *end, DateField *date) {
    for (; (p = SysFindCapitalOr(p, end, kPlaceholder[0])) < end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!kDateStarts.at[c]) continue;
        if (c == kPlaceholder[0]) {
            if (static_cast<size_t>(end - p) >= kPlaceholderLen && memcmp(p, kPlaceholder, kPlaceholderLen) == 0) {
                *date = {p, p + kPlaceholderLen};
                return true;
            }
            continue;
        }
        // No month date fits in fewer characters, and no placeholder either.
        if (end - p < 5) return false;
        if (const char *dateEnd = MonthDateEnd(p, end)) {
            *date = {p, dateEnd};
            return true;
        }
    }
    return false;
}

// "2023-01-15", "2004.07.15": four digits first and no clock.
bool IsPaddedYearFirstDate(const char *begin, const char *end) {
    return SysSkipDigits(begin, end) == begin + 4 && SysFindChar(begin, end, ':') == end;
}

// The date of a line and where its name begins, searched from scan on (past
// the permission field and the link count) of the line whose mode field is
// mode; false when the line holds none.
bool FindDateAndName(const SysLine &mode, const char *scan, const char *end, DateField *date, const char **name) {
    if (FindDate(scan, end, date)) {
        // One character (the one that ended the date) separates date and name.
        *name = date->end < end ? date->end + 1 : end;
        return true;
    }
    // The other forms are tried on Unix lines only: VMS, MVS or Tandem
    // lines would give names cut from their columns. ls pads a year-first
    // date without a time to the width of one with a time, so after it
    // the name begins past the blanks; after any other date, one character
    // separates them, and a name may begin with spaces.
    if (!SysLooksLikeLsMode(mode) || !SysFindOtherUnixDate(scan, end, &date->begin, &date->end)) return false;
    *name = date->end < end ? date->end + 1 : end;
    if (IsPaddedYearFirstDate(date->begin, date->end)) {
        while (*name < end && (**name == ' ' || **name == '\t')) ++*name;
    }
    return true;
}

bool IsDigitsRun(const SysLine &word) { return word.Length() != 0 && SysSkipDigits(word.begin, word.end) == word.end; }

// A device's "major," word before its minor number, or "major,minor" as one.
bool IsDeviceMajor(const SysLine &word) {
    return word.Length() > 1 && word.end[-1] == ',' && IsDigitsRun({word.begin, word.end - 1});
}
bool IsDevicePair(const SysLine &word) {
    const char *comma = SysFindChar(word.begin, word.end, ',');
    return comma != word.end && IsDigitsRun({word.begin, comma}) && IsDigitsRun({comma + 1, word.end});
}

// The permission word, and a link count glued to it past an access-list
// mark or the last permission letter ("drwxr-x---+1464").
void SplitModeAndLinks(const SysLine &word, SysLine *mode, SysLine *glued) {
    *mode = word;
    *glued = {word.end, word.end};
    if (word.Length() <= 10) return;
    const char *cut = word.begin + (SysCharIn(word.begin[10], "+.@") ? 11 : 10);
    if (!IsDigitsRun({cut, word.end})) return;
    *mode = {word.begin, cut};
    *glued = {cut, word.end};
}

// The size field before the date, a device's two numbers taken whole.
void ReadSizeField(const char *from, const char *date, const SysSpaceBits &bits, SysLsFields *f) {
    f->size = bits.WordBefore(from, date);
    if (IsDevicePair(f->size)) {
        f->device = true;
        return;
    }
    SysLine major = bits.WordBefore(from, f->size.begin);
    if (IsDigitsRun(f->size) && IsDeviceMajor(major)) {
        f->size.begin = major.begin;
        f->device = true;
    }
}

// The words between the link count and the size field: the owner, then
// the group (all the words left, spaces kept), or Xelqa's data fork size.
void ReadOwners(const char *from, const char *sizeBegin, SysLsOwners owners, const SysSpaceBits &bits, SysLsFields *f) {
    if (!IsDigitsRun(f->links)) return;
    SysWords words{from, sizeBegin, &bits};
    SysLine owner = words.Next();
    SysLine group = words.Rest();
    while (group.end > group.begin && group.end[-1] == ' ') --group.end;
    if (owners == SysLsOwners::ForkSizes && group.Length() == 0 && IsDigitsRun(owner)) return;
    f->owner = owner;
    if (owner.Length() != 0) f->group = group;
}

// The fields around a date already found (from its first character to
// the name), the permission field at start. Every field is written. bits
// are the line's spaces from start or before it (SysNoSpaceBits: none).
void ReadFieldsAround(const char *start, const char *end, const SysLine &date, const char *name, SysLsOwners owners,
                      const SysSpaceBits &bits, SysLsFields *f) {
    f->owner = f->group = SysLine{nullptr, nullptr};
    f->device = false;
    f->raw = {start, end};
    f->date = date;
    f->name = {name, end};
    SysWords words{start, end, &bits};
    SysLine modeWord = words.Next();
    SysLine second = words.Next();
    SplitModeAndLinks(modeWord, &f->mode, &f->links);
    const char *ownersFrom = second.begin;
    if (f->links.Length() == 0) {
        f->links = second;
        ownersFrom = second.end;
    }
    ReadSizeField(ownersFrom, date.begin, bits, f);
    if (f->size.begin >= ownersFrom) ReadOwners(ownersFrom, f->size.begin, owners, bits, f);
}

// Past the spaces and an inode or block count before the permission field.
const char *PermissionField(const char *line, const char *end) {
    return SysSkipSpaces(SysSkipDigits(SysSkipSpaces(line, end), end), end);
}

// What the fields of a line show beside its size and time.
void FieldFacts(const SysLsFields &f, SysLineFacts &facts) {
    facts.permissions = SysRunOf(f.mode);
    facts.hasMode = SysUnixModeOf(f.mode, &facts.mode);
    facts.owner = SysRunOf(f.owner);
    facts.group = SysRunOf(f.group);
}

// The facts of a line read whole, made at once: a record made empty and
// written after would be cleared whole first, once a line.
SysLineFacts LineFacts(const SysLsFields &f, uint64_t size, const SysLineContext &context) {
    SysTimestamp time{};
    const bool hasTime = SysReadTime(f.date.begin, f.date.end, context, &time);
    uint32_t mode = 0;
    const bool hasMode = SysUnixModeOf(f.mode, &mode);
    const bool hasSize = !f.device && size != SYS_SIZE_NONE;
    return SysLineFacts{hasSize,
                        hasSize ? size : 0,
                        hasTime,
                        time,
                        SysRunOf(f.mode),
                        hasMode,
                        mode,
                        SysRunOf(f.owner),
                        SysRunOf(f.group),
                        {},
                        {},
                        0};
}

// What every reading of a line needs: the stored line (from the permission
// field on), its date and its name; false when the line holds no date.
// bits are the line's spaces (SysSpaceBitsAt), which its first words are
// found in.
bool FindLsDate(const char *line, const char *end, const SysSpaceBits &bits, SysLine *raw, SysLine *date,
                const char **name) {
    // The date comes after the permission field and the link count, the
    // line's first two words where no inode or block count comes first.
    SysLine modeWord, links;
    const char *owner;
    if (!bits.FirstWords(&modeWord, &links, &owner) || SysIsDigit(static_cast<unsigned char>(*modeWord.begin))) {
        const char *start = bits.SkipSpaces(SysSkipDigits(bits.SkipSpaces(line, end), end), end);
        modeWord = {start, bits.SkipWord(start, end)};
        links.end = bits.SkipWord(bits.SkipSpaces(modeWord.end, end), end);
    }
    const char *start = modeWord.begin, *scan = links.end;
    DateField found;
    if (!FindDateAndName(modeWord, scan, end, &found, name)) return false;
    *raw = {start, end};
    *date = {found.begin, found.end};
    return true;
}

}  // namespace

bool SysReadLsFields(const char *line, const char *end, SysLsOwners owners, SysLsFields *f) {
    *f = SysLsFields();
    SysLine raw, date;
    const char *name;
    const SysSpaceBits bits = SysSpaceBitsAt(line, end);
    if (!FindLsDate(line, end, bits, &raw, &date, &name)) return false;
    ReadFieldsAround(raw.begin, end, date, name, owners, bits, f);
    return true;
}

namespace {

// The entry type a permission field's first letter gives. Files,
// directories and links come mixed in any order, so the type is looked
// up, not chosen by branches the processor would have to guess.
struct UnixTypes {
    uint8_t of[256] = {};
    constexpr UnixTypes() {
        for (uint8_t &type : of) type = SYS_TYPE_FILE;
        of['D'] = of['d'] = SYS_TYPE_DIR;
        of['L'] = of['l'] = SYS_TYPE_LINK;
    }
};
constexpr UnixTypes kUnixTypes;

uint16_t UnixType(unsigned char c) { return kUnixTypes.of[c]; }

// The size is the run of digits that ends one character before the date
// and has a space (or the permission field's start) before it; any other
// text there is not a number.
uint64_t SizeBeforeDate(const char *start, const char *dateBegin) {
    // Nearly always a space and then digits alone up to the character
    // before the date: found and read at once where the line allows.
    const char *run;
    uint64_t value;
    if (SysDigitsBefore(start, dateBegin - 1, &run, &value) && run[-1] == ' ') return value;
    const char *p = dateBegin - 1;
    while (p > start && !IsDigitAt(p)) --p;
    const char *digitsEnd = p + 1;
    while (p > start && IsDigitAt(p)) --p;
    const char *fieldEnd = dateBegin - 1;
    if (fieldEnd <= p) return SYS_SIZE_NONE;
    // The same case where the line is too short for the reading above.
    const auto digits = static_cast<size_t>(fieldEnd - (p + 1));
    if (*p == ' ' && digitsEnd == fieldEnd && digits >= 1 && digits <= kSysDigitsAlwaysFit) {
        return SysDigitsValue(p + 1, fieldEnd);
    }
    return SysParseNumber(p, static_cast<size_t>(fieldEnd - p)).value;
}

void SysUnixReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts);

// Adds the entry of one line in [line, lineEnd), if it has a date. The
// entry itself needs only the date, the name and the number before the
// date; the other fields are read for a listing that keeps facts by this
// host's line reader, which gets them now, as that reader would find them
// in the stored line. A host that hands its lines to this parser reads
// them its own way, and a stored line that the reader would read from
// another start (digits again after an inode count) is left to it too.
// False for a line without a date, which gives no entry here.
bool ParseEntry(SysList &list, const char *line, const char *lineEnd, const SysSpaceBits &bits) {
    SysLine raw, date;
    const char *nameAt;
    if (!FindLsDate(line, lineEnd, bits, &raw, &date, &nameAt)) return false;
    const SysLine name{nameAt, lineEnd};
    if (name.Length() == 2 && name.begin[0] == '.' && name.begin[1] == '.') return true;
    const uint16_t type = UnixType(SysCharAt(raw.begin, lineEnd));
    const uint64_t size = SizeBeforeDate(raw.begin, date.begin);
    if (!SysListReadsBy(list, SysUnixReadLine) || PermissionField(raw.begin, raw.end) != raw.begin) {
        SysEntryAddLine(list, raw, type, name, date, size);
        return true;
    }
    SysLsFields f;
    ReadFieldsAround(raw.begin, lineEnd, date, nameAt, SysLsOwners::OwnerThenGroup, bits, &f);
    const SysLineFacts facts = LineFacts(f, size, list.factsContext);
    SysEntryAddLine(list, raw, type, name, date, size, &facts);
    return true;
}

// Reads the line at `line` (ended by CR, LF, NUL or end) and returns where
// the next one begins: past the run of CR and LF, stopping at a NUL. A
// line without an ls -l date may be one of /bin/dls, which may take the
// line after it too.
const char *SysUnixParseLine(SysList &list, const char *line, const char *end) {
    SysSpaceBits bits;
    const char *lineEnd = SysLineEndAndSpaces(line, end, &bits);
    list.lineRead = {line, lineEnd};
    if (!ParseEntry(list, line, lineEnd, bits)) {
        lineEnd = SysDlsParseLine(list, line, lineEnd, end, SysListReadsBy(list, SysUnixReadLine));
    }
    const char *next = lineEnd;
    if (end - next >= 2 && next[0] == '\r' && next[1] == '\n') next += 2;  // as most lines end
    while (next < end && (*next == '\r' || *next == '\n')) ++next;
    return next;
}

void SysUnixParse(SysList &list, const SysListingText &in) {
    // A NUL ends the listing text.
    for (const char *p = in.text; p < in.end && *p != '\0';) p = SysUnixParseLine(list, p, in.end);
}

}  // namespace

void SysLsReadLine(const SysEntry &entry, const SysLineContext &context, SysLsOwners owners, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    SysLsFields f{};
    if (SysReadLsFields(line.begin, line.end, owners, &f)) {
        // The date as Unix reads it, where the line's columns held another text.
        if (!SysFactsTime(f.date.begin, f.date.end, context, facts)) SysFactsStoredTime(entry, context, facts);
    } else {
        // A column host's line whose date Unix does not find: its fields
        // stand around the date its columns gave.
        SysFactsStoredTime(entry, context, facts);
        const char *start = PermissionField(line.begin, line.end);
        const char *date = SysDateInRaw(entry, start);
        if (!date) {
            SysFactsStoredSize(entry, facts);
            return;
        }
        ReadFieldsAround(start, line.end, {date, date}, date, owners, SysNoSpaceBits(start), &f);
    }
    if (!f.device) SysFactsStoredSize(entry, facts);
    FieldFacts(f, facts);
}

namespace {

void SysUnixReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLsReadLine(entry, context, SysLsOwners::OwnerThenGroup, facts);
}

// Whether the date text is one a time can be read from: the placeholder
// reads as no time but is a date its servers write.
bool IsPossibleDate(const SysLine &date, const char *end) {
    if (date.Length() == kPlaceholderLen && memcmp(date.begin, kPlaceholder, kPlaceholderLen) == 0) return true;
    SysDateFields fields;
    const char *q = SysScanLsDate(date.begin, end, SysEnglishNames::Abbreviated, &fields);
    SysTimestamp possible;
    return q == date.end && SysCompleteTimestamp(fields, 0, &possible);
}

}  // namespace

SysShape SysLsLineShape(const char *line, const char *end) {
    if (SysShapeIsTotal(line, end)) return SysShape::Extra;
    SysLsFields f{};
    if (!SysReadLsFields(line, end, SysLsOwners::OwnerThenGroup, &f)) return SysShape::No;
    // The size stands right before the date, after the link count: an
    // owner named like a month ("mai 12") is no date.
    // Xelqa's server writes "folder" in place of a folder's link count.
    bool links = IsDigitsRun(f.links) || SysShapeIs(f.links, "folder");
    if (!SysLooksLikeLsMode(f.mode) || !links || f.size.begin < f.links.end || !(f.device || SysIsLsSize(f.size)) ||
        !IsPossibleDate(f.date, end) || f.name.Length() == 0) {
        return SysShape::No;
    }
    // The parser leaves the parent's line out: a line the host sends that
    // gives no entry.
    return SysShapeIs(f.name, "..") ? SysShape::Extra : SysShape::Entry;
}

SysShape SysUnixLineShape(const char *line, const char *end) {
    const SysShape ls = SysLsLineShape(line, end);
    if (ls != SysShape::No) return ls;
    // The parser reads a line with a date as ls -l's.
    const SysShape dls = SysDlsLineShape(line, end);
    SysLine raw, date;
    const char *name;
    return dls == SysShape::No || FindLsDate(line, end, SysSpaceBitsAt(line, end), &raw, &date, &name) ? SysShape::No
                                                                                                       : dls;
}

namespace {

// A line this parser made an entry of has a date and a name other than
// "..", read as the shape test reads them, and a total line has no date:
// such a line is never one the host sends beside its entries.
SysShape SysLsEntryLineShape(const char *, const char *) { return SysShape::Entry; }

}  // namespace

constexpr SysPathRules kSysUnixPaths = [] {
    SysPathRules r = kSysSlashPaths;
    r.isDirUp = SysIsDotDot;
    r.isRoot = SysSlashIsRoot;
    r.isWild = SysStarIsWildButMatchAll;
    r.isCase = 1;  // Unix names are case-sensitive
    return r;
}();

extern const SysHostOps kSysUnixHost = {
    SysUnixParse,    SysNameListParse, &kSysUnixPaths,      SysReadLsTimestamp,
    SysUnixReadLine, SysUnixLineShape, SysLsEntryLineShape,
};

}  // namespace zrsys
