#include "dates/month_words.h"

#include <stdint.h>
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

// The month words of Russian, as ls writes them under a Russian locale
// (genitive and nominative abbreviations, with or without their dot), in
// lower-case UTF-8.
// clang-format off
const char *const kRussianMonthWords[12][4] = {
    {"янв"}, {"фев", "февр"}, {"мар", "март", "марта"}, {"апр"}, {"мая", "май"}, {"июн", "июня", "июнь"},
    {"июл", "июля", "июль"}, {"авг"}, {"сен", "сент"}, {"окт"}, {"ноя", "нояб"}, {"дек"},
};
// clang-format on

// The Cyrillic letters at p, lowered, into word (room for size bytes) and
// their bytes into *n; the position after them, or p where none stands
// there or too many do.
const char *CyrillicWordAt(const char *p, const char *end, char *word, size_t size, size_t *bytes) {
    size_t &n = *bytes = 0;
    const char *q = p;
    for (;; q += 2) {
        unsigned char lead = SysCharAt(q, end);
        unsigned char follow = SysCharAt(q + 1, end);
        if ((lead != 0xD0 && lead != 0xD1) || follow < 0x80 || follow > 0xBF) break;
        if (n + 2 > size) return p;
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
    return n ? q : p;
}

// Every word of the tables above, found by a hash of its bytes rather than
// by comparing it with each in turn: a line reader meets a month word in
// nearly every line, and the tables hold well over a hundred words. Latin
// words (lowered to Windows-1252) and Cyrillic ones (lowered UTF-8, lead
// bytes D0 and D1, which no lowered Latin word holds) share the table.
class MonthTable {
public:
    // Room for the longest word either table holds.
    static constexpr size_t kKeyBytes = 16;
    struct Key {
        uint64_t low = 0, high = 0;
    };

    MonthTable() {
        for (int m = 0; m < 12; ++m) {
            for (const char *word : kMonthWords[m]) {
                if (word) Note(word, m + 1, true);
            }
            Note(kEnglishFull[m], m + 1, false);
            for (const char *word : kRussianMonthWords[m]) {
                if (word) Note(word, m + 1, true);
            }
        }
    }

    // The key of a word of kKeyBytes, zeros after its last letter (no
    // letter is a zero byte, so the zeros end every word alike).
    static Key KeyOf(const char *padded) {
        Key key;
        memcpy(&key.low, padded, sizeof key.low);
        memcpy(&key.high, padded + sizeof key.low, sizeof key.high);
        return key;
    }

    // The month of the word, 0 for none. The first month whose list holds
    // the word names it, as the tables are ordered.
    int MonthOf(const Key &key, SysEnglishNames english) const {
        for (size_t i = SlotOf(key);; i = (i + 1) % kSlots) {
            const Slot &slot = slots_[i];
            if (!slot.full) return 0;
            if (slot.key.low == key.low && slot.key.high == key.high) {
                return english == SysEnglishNames::AlsoFull ? slot.anyMonth : slot.abbreviatedMonth;
            }
        }
    }

private:
    // A power of two well above the number of words, so probes stay short.
    static constexpr size_t kSlots = 512;
    struct Slot {
        Key key;
        bool full = false;
        int abbreviatedMonth = 0;  // from the lists every search reads
        int anyMonth = 0;          // the English names in full as well
    };

    static size_t SlotOf(const Key &key) {
        uint64_t h = (key.low ^ (key.high * 0x9E3779B97F4A7C15u)) * 0xFF51AFD7ED558CCDu;
        return static_cast<size_t>(h >> 55) % kSlots;
    }

    void Note(const char *word, int month, bool abbreviated) {
        // Every word of the tables fits a key with room to spare.
        char padded[kKeyBytes] = {};
        for (size_t n = 0; n < kKeyBytes && word[n]; ++n) padded[n] = word[n];
        Key key = KeyOf(padded);
        size_t i = SlotOf(key);
        while (slots_[i].full && (slots_[i].key.low != key.low || slots_[i].key.high != key.high)) i = (i + 1) % kSlots;
        Slot &slot = slots_[i];
        slot.full = true;
        slot.key = key;
        if (abbreviated && !slot.abbreviatedMonth) slot.abbreviatedMonth = month;
        if (!slot.anyMonth) slot.anyMonth = month;
    }

    Slot slots_[kSlots];
};

// The month of the n bytes at word, which has room for the table's keys
// and zeros after them.
int MonthOf(const char *word, size_t n, SysEnglishNames english) {
    static const MonthTable table;
    if (n > MonthTable::kKeyBytes) return 0;
    return table.MonthOf(MonthTable::KeyOf(word), english);
}

}  // namespace

SysMonthWord SysMonthWordAt(const char *p, const char *end, SysEnglishNames english) {
    // Both buffers hold a whole key for MonthOf to read.
    static_assert(kMaxWord <= MonthTable::kKeyBytes && 2 * kMaxWord >= MonthTable::kKeyBytes);
    char cyrillic[2 * kMaxWord] = {};
    size_t bytes = 0;
    if (const char *after = CyrillicWordAt(p, end, cyrillic, sizeof cyrillic, &bytes); after != p) {
        int month = MonthOf(cyrillic, bytes, SysEnglishNames::Abbreviated);
        if (month && SysCharAt(after, end) == '.') ++after;
        return {month, after};
    }
    char word[MonthTable::kKeyBytes] = {};
    size_t n = 0;
    const char *next = p;
    while (unsigned char letter = LetterAt(p, end, &next)) {
        if (n == kMaxWord) return {0, p};
        word[n++] = static_cast<char>(letter);
        p = next;
    }
    int month = n >= 3 ? MonthOf(word, n, english) : 0;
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
