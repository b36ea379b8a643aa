// A listing's form by the shape of its lines.
//
//   -rw-r--r--   1 owner    group        1234 Jan 12 10:00 notes.txt   (Unix)
//   01-15-96  10:30AM                 1234 README.TXT                 (Windows NT, MS-DOS style)
//   LOGIN.COM;3                1  12-JAN-95 10:11:12  [SMITH]  (RWED,RWED,RE,)   (VMS)
#include "ident/shapes.h"

#include <stdint.h>

#include "frame/host_table.h"
#include "frame/sys.h"
#include "hosts/shape_scan.h"
#include "store/store.h"

namespace zrsys {

namespace {

constexpr int kMostForms = kSysMostForms;

struct Form {
    SysId id;
    SysLineShape shape;
};

struct Forms {
    Form at[kMostForms];
    int count = 0;
};

// The forms in the host table's identification order, which breaks the
// last ties.
Forms InIdentOrder() {
    Forms out;
    size_t count = 0;
    const SysId *order = SysIdentOrder(&count);
    for (size_t i = 0; i < count && out.count < kMostForms; ++i) {
        const SysHostRow *row = SysHostOf(order[i]);
        if (row && row->ops->shape) out.at[out.count++] = {row->id, row->ops->shape};
    }
    return out;
}

struct Tally {
    int passed = 0;   // entry, heading and total lines
    int entries = 0;  // entry lines
};

}  // namespace

size_t SysParsedEntries(SysId id, const char *text, const char *end) {
    // A listing of its own, without a handle: no lock is taken.
    SysList *l = SysListNew();
    if (!l) return 0;
    SysParseList(id, *l, SYSOP_LISTOPEN, text, "", static_cast<unsigned>(end - text));
    size_t entries = l->entries;
    SysListFree(l);
    return entries;
}

SysListingForm SysIdentifyListingForm(const char *text, size_t len) {
    static const Forms forms = InIdentOrder();
    SysListingForm form;
    if (!text) return form;
    const char *end = text + len;
    Tally tallies[kMostForms];
    const char *readEnd = text;
    SysLine line;
    for (const char *pos = text; form.lines < kSysShapeLinesRead && SysTakeLine(&pos, end, &line);) {
        if (SysShapeIsBlank(line.begin, line.end)) continue;
        ++form.lines;
        readEnd = line.end;
        for (int f = 0; f < forms.count; ++f) {
            SysShape shape = forms.at[f].shape(line.begin, line.end);
            tallies[f].passed += shape != SysShape::No;
            tallies[f].entries += shape == SysShape::Entry;
        }
    }
    int best = -1;
    size_t bestEntries = 0;
    for (int f = 0; f < forms.count; ++f) {
        const Tally &t = tallies[f];
        if (t.entries == 0 || 2 * t.passed <= form.lines) continue;
        if (best >= 0 && t.passed < tallies[best].passed) continue;
        // The entries each form's parser makes break a tie between forms
        // whose tests pass on as many lines.
        if (best >= 0 && t.passed == tallies[best].passed) {
            if (bestEntries == 0) bestEntries = SysParsedEntries(forms.at[best].id, text, readEnd);
            size_t entries = SysParsedEntries(forms.at[f].id, text, readEnd);
            if (entries <= bestEntries) continue;
            bestEntries = entries;
        } else {
            bestEntries = 0;
        }
        best = f;
    }
    if (best >= 0) {
        form.id = forms.at[best].id;
        form.passed = tallies[best].passed;
    }
    return form;
}

namespace {

// A NUL ends a line as CR and LF do, so every NUL of a text lies in the
// run of line ends between a line and the next: [line.end, next).
void NoteNul(const SysLine &line, const char *next, SysLineCount &count) {
    if (SysFindChar(line.end, next, '\0') != next) count.sawNul = true;
}

void CountLine(const SysLine &line, SysLineShape shape, SysLineCounts &counts) {
    if (SysShapeIsBlank(line.begin, line.end)) return;
    ++counts.lines;
    counts.extras += shape && shape(line.begin, line.end) == SysShape::Extra;
}

// Whether [p, p + len) lies within [begin, end), compared as addresses: a
// parser may store an entry from a text of its own.
bool Within(const char *p, size_t len, const char *begin, const char *end) {
    auto at = reinterpret_cast<uintptr_t>(p), from = reinterpret_cast<uintptr_t>(begin);
    auto to = reinterpret_cast<uintptr_t>(end);
    return at >= from && at <= to && len <= to - at;
}

}  // namespace

SysLineCounts SysCountListingLines(SysId id, const char *text, size_t len) {
    SysLineCount count = SysStartLineCount(id, text, len);
    return SysFinishLineCount(count);
}

SysLineCount SysStartLineCount(SysId id, const char *text, size_t len) {
    SysLineCount count;
    const SysHostRow *row = SysHostOf(id);
    if (row) {
        count.shape = row->ops->shape;
        count.entryShape = row->ops->entryShape;
    }
    count.pos = text;
    count.end = text ? text + len : nullptr;
    return count;
}

void SysCountEntryLine(void *to, const char *raw, size_t rawLen, const char *lineEnd) {
    auto &count = *static_cast<SysLineCount *>(to);
    if (!count.entryShape || !Within(raw, rawLen, count.pos, count.end)) return;
    SysLine line;
    for (const char *pos = count.pos; pos < count.end;) {
        // The entry's line, from pos where no line ends before the entry,
        // ends where its parser said: not searched for again.
        if (lineEnd && pos <= raw && SysLineEnd(pos, raw) == raw) {
            line = {pos, lineEnd};
            pos = SysSkipLineEnds(lineEnd, count.end);
        } else {
            SysTakeLine(&pos, count.end, &line);
        }
        NoteNul(line, pos, count);
        if (line.end >= raw) {
            // The entry's own line, unless its raw text runs past that
            // line's end: such a line is left for the whole test.
            if (line.begin <= raw && raw + rawLen <= line.end) {
                CountLine(line, count.entryShape, count.counts);
                count.pos = pos;
            }
            return;
        }
        CountLine(line, count.shape, count.counts);
        count.pos = pos;
    }
}

SysLineCounts SysFinishLineCount(SysLineCount &count) {
    SysLine line;
    while (SysTakeLine(&count.pos, count.end, &line)) {
        NoteNul(line, count.pos, count);
        CountLine(line, count.shape, count.counts);
    }
    return count.counts;
}

}  // namespace zrsys
