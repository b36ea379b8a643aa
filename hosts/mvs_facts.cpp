// What an MVS line shows: a data set's last referred date (to the day;
// **NONE** where it was never referred to), a member's date and time of
// its last change. Neither shows a size in bytes, and Interlink's lines
// show no date.
//
//   WORK01 3390   2003/05/21  1   15  FB      80 27920  PO  USER.SOURCE
//   WORK02 3390   **NONE**    1    2  VB     255 27998  PS  USER.NOTES
//   PROG1     01.02 2004/06/20 2004/06/22 16:32    40    38     0 USER1
//   USER.SOURCE  WORK01  PO            (Interlink)
#include "hosts/line_readers.h"

namespace {

// A member's version and modification level: NN.NN.
bool IsVersion(const SysLine &word) {
    const char *dot = SysSkipDigits(word.begin, word.end);
    return dot > word.begin && SysCharAt(dot, word.end) == '.' && dot + 1 < word.end &&
           SysSkipDigits(dot + 1, word.end) == word.end;
}

}  // namespace

void SysMvsReadLine(const SysEntry &entry, const SysLineContext &context, SysLineFacts &facts) {
    SysLine line = SysRawLine(entry);
    if (IsVersion(SysNthWord(line.begin, line.end, 1))) {
        SysLine changed = SysNthWord(line.begin, line.end, 3);
        SysLine clock = SysNthWord(line.begin, line.end, 4);
        SysFactsTime(changed.begin, clock.end, context, facts);
        return;
    }
    SysLine referred = SysNthWord(line.begin, line.end, 2);
    SysFactsTime(referred.begin, referred.end, context, facts);
}
