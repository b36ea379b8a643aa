// The /bin/dls form, a descriptive listing that some Unix servers send in
// place of ls -l: a name, its size and a description. The Unix host reads
// a line in this form where the ls -l reader finds no date in it.
#pragma once

#include "hosts/line_shape.h"
#include "store/store.h"

namespace zrsys {

// Reads the dls entry that begins with the line [line, lineEnd) of a
// listing text ending at end: that line alone, or a name alone on it and
// the size column of the next line. Adds the entry, handing the facts the
// lines show where handFacts (the listing reads its lines by the Unix
// host's line reader), and returns the end of the last line read:
// lineEnd where the line begins no entry of the form.
const char *SysDlsParseLine(SysList &list, const char *line, const char *lineEnd, const char *end, bool handFacts);

// The shape of [line, end) in the dls form: an entry line; the parent's
// line or the size line after a long name (extras: neither is an entry of
// its own); or no line of the form. A name alone on its line is judged
// with the line after it only, so it is no line of the form by itself.
SysShape SysDlsLineShape(const char *line, const char *end);

}  // namespace zrsys
