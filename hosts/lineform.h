// The listing forms that name no host (MLSD, EPLF): every line is an entry
// of its own or none. Their rows take name lists, paths and name tests from
// the Unix host, the kind of server that sends these forms.
#pragma once

#include "hosts/host.h"
#include "store/text.h"

namespace zrsys {

// Adds the entry of one line, if it gives one.
using SysLineParser = void (*)(SysList &list, const SysLine &line);

// Reads a listing text line by line with parse.
inline void SysParseLines(SysList &list, const SysListingText &in, SysLineParser parse) {
    const char *pos = in.text;
    const char *end = in.end;
    SysLine line;
    while (SysTakeLine(&pos, end, &line)) parse(list, line);
}

}  // namespace zrsys
