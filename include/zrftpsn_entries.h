/*
 * zrftpsn_entries.h -- complete entries through C.
 *
 * The listings of zrftpsn.h copy each entry out as a SysFileInfo: a 32-bit
 * size, the date as text, the line cut to 255 characters. The functions
 * here give what the library knows of an entry: the whole size in 64 bits,
 * the time as fields (and as seconds since 1970 where the moment is
 * known), permissions, the Unix mode, owner, group, the server's id of
 * the file and the client's rights on it, each text whole, in place inside
 * the listing. They read
 * listings exactly as the C++ interface (zrftpsn.hpp) does, and are made
 * for C programs and for the foreign-function layers of other languages
 * (ctypes, cgo, P/Invoke, Rust's FFI): plain records, int handles, no
 * callbacks.
 *
 * Conventions that hold for every function below:
 *   - The result is SYS_OK (0) or one of the negative SYS_ERR_... codes;
 *     the walk and lookup give 1 for an entry written and 0 for none.
 *     ZRSYSErrorText names each code. Nothing is logged.
 *   - A null pointer where a result must be written, a handle that is
 *     not open and a bad option are errors, never a crash; nothing is
 *     written then. A null text counts as "", as in zrftpsn.h.
 *   - Handles of these listings are their own: they are not handles of
 *     zrftpsn.h (ZRSYSListOpen's), and neither interface finds the other's.
 *     A handle is never given again after its listing is closed, until
 *     about two thousand million listings have been opened.
 *   - Texts are bytes as the server sent them (no conversion), given as a
 *     SysTextSpan: a pointer into the listing and a length, not
 *     zero-terminated. The pointer is never null (an absent text is an
 *     empty one), so printf("%.*s", (int)t.len, t.text) is always safe.
 *     They stay good until the listing is changed (an entry erased) or
 *     closed: copy what must live longer.
 *   - Threads: different listings may be used from different threads at
 *     once; one listing from one thread at a time (its walk has a place of
 *     its own, and the first lookup builds its name index), and a handle is
 *     not to be closed by one thread while another uses it.
 *
 * On 32-bit Windows these are exports of ZRFTPSN.DLL, __stdcall, by name
 * and by the ordinals shown in brackets, after the 26 of zrftpsn.h.
 * Elsewhere they are part of libzrftpsn.so.
 */
#ifndef ZRFTPSN_ENTRIES_H
#define ZRFTPSN_ENTRIES_H

#include "zrftpsn.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Results
 * --------------------------------------------------------------------- */

#define SYS_OK 0
#define SYS_ERR_NULL (-1)   /* a pointer that must not be null was null */
#define SYS_ERR_HANDLE (-2) /* no listing of this interface is open with that handle */
/* an option out of range: a zone that names no zone, a now that the clock
 * cannot hold (it holds about 1678 to 2262) */
#define SYS_ERR_OPTION (-3)
#define SYS_ERR_MEMORY (-4) /* memory ran out; nothing was made or changed */
#define SYS_ERR_SYSTEM (-5) /* the text names no system */

/* [340] The meaning of a result as an English sentence without a final
 * stop, e.g. "no listing is open with that handle": static text, never
 * null; "not a result of this library" for a code that is none of the
 * above. */
ZRSYSAPI const char *ZRSYSCALL ZRSYSErrorText(int result);

/* ------------------------------------------------------------------------
 * Records
 * --------------------------------------------------------------------- */

/* A text inside the library: len bytes from text, not zero-terminated;
 * text is never null. */
typedef struct SysTextSpan {
    const char *text;
    size_t len;
} SysTextSpan;

/* How much of a time the listing gives; the finer fields are 0. */
#define SYS_TIME_DAY 0    /* the date alone */
#define SYS_TIME_MINUTE 1 /* the date, the hour and the minute */
#define SYS_TIME_SECOND 2 /* down to the second, perhaps with a fraction */

/* A time read from an entry's date text, as the listing gives it. */
typedef struct SysEntryTime {
    int64_t seconds;        /* since 1970-01-01 00:00 UTC, where hasSeconds */
    int32_t hasSeconds;     /* 1 where the moment is known: a UTC time (MLSD, EPLF, a
                               zoned date, or any time of day read with a zone option)
                               that names a real day; 0 for the server's local time */
    int32_t year;           /* the full year, e.g. 1996 for a listed "96" */
    uint32_t nanosecond;    /* the fraction of a second as given, 0 if none */
    uint8_t month;          /* 1..12 */
    uint8_t day;            /* 1..31 */
    uint8_t hour;           /* 0..23; 0 below SYS_TIME_MINUTE */
    uint8_t minute;         /* 0..59; 0 below SYS_TIME_MINUTE */
    uint8_t second;         /* 0..59; 0 below SYS_TIME_SECOND */
    uint8_t fractionDigits; /* the fraction's digits as listed (at most 9), 0 if none */
    uint8_t precision;      /* SYS_TIME_... */
    uint8_t utc;            /* 1: UTC; 0: the server's local time */
} SysEntryTime;

