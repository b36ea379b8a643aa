// The pieces the hosts' line readers (store/line_facts.h, each in its
// host's file) share. A reader looks only at the stored entry's own texts
// (raw line, date, name, a continuation line) and reads them through the
// bounded helpers of store/text.h.
#pragma once

#include <stdint.h>

#include "store/line_facts.h"
#include "store/store.h"

namespace zrsys {

// The shared pieces.
// The stored raw line as a run of text.
inline SysLine SysRawLine(const SysEntry &entry) { return {entry.Raw(), entry.Raw() + entry.RawLen()}; }
inline SysRun SysRunOf(const SysLine &run) { return {run.begin, run.Length()}; }
// Where the stored name stands inside the raw line (its leftmost place
// when the store keeps it apart), or nullptr when the name was made of
// other text (VM/CMS "NAME.TYPE", an MLSD link).
const char *SysNameInRaw(const SysEntry &entry);
// Where the stored date text stands in the raw line, searched from `from`
// on (the leftmost place, as the parsers find dates), or nullptr.
const char *SysDateInRaw(const SysEntry &entry, const char *from);
// The stored size where it is a number; a name list's or an unreadable
// field's none stays none.
void SysFactsStoredSize(const SysEntry &entry, SysLineFacts &facts);
// The same for the size a parser is about to store.
void SysFactsSizeToStore(uint64_t size, SysLineFacts &facts);
// The size a field shows when it is a number below 2^64 - 1 (larger
// numbers saturate and are none); false, facts untouched, otherwise.
bool SysFactsSize(const SysLine &field, SysLineFacts &facts);
// The time of [p, end) by SysReadTime; false (facts untouched) where it
// gives none.
bool SysFactsTime(const char *p, const char *end, const SysLineContext &context, SysLineFacts &facts);
// The time of [p, end) by the context's date reader, the usual columns of
// an ls date and of an MS-DOS style date read directly where that reader is
// ls's or DOS's (SysReadLsColumnsTime, SysReadDosColumnsTime: the same
// time); false, *out as it was, where it gives none.
bool SysReadTime(const char *p, const char *end, const SysLineContext &context, SysTimestamp *out);
// The time of the stored date text, as the C++ interface always read it.
bool SysFactsStoredTime(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts);
// The permission bits of a Unix mode string ("-rwsr-xr-T"): its type
// character, nine permission letters and an optional ACL mark (+ . @);
// false for anything else.
bool SysUnixModeOf(const SysLine &text, uint32_t *mode);
// The permission bits written in octal, one to five digits (644, 0755,
// 04755), perhaps after Python's "0o" (0o644); false for anything else.
bool SysOctalModeOf(const SysLine &text, uint32_t *mode);
// Permissions, mode, owner and group of an ls-style line: the permission
// word first (after any inode or block count), then the link count, the
// owner and the group, the size ending at sizeEnd. Owner and group are the
// two words before the size; one word there is the owner alone.
void SysFactsLsFields(const SysLine &line, const char *sizeBegin, SysLineFacts &facts);

}  // namespace zrsys
