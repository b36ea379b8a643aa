// What an EPLF line shows beyond its entry: the size where an 's' fact is
// given, the 'm' time in UTC, the Unix permission bits of an "up" fact in
// octal, and the 'i' fact's id as sent (the server's id of the file).
//
//   +i8388621.48594,m825718503,r,s280,up644,	djb.html
//   +i8388621.50690,m824255907,/,	514
#include "hosts/line_readers.h"

void SysEplfReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysFactsStoredTime(entry, context, facts);
    SysLine line = SysRawLine(entry);
    if (SysCharAt(line.begin, line.end) != '+') return;
    const char *factsEnd = SysFindChar(line.begin + 1, line.end, '\t');
    for (const char *fact = line.begin + 1; fact < factsEnd;) {
        const char *factEnd = SysFindChar(fact, factsEnd, ',');
        SysLine value{fact < factEnd ? fact + 1 : factEnd, factEnd};
        unsigned char letter = fact < factEnd ? static_cast<unsigned char>(*fact) : 0;
        if (letter == 's') SysFactsSize(value, facts);
        if (letter == 'i') facts.unique = SysRunOf(value);
        SysLine octal{value.begin + (value.Length() != 0), value.end};
        if (letter == 'u' && SysCharAt(value.begin, value.end) == 'p' && SysOctalModeOf(octal, &facts.mode)) {
            facts.permissions = SysRunOf(octal);
            facts.hasMode = true;
        }
        fact = factEnd < factsEnd ? factEnd + 1 : factsEnd;
    }
}
