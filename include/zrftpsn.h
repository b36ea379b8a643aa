/*
 * zrftpsn.h -- FTP server system support: the library's C interface.
 *
 * An FTP client hands this library the text it received from a server and
 * gets back:
 *   - the host system (a SysId) learned from the greeting, the SYST reply,
 *     the Windows NT directory-style reply or the form of a path;
 *   - parsed directory listings (LIST and NLST replies), kept by the library
 *     as listings that the client walks, searches and prunes entry by entry;
 *   - host-specific path rules: append a name, take the last component, a
 *     short display form, the directory name, and case, parent, root and
 *     wildcard tests.
 *
 * Conventions that hold for every function below:
 *   - Every function returns a 32-bit int. 0 means no, not found, not
 *     handled or failure; no error codes, no messages, nothing is logged.
 *   - Texts are 8-bit, in the Windows-1252 code page, zero-terminated unless
 *     a length is passed with them. Listing texts are read only up to
 *     text + len and need not be zero-terminated.
 *   - The caller owns every text and buffer it passes; the library keeps no
 *     pointer to them after the call. Output buffers are written without a
 *     size argument: each function says how much room its output needs.
 *   - A null text or buffer never crashes: path operations, walking, lookup
 *     and delete then return 0 and write nothing; listing functions treat a
 *     null listing text as empty and a null directory path as "";
 *     identification treats a null text as "".
 *   - An unknown SysId, and SYS_AUTO, make every dispatched function return
 *     0 (the open functions still return a fresh, empty listing).
 *   - Threads: identification, path operations and the catalogue may be
 *     called from any number of threads at once, and listings too, each
 *     listing from one thread at a time (see Listings below).
 *
 * On 32-bit Windows the library is ZRFTPSN.DLL and every function is
 * __stdcall, exported by its undecorated name and by a fixed ordinal (shown
 * in brackets). Elsewhere it is libzrftpsn.so with the platform's C calling
 * convention.
 */
#ifndef ZRFTPSN_H
#define ZRFTPSN_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define ZRSYSCALL __stdcall
#else
#define ZRSYSCALL
#endif

#if defined(ZRFTPSN_BUILDING) && !defined(_WIN32)
#define ZRSYSAPI __attribute__((visibility("default")))
#else
#define ZRSYSAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Host systems
 * --------------------------------------------------------------------- */

/* A host-system identifier. The base ids 2400..2416 are also the string ids
 * of the systems' display names; the variant ids pick a particular server
 * program's listing form and have no display name of their own. */
typedef int32_t SysId;

#define SYS_UNIX 2400
#define SYS_WINDOWS 2401
#define SYS_VM 2402
#define SYS_BULL 2403
#define SYS_MACINTOSH 2404
#define SYS_TOPS20 2405
#define SYS_VMS 2406
#define SYS_OS2 2407
#define SYS_MVS_IBM 2408
#define SYS_MVS_INTERLINK 2409
#define SYS_OTHER 2410
#define SYS_AUTO 2411 /* "identify from the greeting"; dispatches nothing */
#define SYS_WINDOWS_NT 2412
#define SYS_TANDEM 2413
#define SYS_AS400 2414
#define SYS_OS9 2415
#define SYS_NETWARE 2416

#define SYS_UNIX_SUNOS 100     /* Unix, SunOS server */
#define SYS_WINDOWS_PCTCP 200  /* Windows, PC/TCP server */
#define SYS_NT_DOSSTYLE 300    /* Windows NT listing in MS-DOS style */
#define SYS_NT_TARVOLLEN32 301 /* Windows NT, Tarvollen32 server */
#define SYS_VMS_MULTINET 400   /* VMS, MultiNet server */
#define SYS_VMS_401 401        /* VMS, read as VMS */
#define SYS_VMS_402 402        /* VMS, read as VMS */
#define SYS_MAC_VERSATERM 500  /* Macintosh, VersaTerm server */
#define SYS_MAC_XELQA 501      /* Macintosh, Xelqa's Mac server */

/* Listing forms that name no host system: the machine-readable MLSD/MLST
 * reply and EPLF. Like the variant ids they have no catalogue name. */
#define SYS_MLSD 600
#define SYS_EPLF 601

/* Operation codes, as the dispatcher hands them to a host handler. */
typedef int32_t SysOp;

#define SYSOP_LISTADD 0
#define SYSOP_LISTOPEN 1
#define SYSOP_NAMELIST 2
#define SYSOP_CATTAIL 3
#define SYSOP_CUTTAIL 4
#define SYSOP_DIRCLIPNAME 5
#define SYSOP_DIRNAME 6
#define SYSOP_ISCASE 7
#define SYSOP_ISDIRUP 8
#define SYSOP_ISROOT 9
#define SYSOP_ISWILD 10

/* ------------------------------------------------------------------------
 * Entries
 * --------------------------------------------------------------------- */

#define SYS_TYPE_UNKNOWN 0 /* not given: name lists, hosts that list no type */
#define SYS_TYPE_DIR 1
#define SYS_TYPE_FILE 2
#define SYS_TYPE_LINK 4
#define SYS_TYPE_DISK 16 /* VM/CMS minidisk */

