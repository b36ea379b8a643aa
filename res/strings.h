/* The library's string table: the single source of both the Windows
 * resource script and the table built into other builds.
 * Each row is SYS_STRING(id, text). The version text comes from the
 * project's version (res/version.h.in, configured into the build tree). */
#include "zrftpsn_version.h"
SYS_STRING(100, ZRFTPSN_VERSION_TEXT)
SYS_STRING(2400, "Unix")
SYS_STRING(2401, "Windows")
SYS_STRING(2402, "VM")
SYS_STRING(2403, "Bull")
SYS_STRING(2404, "Macintosh")
SYS_STRING(2405, "TOPS-20")
SYS_STRING(2406, "VMS")
SYS_STRING(2407, "OS/2")
SYS_STRING(2408, "MVS (IBM)")
SYS_STRING(2409, "MVS (Interlink)")
SYS_STRING(2410, "Other")
SYS_STRING(2411, "Auto")
SYS_STRING(2412, "Windows NT")
SYS_STRING(2413, "Tandem")
SYS_STRING(2414, "AS/400")
SYS_STRING(2415, "OS9")
SYS_STRING(2416, "NetWare")
