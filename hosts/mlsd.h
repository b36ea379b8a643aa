// What the MLSD listing form shares with the identification of listings.
#pragma once

#include "store/text.h"

// A reply line of MLST around its entry line ("250-Listing /pub/a",
// "250 End"): three digits and a '-', a space or the line's end.
bool SysMlsdIsReplyLine(const SysLine &line);

// An entry line's fact list and the name after its one space; the name is
// empty where the line has none. An entry line of the MLST reply is set
// off by one more space, which is not part of its facts.
struct SysMlsdParts {
    SysLine facts;
    SysLine name;
};
inline SysMlsdParts SysMlsdSplit(const SysLine &line) {
    const char *factsBegin = SysCharAt(line.begin, line.end) == ' ' ? line.begin + 1 : line.begin;
    const char *factsEnd = SysSkipWord(factsBegin, line.end);
    const char *name = factsEnd < line.end ? factsEnd + 1 : line.end;
    return {{factsBegin, factsEnd}, {name, line.end}};
}

// Calls each(name, value) for every "name=value" fact of the list; false
// when the list is empty or holds a fact without '=' (the line is then no
// entry). ";;" holds an empty fact, which is passed over.
template <class Each>
bool SysMlsdEachFact(const SysLine &facts, Each each) {
    if (facts.begin == facts.end) return false;
    for (const char *p = facts.begin; p < facts.end;) {
        const char *factEnd = SysFindChar(p, facts.end, ';');
        const char *equals = SysFindChar(p, factEnd, '=');
        if (factEnd != p) {
            if (equals == factEnd) return false;
            each(SysLine{p, equals}, SysLine{equals + 1, factEnd});
        }
        p = factEnd < facts.end ? factEnd + 1 : facts.end;
    }
    return true;
}