/* The record through which the client receives one entry: 328 bytes,
 * little-endian, no gaps. */
typedef struct SysFileInfo {
    uint16_t type;  /* offset 0: SYS_TYPE_... */
    char date[66];  /* offset 2: date text as listed, at most 65 chars */
    uint32_t size;  /* offset 68: size; 4294967295 for 2^32 and more, or
                       where the host's size field is not a number */
    char line[256]; /* offset 72: the raw listing line, at most 255 chars */
} SysFileInfo;

#ifdef __cplusplus
static_assert(sizeof(SysFileInfo) == 328, "SysFileInfo is 328 bytes");
static_assert(offsetof(SysFileInfo, date) == 2, "date at offset 2");
static_assert(offsetof(SysFileInfo, size) == 68, "size at offset 68");
static_assert(offsetof(SysFileInfo, line) == 72, "line at offset 72");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(SysFileInfo) == 328, "SysFileInfo is 328 bytes");
_Static_assert(__builtin_offsetof(SysFileInfo, date) == 2, "date at 2");
_Static_assert(__builtin_offsetof(SysFileInfo, size) == 68, "size at 68");
_Static_assert(__builtin_offsetof(SysFileInfo, line) == 72, "line at 72");
#endif

/* ------------------------------------------------------------------------
 * Path operations. A null path, name or output buffer gives 0 and writes
 * nothing; so does an unknown id. Each host's rule decides the result; the
 * room given below is enough on every host.
 * --------------------------------------------------------------------- */

/* [100] Appends name to the directory path, in place (hosts with opaque
 * paths put the name alone there). path needs room for strlen(path) +
 * strlen(name) + 2 bytes. Result: the new path length on hosts that count
 * it, else 1. */
ZRSYSAPI int ZRSYSCALL ZRSYSCatTail(SysId id, char *path, const char *name);
/* [101] The last component of path into out, which needs strlen(path) + 1
 * bytes. Result: the component's length on hosts that count it, else 1. */
ZRSYSAPI int ZRSYSCALL ZRSYSCutTail(SysId id, const char *path, char *out);
/* [102] A short display form of path into out, which needs strlen(path) +
 * 6 bytes. Result: 1 on hosts that handle it, else 0. */
ZRSYSAPI int ZRSYSCALL ZRSYSDirClipName(SysId id, const char *path, char *out);
/* [103] The directory name that path stands for into out (on VMS a
 * directory file's name without type and version), which needs
 * strlen(path) + 1 bytes. Result: 1 on hosts that handle it, else 0. */
ZRSYSAPI int ZRSYSCALL ZRSYSDirName(SysId id, const char *path, char *out);

/* [110] Non-zero when the host's names are case-sensitive. No buffer. */
ZRSYSAPI int ZRSYSCALL ZRSYSIsCase(SysId id);
/* [111] Non-zero when name is the host's parent-directory name. No buffer;
 * "" gives 0 on every host. */
ZRSYSAPI int ZRSYSCALL ZRSYSIsDirUp(SysId id, const char *name);
/* [112] Non-zero when path is the host's root. No buffer. */
ZRSYSAPI int ZRSYSCALL ZRSYSIsRoot(SysId id, const char *path);
/* [113] Non-zero when name holds a wildcard (on some hosts the wildcard
 * character itself, e.g. 42 for '*' on MVS, 61 for '=' on VMS). No buffer. */
ZRSYSAPI int ZRSYSCALL ZRSYSIsWild(SysId id, const char *name);

/* ------------------------------------------------------------------------
 * Listings. A listing belongs to the library from its open call until it
 * is closed. Handles are the smallest positive integers not in use.
 * Threads: different listings may be opened, used and closed from
 * different threads at the same time. One listing used from two threads
 * at once (two walks or lookups, which move its place and build its
 * index, or a walk on one while another adds, deletes or closes) is the
 * caller's to serialise, as is a handle used while another thread closes
 * it.
 * --------------------------------------------------------------------- */

/* [122] Parses a LIST reply of host id into a new listing. dirPath is the
 * listed directory (null: ""). Result: the new handle, also when the text
 * gives no entry or id is unknown; 0 only when memory runs out. */
ZRSYSAPI int ZRSYSCALL ZRSYSListOpen(SysId id, const char *dirPath, const char *text, unsigned len);
/* [120] Adds the entries of a further piece of listing text to an open
 * listing. The text is read on its own, as whole lines: a host whose first
 * entry line sets the columns of the lines after it learns them anew from
 * this text's first entry line. Result: 1 from every known host (even if
 * the handle is not open, which adds nothing); 0 for an unknown id or
 * SYS_AUTO. */
ZRSYSAPI int ZRSYSCALL ZRSYSListAdd(SysId id, int list, const char *dirPath, const char *text, unsigned len);
/* [125] Parses an NLST reply (one name per line) into a new listing; entries
 * have type SYS_TYPE_UNKNOWN, size 0 and no date. Result as ZRSYSListOpen. */
