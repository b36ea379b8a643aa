#include "dates/month_words.h"

#include <string.h>

namespace zrsys {

namespace {

// Every word a month may be written as, in lower case, accented letters as
// their Windows-1252 bytes. English names written in full are apart: the
// German, Dutch and Scandinavian "april", "august", "september" and
// "november" are spelt alike and stay with them.
// clang-format off
const char *const kMonthWords[12][20] = {
    {"jan", "janv", "janvier", "januar", "januari", "j\xe4n", "j\xe4nner", "ene", "enero", "gen", "gennaio",
     "janeiro", "janu\xe1r"},
    {"feb", "febr", "f\xe9v", "f\xe9vr", "f\xe9vrier", "februar", "februari", "febrero", "febbraio", "fev",
     "fevereiro", "febru\xe1r"},
    {"mar", "m\xe4r", "m\xe4rz", "mars", "marzo", "mrt", "maart", "marts", "mar\xe7o", "m\xe1rc", "m\xe1rcius"},
    {"apr", "avr", "avril", "abr", "abril", "aprile", "\xe1pr", "\xe1prilis"},
    {"may", "mai", "mei", "maj", "mag", "maggio", "mayo", "maio", "m\xe1j", "m\xe1jus"},
    {"jun", "juin", "juni", "junio", "giu", "giugno", "junho", "j\xfan", "j\xfanius"},
    {"jul", "juil", "juillet", "juli", "julio", "lug", "luglio", "julho", "j\xfal", "j\xfalius"},
    {"aug", "ao\xfbt", "ago", "agosto", "augustus", "augusti", "augusztus"},
    {"sep", "sept", "septembre", "set", "setembro", "settembre", "septiembre", "setiembre", "szept",
     "szeptember"},
    // A literal split after a hex escape ends the escape; no comma is missing.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    {"oct", "okt", "octobre", "oktober", "octubre", "ott", "ottobre", "out", "outubro", "okt\xf3" "ber"},
    {"nov", "novembre", "noviembre", "novembro"},
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    {"dec", "dez", "d\xe9" "c", "d\xe9" "cembre", "dezember", "dic", "diciembre", "dicembre", "des", "desember",
     "dezembro"},
};
// clang-format on
const char *const kEnglishFull[12] = {"january", "february", "march",     "april",   "may",      "june",
                                      "july",    "august",   "september", "october", "november", "december"};

// The longest word of the tables, with room to spare: a longer run of
// letters is no month word.
constexpr size_t kMaxWord = 12;

bool IsAccented(unsigned char c) { return c >= 0xC0 && c != 0xD7 && c != 0xF7; }
unsigned char Lower(unsigned char c) {
    if (SysIsUpper(c)) return static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    return c;
}

// The letter at p in lower-case Windows-1252 and the position after it; a
// UTF-8 letter of Latin-1 (lead byte C3) reads as its Windows-1252 byte.
// 0 when p holds no letter.
unsigned char LetterAt(const char *p, const char *end, const char **next) {
    unsigned char c = SysCharAt(p, end);
    unsigned char follow = SysCharAt(p + 1, end);
    if (c == 0xC3 && follow >= 0x80 && follow <= 0xBF && IsAccented(static_cast<unsigned char>(follow + 0x40))) {
        *next = p + 2;
        return Lower(static_cast<unsigned char>(follow + 0x40));
    }
    if (SysIsAlpha(c) || IsAccented(c)) {
        *next = p + 1;
        return Lower(c);
    }
    return 0;
}

int MonthOf(const char *word, SysEnglishNames english) {
    for (int m = 0; m < 12; ++m) {
        for (const char *candidate : kMonthWords[m]) {
            if (candidate && strcmp(candidate, word) == 0) return m + 1;
        }
        if (english == SysEnglishNames::AlsoFull && strcmp(kEnglishFull[m], word) == 0) return m + 1;
    }
    return 0;
}

// The month words of Russian, as ls writes them under a Russian locale
// (genitive and nominative abbreviations, with or without their dot), in
// lower-case UTF-8.
// clang-format off
const char *const kRussianMonthWords[12][4] = {
    {"янв"}, {"фев", "февр"}, {"мар", "март", "марта"}, {"апр"}, {"мая", "май"}, {"июн", "июня", "июнь"},
    {"июл", "июля", "июль"}, {"авг"}, {"сен", "сент"}, {"окт"}, {"ноя", "нояб"}, {"дек"},
};
// clang-format on

// The Cyrillic letters at p, lowered, into word (room for size bytes); the
// position after them, or p where none stands there or too many do.
const char *CyrillicWordAt(const char *p, const char *end, char *word, size_t size) {
    size_t n = 0;
    const char *q = p;
    for (;; q += 2) {
        unsigned char lead = SysCharAt(q, end);
        unsigned char follow = SysCharAt(q + 1, end);
        if ((lead != 0xD0 && lead != 0xD1) || follow < 0x80 || follow > 0xBF) break;
        if (n + 2 >= size) return p;
        // Capitals А..П (D0 90..9F) and Р..Я (D0 A0..AF) lower to D0 B0..BF
        // and D1 80..8F.
        if (lead == 0xD0 && follow >= 0x90 && follow <= 0x9F) {
            follow = static_cast<unsigned char>(follow + 0x20);
        } else if (lead == 0xD0 && follow >= 0xA0 && follow <= 0xAF) {
            lead = 0xD1;
            follow = static_cast<unsigned char>(follow - 0x20);
        }
        word[n++] = static_cast<char>(lead);
        word[n++] = static_cast<char>(follow);
    }
    word[n] = '\0';
    return n ? q : p;
}

int RussianMonthOf(const char *word) {
    for (int m = 0; m < 12; ++m) {
        for (const char *candidate : kRussianMonthWords[m]) {
            if (candidate && strcmp(candidate, word) == 0) return m + 1;
        }
    }
    return 0;
}

}  // namespace

SysMonthWord SysMonthWordAt(const char *p, const char *end, SysEnglishNames english) {
    char cyrillic[2 * kMaxWord + 1];
    if (const char *after = CyrillicWordAt(p, end, cyrillic, sizeof cyrillic); after != p) {
        int month = RussianMonthOf(cyrillic);
        if (month && SysCharAt(after, end) == '.') ++after;
        return {month, after};
    }
    char word[kMaxWord + 1];
    size_t n = 0;
    const char *next = p;
    while (unsigned char letter = LetterAt(p, end, &next)) {
        if (n == kMaxWord) return {0, p};
        word[n++] = static_cast<char>(letter);
        p = next;
    }
    word[n] = '\0';
    int month = n >= 3 ? MonthOf(word, english) : 0;
    if (month && SysCharAt(p, end) == '.') ++p;
    return {month, p};
}

SysDateUnit SysDateUnitAt(const char *p, const char *end, const char **unitEnd) {
    struct Sign {
        const char *bytes;
        SysDateUnit unit;
    };
    // clang-format off
    static const Sign kSigns[] = {
        {"\xe5\xb9\xb4", SysDateUnit::Year},  {"\xeb\x85\x84", SysDateUnit::Year},
        {"\xe6\x9c\x88", SysDateUnit::Month}, {"\xec\x9b\x94", SysDateUnit::Month},
        {"\xe6\x97\xa5", SysDateUnit::Day},   {"\xec\x9d\xbc", SysDateUnit::Day},
    };
    // clang-format on
    *unitEnd = p;
    if (end - p < 3) return SysDateUnit::None;
    for (const Sign &sign : kSigns) {
        if (memcmp(p, sign.bytes, 3) == 0) {
            *unitEnd = p + 3;
            return sign.unit;
        }
    }
    return SysDateUnit::None;
}

}  // namespace zrsys