/* One entry, as the C++ interface's Entry has it. Where the line shows
 * none of a thing, its flag is 0 (and the value 0) or its text empty. */
typedef struct SysEntryInfo {
    uint64_t size;           /* the whole size in bytes, where hasSize */
    SysEntryTime time;       /* where hasTime */
    SysTextSpan name;        /* the name; for a link its own name, before " -> " */
    SysTextSpan target;      /* a link's target, after the first " -> " */
    SysTextSpan line;        /* the raw listing line, whole */
    SysTextSpan date;        /* the date text as listed */
    SysTextSpan permissions; /* as listed: "-rw-r--r--", "(RWED,RWED,RE,)", MLSD's UNIX.mode */
    SysTextSpan owner;       /* ls's owner word, a VMS UIC's member, the AS/400 owner */
    SysTextSpan group;       /* ls's group word, a VMS UIC's group */
    SysTextSpan unique;      /* the server's id of the file (MLSD unique, EPLF i) */
    uint32_t type;           /* SYS_TYPE_... */
    uint32_t mode;           /* the Unix permission bits (0644), where hasMode */
    int32_t hasSize;         /* 0 where the line shows no size (a <DIR> line, an NLST reply) */
    int32_t hasTime;         /* 0 where the line shows no time */
    int32_t hasMode;         /* 0 where the permission bits cannot be known */
    /* Added last, so that every member above keeps its place. */
    SysTextSpan rights; /* what the server lets this client do, as sent: MLSD's perm
                           letters ("adfrw"), not the file's own permissions */
} SysEntryInfo;

/* Options of ZRSYSListingOpen; a null pointer for them takes every
 * default, and so does a record filled with zeros. */
typedef struct SysListingOptions {
    int64_t now;      /* seconds since 1970 (UTC) that a date without a year is read
                         against: it gets the year that puts it at or before now plus one
                         day. Read where hasNow; else the system clock at the open */
    int32_t hasNow;   /* non-zero: take now */
    int32_t names;    /* non-zero: the text is an NLST reply, one name per line; entries
                         have type SYS_TYPE_UNKNOWN and no size, date or time */
    const char *zone; /* the server's time zone: null or "" leaves listed times as the
                         server's local time; an offset ("+0100", "-05:30", "UTC") or a
                         zone name ("Europe/Berlin", Linux only) gives every time of day
                         in UTC; anything else is SYS_ERR_OPTION */
} SysListingOptions;

/* ------------------------------------------------------------------------
 * Listings
 * --------------------------------------------------------------------- */

/* [300] Parses a LIST reply (or an NLST reply, see options) of host id,
 * e.g. one ZRSYSChooseSystem chose, into a new listing, and writes its
 * handle, a positive number, to *list. dirPath is the listed directory as
 * the server names it (null: ""); the text is read up to text + len and
 * need not be zero-terminated. An unknown id or SYS_AUTO gives an empty
 * listing. A link's name is its own, as in the C++ interface.
 * Result: SYS_OK; SYS_ERR_NULL for a null list; SYS_ERR_OPTION;
 * SYS_ERR_MEMORY. Nothing is written to *list but on SYS_OK. */
ZRSYSAPI int ZRSYSCALL ZRSYSListingOpen(SysId id, const char *dirPath, const char *text, unsigned len,
                                        const SysListingOptions *options, int *list);
/* [301] Frees the listing; every text it gave goes with it.
 * Result: SYS_OK; SYS_ERR_HANDLE for a handle that is not open. */
ZRSYSAPI int ZRSYSCALL ZRSYSListingClose(int list);
/* [302] The number of entries into *entries, and into *unread the non-blank
 * lines of the reply that gave no entry, the headings and totals its host
 * is known to send aside (lines the parser could not read; erasing entries
 * does not change it). Either pointer may be null.
 * Result: SYS_OK; SYS_ERR_HANDLE. */
ZRSYSAPI int ZRSYSCALL ZRSYSListingCount(int list, uint32_t *entries, uint32_t *unread);

/* Walking. Each listing has one place of its own: ZRSYSEntryFirst gives
 * the first entry, and each ZRSYSEntryNext the one after the entry given
 * last (the first when the walk has not begun). So either loop walks it:
 *     for (r = ZRSYSEntryFirst(list, &e); r == 1; r = ZRSYSEntryNext(list, &e))
 *     while (ZRSYSEntryNext(list, &e) == 1)    (a fresh listing)
 * Erasing the entry the walk would give next moves the walk on to the one
 * after it, so a walk may erase as it goes. */

/* [310] Writes the first entry into *entry. Result: 1; 0 for an empty
 * listing (nothing written); SYS_ERR_HANDLE; SYS_ERR_NULL. */
ZRSYSAPI int ZRSYSCALL ZRSYSEntryFirst(int list, SysEntryInfo *entry);
/* [311] Writes the next entry of the walk into *entry. Result: 1; 0 past
 * the last entry (nothing written, and 0 again until ZRSYSEntryFirst);
 * SYS_ERR_HANDLE; SYS_ERR_NULL. */