ZRSYSAPI int ZRSYSCALL ZRSYSNameListOpen(SysId id, const char *dirPath, const char *text, unsigned len);
/* [121] Frees a listing and its entries; the handle becomes free for reuse.
 * The store keeps the full blocks of this listing's entries for the next
 * listing to fill: at most 8 MiB, at most what this listing held, and only
 * those of the last listing closed. The rest goes back to the system at
 * close, the kept blocks when the library unloads (or when a C++ program
 * calls zrftpsn::release_memory).
 * Result: 0, also for a handle that is not open. */
ZRSYSAPI int ZRSYSCALL ZRSYSListClose(int list);
/* [124] The same as ZRSYSListClose; either closes either kind of listing. */
ZRSYSAPI int ZRSYSCALL ZRSYSNameListClose(int list);

/* Walking and lookup. On 1 the entry is copied out: info's type, date
 * (at most 65 chars), size and line (at most 255 chars), and its name into
 * name, which needs 256 bytes (at most 255 chars, always terminated). On 0
 * nothing is written. An unknown handle or a null info or name gives 0. */

/* [201] The first entry; it becomes the current one. */
ZRSYSAPI int ZRSYSCALL ZRSYSFindFirst(int list, SysFileInfo *info, char *name);
/* [202] The last entry; it becomes the current one. */
ZRSYSAPI int ZRSYSCALL ZRSYSFindLast(int list, SysFileInfo *info, char *name);
/* [203] The entry after the current one; it becomes the current one. Right
 * after opening, the current entry is the first, so this gives the second.
 * At the end: 0, and the cursor stays on the last entry. */
ZRSYSAPI int ZRSYSCALL ZRSYSFindNext(int list, SysFileInfo *info, char *name);
/* [204] The first entry whose whole name equals name exactly (case
 * counts). The cursor does not move. A name longer than 255 characters is
 * found by its whole text only. */
ZRSYSAPI int ZRSYSCALL ZRSYSFileFind(int list, SysFileInfo *info, char *name);
/* [200] Removes the first entry named name (exact, whole name); the entry
 * after it becomes the current one. Result: 0 for a handle that is not open
 * or a null name, else 1 whether or not such an entry existed. */
ZRSYSAPI int ZRSYSCALL ZRSYSFileDelete(int list, const char *name);

/* ------------------------------------------------------------------------
 * Catalogue: the systems' display names and the version text.
 * --------------------------------------------------------------------- */

/* [130] Packs the display names of ids 2400..2416 into buffer as
 * consecutive zero-terminated texts followed by an empty one; a name that
 * does not fit is left out. All of them need 123 bytes. Result: bytes
 * filled, without the final zero (122 for all); 0 and nothing written when
 * no name fits or buffer is null. */
ZRSYSAPI int ZRSYSCALL ZRSYSGetSystemNames(char *buffer, unsigned size);
/* [131] The base id whose display name equals name ignoring case, or
 * SYS_AUTO when there is none (also for "" and null). No buffer. */
ZRSYSAPI int ZRSYSCALL ZRSYSGetSystemID(const char *name);
/* [132] The library string with that id (2400..2416 the display names, 100
 * the version) into buffer, cut to max - 1 chars and terminated; names need
 * at most 16 bytes. Result: chars copied; 0 for an id without a string, a
 * null buffer or max < 1. */
ZRSYSAPI int ZRSYSCALL ZRSYSGetSystemText(int id, char *buffer, int max);
/* [160] The version text "4.51" into buffer, which needs 5 bytes, cut to
 * max - 1 chars. Result: chars copied; 0 for a null buffer or max < 1. */
ZRSYSAPI int ZRSYSCALL ZRSYSGetVersion(char *buffer, int max);

/* ------------------------------------------------------------------------
 * Identification. No buffers; a null text counts as "".
 * --------------------------------------------------------------------- */

/* [140] The id for a greeting, given the id the client holds: SYS_AUTO is
 * resolved from markers in the greeting (SYS_OTHER when none is found);
 * Windows, Windows NT, Macintosh and NetWare may be refined to a variant;
 * every other id is returned unchanged. */
ZRSYSAPI int ZRSYSCALL ZRSYSFromGreeting(SysId id, const char *greeting);
/* [141] The id for a SYST reply such as "215 UNIX Type: L8"; SYS_OTHER
 * when the system is not known. */
ZRSYSAPI int ZRSYSCALL ZRSYSFromSyst(const char *reply);
/* [142] SYS_UNIX when the Windows NT directory-style reply says "off",
 * else SYS_NT_DOSSTYLE. */
ZRSYSAPI int ZRSYSCALL ZRSYSFromNTDirstyle(const char *reply);
/* [143] SYS_UNIX, SYS_WINDOWS, SYS_VMS or SYS_OTHER from the form of a
 * directory path as the server reports it. */
ZRSYSAPI int ZRSYSCALL ZRSYSFromDirectory(const char *path);

#ifdef __cplusplus
}
#endif

#endif /* ZRFTPSN_H */