ZRSYSAPI int ZRSYSCALL ZRSYSEntryNext(int list, SysEntryInfo *entry);
/* [312] Writes the first entry whose name (SysEntryInfo's name: for a link
 * its own name) is exactly the len bytes of name, case counting, into
 * *entry; the walk's place does not move. Result: 1; 0 for no such entry
 * (nothing written); SYS_ERR_HANDLE; SYS_ERR_NULL for a null entry (a null
 * name is ""); SYS_ERR_MEMORY. */
ZRSYSAPI int ZRSYSCALL ZRSYSEntryFind(int list, const char *name, unsigned len, SysEntryInfo *entry);
/* [313] Removes the first entry ZRSYSEntryFind would give. The texts of
 * every entry given before may no longer be read. Result: 1 when an entry
 * was removed, 0 when none has that name; SYS_ERR_HANDLE; SYS_ERR_MEMORY. */
ZRSYSAPI int ZRSYSCALL ZRSYSEntryErase(int list, const char *name, unsigned len);

/* ------------------------------------------------------------------------
 * The system to read a reply as
 * --------------------------------------------------------------------- */

/* [320] The form of a LIST reply, for a server whose greeting and SYST
 * reply name no system: the host or listing form (a variant such as
 * SYS_NT_DOSSTYLE, SYS_MLSD, SYS_EPLF) whose lines make up more than half
 * of the first 400 non-blank lines, headings and totals included; into
 * *share (which may be null) that part, 0 to 1. SYS_OTHER, share 0, for ""
 * and for text that is no listing (a greeting, an error reply, prose).
 * Result: the id; SYS_ERR_MEMORY when memory runs out. */
ZRSYSAPI int ZRSYSCALL ZRSYSFromListing(const char *text, unsigned len, double *share);
/* [322] The system to read a LIST reply with, from what the server said of
 * itself: its greeting, its SYST reply and the directory its PWD reply
 * names (without the quotes), each zero-terminated, null or "" for one not
 * asked for or refused. The system they name (the greeting's, else the
 * SYST reply's, else the one a PWD path's form names: SYS_VMS for
 * "DISK$USER:[DIR]", SYS_WINDOWS for "C:\"; a slash path names none) is
 * chosen where it is a host and its parser reads the listing: of its first
 * 400 non-blank lines, its entries and its host's headings and totals make
 * up at least half (a text of no non-blank line is read by every host).
 * Otherwise the listing's own form decides, as ZRSYSFromListing judges it,
 * and SYS_OTHER comes for a text of no listing form, which
 * ZRSYSListingOpen reads as one entry a line. So a SYST naming Unix over a
 * DOS listing reads as that listing's form, and a greeting naming Windows
 * NT over IIS's default MS-DOS style as SYS_NT_DOSSTYLE. The listing is
 * read up to listing + len. Result: the id; SYS_ERR_MEMORY when memory
 * runs out. */
ZRSYSAPI int ZRSYSCALL ZRSYSChooseSystem(const char *greeting, const char *syst, const char *pwd, const char *listing,
                                         unsigned len);
/* [321] ZRSYSChooseSystem's rule for a caller that already holds an id:
 * named in place of the system the server's replies name, and SYS_AUTO
 * (which ZRSYSListingOpen reads as an empty listing) where the rule gives
 * SYS_OTHER for a text of no listing form. Result: the id; SYS_ERR_MEMORY
 * when memory runs out. */
ZRSYSAPI int ZRSYSCALL ZRSYSListingSystem(SysId named, const char *text, unsigned len);

/* ------------------------------------------------------------------------
 * Catalogue
 * --------------------------------------------------------------------- */

/* [330] The catalogue's index-th system (0 first, in id order: every base
 * id 2400..2416): its id into *id and its display name into *name, static
 * text. Either pointer may be null. Result: 1; 0 past the last (nothing
 * written); SYS_ERR_MEMORY when the catalogue cannot be read for want of
 * memory. */
ZRSYSAPI int ZRSYSCALL ZRSYSSystemAt(unsigned index, SysId *id, SysTextSpan *name);
/* [331] The id that a name gives, as the command-line tool reads
 * --system: the number of any id the library knows, a display name in any
 * case ("mvs (ibm)"), a short alias ("sunos", "nt-dos", "mlsd") or "auto";
 * into *id. Result: SYS_OK; SYS_ERR_SYSTEM for a text that names none
 * (also ""); SYS_ERR_NULL for a null id; SYS_ERR_MEMORY. */
ZRSYSAPI int ZRSYSCALL ZRSYSSystemFromName(const char *name, unsigned len, SysId *id);

/* ------------------------------------------------------------------------
 * Memory
 * --------------------------------------------------------------------- */

/* [341] Gives back to the system the memory that closed listings (of
 * either interface) left for the next ones to fill: closing keeps the full
 * blocks of the listing closed last, at most 8 MiB. Open listings keep
 * theirs. Any thread, any time. Result: SYS_OK. */
ZRSYSAPI int ZRSYSCALL ZRSYSReleaseMemory(void);

#ifdef __cplusplus
}
#endif

#endif /* ZRFTPSN_ENTRIES_H */
