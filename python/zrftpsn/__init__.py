"""What FTP servers send, read for the many systems they run on.

The host system (a SysId) from the greeting, the SYST reply, the Windows NT
directory-style reply, the form of a path or of a listing; LIST and NLST
replies parsed into listings of entries, with their times; the host's path
rules. zrftpsn.ftp lists a directory of an ftplib connection.

Server texts may be bytes (read as they stand) or str (encoded as UTF-8,
surrogate escapes back to their bytes, or as a parse's encoding says).
Texts that come back are str: by default UTF-8 where the server's bytes are
valid UTF-8, else Windows-1252, so that no listing makes decoding fail. Bad
server text never raises; a wrong argument type raises TypeError, a system
name or id that names no system ValueError, and so does a str that cannot
be encoded. The library reads a listing's text, and every identification
its text, without the interpreter lock, so threads parse at once.
"""

from __future__ import annotations  # the stubs' test reads them as written

import math
import operator
from collections.abc import Iterator, Sequence
from dataclasses import dataclass, field
from datetime import date, datetime, time, timezone
from enum import Enum, IntEnum
from os import stat_result
from stat import S_IFDIR, S_IFLNK, S_IFREG
from typing import Any, Dict, List, Optional, Tuple, Union, overload

from . import _zrftpsn as _native

__all__ = [
    "SysId", "EntryType", "TimePrecision", "Entry", "Listing", "System", "Text", "Moment",
    "parse", "parse_names", "sysid", "system_names",
    "identify_greeting", "identify_syst", "identify_dirstyle", "identify_path", "identify_listing",
    "ListingForm", "listing_system", "choose_system", "unread_lines",
    "systems", "version", "__version__", "release_memory",
    "cat_tail", "cut_tail", "clip_name", "dir_name",
    "is_case", "is_dir_up", "is_root", "is_wild",
]


class SysId(IntEnum):
    """A host system, a server program's variant of one, or a listing form.

    Each member's description says which.
    """

    description: str

    def __new__(cls, value: int, description: str) -> SysId:
        member: SysId = int.__new__(cls, value)
        member._value_ = value
        member.description = description
        return member

    UNIX = 2400, "Unix and its many look-alikes"
    WINDOWS = 2401, "MS-DOS and Windows servers"
    VM = 2402, "VM/CMS"
    BULL = 2403, "Bull GCOS"
    MACINTOSH = 2404, "Macintosh servers"
    TOPS20 = 2405, "TOPS-20"
    VMS = 2406, "OpenVMS"
    OS2 = 2407, "OS/2"
    MVS_IBM = 2408, "MVS, IBM's server (z/OS)"
    MVS_INTERLINK = 2409, "MVS, Interlink's server"
    OTHER = 2410, "an unknown system: one name a line, lines kept"
    AUTO = 2411, "not yet known: listdir identifies the host, parse reads nothing"
    WINDOWS_NT = 2412, "Windows NT, Unix-style listings"
    TANDEM = 2413, "Tandem Guardian"
    AS400 = 2414, "AS/400"
    OS9 = 2415, "OS-9"
    NETWARE = 2416, "Novell NetWare"
    UNIX_SUNOS = 100, "Unix, SunOS server"
    WINDOWS_PCTCP = 200, "Windows, PC/TCP server"
    NT_DOSSTYLE = 300, "Windows NT listing in MS-DOS style"
    NT_TARVOLLEN32 = 301, "Windows NT, Tarvollen32 server"
    VMS_MULTINET = 400, "VMS, MultiNet server"
    VMS_401 = 401, "VMS, read as VMS"
    VMS_402 = 402, "VMS, read as VMS"
    MAC_VERSATERM = 500, "Macintosh, VersaTerm server"
    MAC_XELQA = 501, "Macintosh, Xelqa's Mac server"
    MLSD = 600, "the machine-readable MLSD/MLST reply"
    EPLF = 601, "EPLF listings"


class EntryType(str, Enum):
    """What a listing says an entry is; compares and prints as the tool's
    JSON names ("file", "dir", "link", "disk", "unknown")."""

    UNKNOWN = "unknown"
    DIR = "dir"
    FILE = "file"
    LINK = "link"
    DISK = "disk"

    def __str__(self) -> str:
        return str(self.value)

    def __format__(self, fmt: str) -> str:
        return format(str(self.value), fmt)


class TimePrecision(str, Enum):
    """How much of a time the listing gives; the fields below it are 0, so
    DAY tells a date alone from a real midnight."""

    DAY = "day"
    MINUTE = "minute"
    SECOND = "second"

    def __str__(self) -> str:
        return str(self.value)


@dataclass(frozen=True, slots=True)
class Entry:
    """One entry of a listing.

    size is None where the listing gives no readable size. For a link listed
    as "name -> target", name is the text before the first " -> " and target
    the text after it; otherwise target is "". raw_name is the name's bytes
    as the server sent them. line is the listing line. time is the moment
    the date text gives: aware, in UTC, where the listing gives UTC (MLSD,
    EPLF, an ISO date with a zone offset), naive where it gives the server's
    local time; the fields finer than precision are 0. time and precision
    are None where the line gives no time.

    permissions (as listed: "-rw-r--r--", "[RWCEAFMS]", "(RWED,RWED,RE,)"),
    mode (the Unix permission bits, 0o644), owner and group are what the
    line shows of them, each None where it shows none. A VMS line
    "BUILD.COM;4  2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)" gives
    size 1024 (two blocks of 512 bytes), owner "SMITH" and those
    permissions; an AS/400 line "OWNER1  36864 01/12/95 10:30:00  *FILE
    PAYROLL" type FILE, size 36864 and owner "OWNER1". unique is the
    server's id of the file as sent (MLSD's unique fact, EPLF's i), which
    tells two names of one file apart from two files; None where not sent.
    rights is what the server lets this client do with the entry, as sent
    (MLSD's perm letters, "adfrw"), which says nothing of the file's own
    permissions (MLSD's UNIX.mode); None where not sent.
    """

    type: EntryType
    size: Optional[int]
    date: str
    name: str
    target: str
    line: str
    time: Optional[datetime] = None
    precision: Optional[TimePrecision] = None
    raw_name: bytes = b""
    # The fraction of a second's digits as listed, which a datetime holds
    # to the microsecond only; as_dict writes them.
    _fraction: str = field(default="", repr=False)
    permissions: Optional[str] = None
    mode: Optional[int] = None
    owner: Optional[str] = None
    group: Optional[str] = None
    unique: Optional[str] = None
    rights: Optional[str] = None

    def is_dir(self) -> bool:
        """Whether the listing shows a directory (a link to one is a link)."""
        return self.type == EntryType.DIR

    def is_file(self) -> bool:
        """Whether the listing shows a plain file."""
        return self.type == EntryType.FILE

    def is_symlink(self) -> bool:
        """Whether the listing shows a symbolic link (target names where)."""
        return self.type == EntryType.LINK

    @property
    def mtime(self) -> Optional[float]:
        """time as seconds since 1970, as os.stat's st_mtime, where it names
        a moment: a time in UTC (MLSD, EPLF, or any local time read with a
        zone); None for the server's local time without a zone, and where
        the line gives no time."""
        if self.time is None or self.time.tzinfo is None:
            return None
        return self.time.timestamp()

    def to_stat(self) -> stat_result:
        """The entry as os.stat would give it: st_mode of the file-type bits
        (S_IFDIR, S_IFREG, S_IFLNK; none for another type) and the Unix
        permission bits where the line shows them, st_size (0 where the
        listing gives no size), st_mtime, st_atime and st_ctime from mtime
        (0 where it is None); the fields a listing does not show are 0."""
        kind = {EntryType.DIR: S_IFDIR, EntryType.FILE: S_IFREG, EntryType.LINK: S_IFLNK}
        mode = kind.get(self.type, 0) | (self.mode or 0)
        when = self.mtime or 0.0
        return stat_result((mode, 0, 0, 1, 0, 0, self.size or 0, when, when, when))

    def time_text(self) -> Optional[str]:
        """time in ISO 8601 to its precision, as the tool writes it:
        "1996-01-05", "2024-03-14T09:20", "2024-01-15T10:30:00.5Z"; None
        where there is no time."""
        if self.time is None:
            return None
        text = f"{self.time.year:04d}-{self.time.month:02d}-{self.time.day:02d}"
        if self.precision == TimePrecision.DAY:
            return text  # ISO 8601 gives a zone to times of day only
        text += f"T{self.time.hour:02d}:{self.time.minute:02d}"
        if self.precision == TimePrecision.SECOND:
            text += f":{self.time.second:02d}" + (f".{self._fraction}" if self._fraction else "")
        return text + ("Z" if self.time.tzinfo is not None else "")

    def as_dict(self) -> Dict[str, Any]:
        """The record the tool writes with --json: type, size, date, time
        (ISO 8601 text or None), name, target, line, permissions, mode,
        owner, group, unique and rights, ready for json.dumps."""
        return {"type": self.type.value, "size": self.size, "date": self.date, "time": self.time_text(),
                "name": self.name, "target": self.target, "line": self.line, "permissions": self.permissions,
                "mode": self.mode, "owner": self.owner, "group": self.group, "unique": self.unique,
                "rights": self.rights}


class Listing(Sequence[Entry]):
    """A parsed listing: a sequence of entries that holds the library's own
    listing and makes each Entry as it is read, so a large listing costs
    the library's store, not an object per entry. list(listing) gives the
    entries as a list. One listing is not for two threads at once.
    """

    __slots__ = ("_native",)

    def __init__(self, native: Any) -> None:
        self._native = native

    def __len__(self) -> int:
        return len(self._native)

    @overload
    def __getitem__(self, index: int) -> Entry:
        ...

    @overload
    def __getitem__(self, index: slice) -> List[Entry]:
        ...

    def __getitem__(self, index: Union[int, slice]) -> Union[Entry, List[Entry]]:
        """The entry at index (negative from the end); a slice gives a list."""
        if isinstance(index, slice):
            return [self._native.at(i) for i in range(*index.indices(len(self)))]
        try:
            index = operator.index(index)  # an int, or what stands for one (a numpy integer)
        except TypeError:
            raise TypeError(f"listing indices must be int or slice, not {type(index).__name__}") from None
        if not -len(self) <= index < len(self):
            raise IndexError("listing index out of range")
        return self._native.at(index)  # type: ignore[no-any-return]

    def __iter__(self) -> Iterator[Entry]:
        """The entries in listing order; an erase during the walk stops it
        with RuntimeError."""
        return iter(self._native)  # type: ignore[no-any-return]

    def __eq__(self, other: object) -> bool:
        """Listings are equal when their entries are, in order."""
        if not isinstance(other, Listing):
            return NotImplemented
        return len(self) == len(other) and all(a == b for a, b in zip(self, other))

    def __repr__(self) -> str:
        return f"<zrftpsn.Listing of {len(self)} entries, {self.system.name}>"

    def __reduce__(self) -> Any:
        """Refused with a TypeError that says what to pickle instead: a
        Listing is the library's listing in this process, not a value."""
        raise TypeError("a zrftpsn.Listing cannot be pickled: pickle list(listing), its entries, "
                        "or the reply's text to parse again")

    @property
    def system(self) -> SysId:
        """The system the listing was parsed as."""
        return _ID_OF_VALUE[self._native.system()]

    @property
    def unread_lines(self) -> int:
        """The non-blank lines of the reply that gave no entry, the
        headings and totals the host sends aside; erases leave it as is."""
        return int(self._native.unread_lines())

    def find(self, name: Text) -> Optional[Entry]:
        """The first entry whose name (Entry.name: for a link its own name,
        the target apart) is name exactly, case counting, through the
        library's name index; None if none."""
        return self._native.find(name)  # type: ignore[no-any-return]

    def erase(self, name: Text) -> bool:
        """Removes the first entry find(name) gives; True if there was one."""
        return self._native.erase(name)  # type: ignore[no-any-return]


@dataclass(frozen=True, slots=True)
class ListingForm:
    """The form of a LIST reply: the system whose lines make up the share
    (0 to 1) of its first non-blank lines; OTHER with share 0 where no form
    is recognised."""

    system: SysId
    share: float


System = Union[SysId, int, str]
Text = Union[str, bytes, bytearray, memoryview]
Moment = Union[datetime, date]

__version__: str = _native.version()

_ID_OF_VALUE = {int(s): s for s in SysId}
_TYPE_OF_CODE = {0: EntryType.UNKNOWN, 1: EntryType.DIR, 2: EntryType.FILE, 4: EntryType.LINK,
                 16: EntryType.DISK}
_PRECISION_OF_CODE = (TimePrecision.DAY, TimePrecision.MINUTE, TimePrecision.SECOND)


def sysid(system: System) -> SysId:
    """The SysId a system argument names: a SysId, an int id, or a name of
    system_names() in any case (a number in text too). ValueError when it
    names none, TypeError for another type."""
    # bool is an int, but True for a system is a mistake.
    if isinstance(system, int) and not isinstance(system, bool):
        if system not in _ID_OF_VALUE:
            raise ValueError(f"{system} is no system id")
        return _ID_OF_VALUE[system]
    if isinstance(system, str):
        found = _native.system_id(system)
        if not found:
            raise ValueError(f"{system!r} names no system")
        return _ID_OF_VALUE[found]
    raise TypeError(f"system must be a SysId, int or str, not {type(system).__name__}")


def system_names() -> List[str]:
    """Every name a system argument accepts (in any case): the catalogue's
    display names, the short aliases and "auto"."""
    names: List[str] = []
    for name in [name for _, name in systems()] + _native.system_aliases() + ["auto"]:
        if name.lower() not in (n.lower() for n in names):  # the catalogue has its own "Auto"
            names.append(name)
    return names


# The library makes each Entry itself, slot by slot, with these members.
_native.set_entry_class(Entry, _TYPE_OF_CODE, _PRECISION_OF_CODE)


def _seconds(now: Optional[Moment]) -> Optional[int]:
    if now is None:
        return None
    if isinstance(now, datetime):
        # As everywhere in Python, a naive datetime is local time.
        return math.floor(now.timestamp())
    if isinstance(now, date):
        return math.floor(datetime.combine(now, time()).timestamp())
    raise TypeError(f"now must be a datetime or date, not {type(now).__name__}")


def _listing(system: System, text: Text, dir_path: Text, names: bool, now: Optional[Moment],
             encoding: Optional[str], errors: str, zone: str = "") -> Listing:
    if not isinstance(zone, str):
        raise TypeError(f"zone must be a str, not {type(zone).__name__}")
    return Listing(_native.parse(sysid(system), text, dir_path, names, _seconds(now), encoding, errors, zone))


def parse(system: System, text: Text, dir_path: Text = "", now: Optional[Moment] = None,
          encoding: Optional[str] = None, errors: str = "surrogateescape", zone: str = "") -> Listing:
    """The listing of a LIST reply from a host of that system.

    dir_path is the listed directory, which some hosts' listings need (MVS
    names its data sets relative to it; a quoted data-set name, as a z/OS
    PWD gives it, is read without its quotes). SysId.AUTO reads nothing:
    identify the host first. now is the moment a date listed without a year
    is read against (it gets the year that puts it at or before now plus one
    day): a datetime, naive for local time; a date for its local midnight;
    None for the system clock. encoding and errors are a Python codec's
    name and error handler for the texts (str arguments in, every text of
    an entry out); encoding None reads UTF-8 where the bytes are valid
    UTF-8, else Windows-1252, and encodes str arguments as UTF-8 with
    errors. zone is the server's time zone, an offset ("+0100", "-05:30",
    "UTC") or a zone of the system's database ("Europe/Berlin", daylight
    saving per date): local times of day then come back aware, in UTC, and
    dates without a year are placed by the server's clock; a zone that
    names none is a ValueError.
    """
    return _listing(system, text, dir_path, False, now, encoding, errors, zone)


def parse_names(system: System, text: Text, dir_path: Text = "", encoding: Optional[str] = None,
                errors: str = "surrogateescape") -> Listing:
    """The listing of an NLST reply (one name per line): type UNKNOWN, no
    size (None), no date and no time; encoding and errors as for parse."""
    return _listing(system, text, dir_path, True, None, encoding, errors)


def identify_greeting(text: Text, held: System = SysId.AUTO) -> SysId:
    """The system for a greeting, given the one the client holds: AUTO is
    resolved from the greeting (OTHER when it names none), some systems are
    refined to a server's variant, the rest come back unchanged."""
    return _ID_OF_VALUE[_native.identify_greeting(text, sysid(held))]


def identify_syst(text: Text) -> SysId:
    """The system for a SYST reply such as "215 UNIX Type: L8"; OTHER when
    it is not known."""
    return _ID_OF_VALUE[_native.identify_syst(text)]


def identify_dirstyle(text: Text) -> SysId:
    """UNIX when the Windows NT directory-style reply says "off", else
    NT_DOSSTYLE."""
    return _ID_OF_VALUE[_native.identify_dirstyle(text)]


def identify_path(text: Text) -> SysId:
    """UNIX, WINDOWS, VMS or OTHER from the form of a directory path as the
    server reports it."""
    return _ID_OF_VALUE[_native.identify_path(text)]


def identify_listing(text: Text) -> ListingForm:
    """The form of a LIST reply, for a server whose greeting and SYST reply
    name none: the system (a host, a variant with lines of its own such as
    WINDOWS_NT in Unix columns, MLSD or EPLF) whose lines make up the
    largest share of the first 400 non-blank lines, which must be more than
    half; ListingForm(OTHER, 0.0) for "" and text that is no listing."""
    system, share = _native.identify_listing(text)
    return ListingForm(_ID_OF_VALUE[system], share)


def choose_system(listing: Text, greeting: Text = "", syst: Text = "", pwd: Text = "") -> SysId:
    """The system to read a LIST reply with, from what the server said ("" for
    what was not asked): the system its greeting names, else its SYST reply,
    else the form of its PWD path where that names one (VMS, WINDOWS; a
    slash path names none). That system where it is a host (not OTHER or
    AUTO) and its parser reads the listing: its entries, headings and totals
    make up at least half of the first 400 non-blank lines (a blank listing
    is read by every host). Else the listing's own form (identify_listing),
    and OTHER where the text has no listing form. So SYST naming Unix over
    a DOS listing gives the DOS form, "215 Windows_NT" lets the listing
    decide, and a greeting naming Windows NT over the MS-DOS style gives
    NT_DOSSTYLE."""
    return _ID_OF_VALUE[_native.choose_system(listing, greeting, syst, pwd)]


def listing_system(named: System, text: Text) -> SysId:
    """choose_system's rule for a system already named: named where it is a
    host whose parser reads the reply, else the reply's own form, or AUTO
    when it has none, which parse reads as an empty listing."""
    return _ID_OF_VALUE[_native.listing_system(sysid(named), text)]


def unread_lines(system: System, text: Text, dir_path: Text = "") -> int:
    """The non-blank lines of a LIST reply that parse(system, text, dir_path)
    reads no entry from, the headings and totals the host sends aside; a
    Listing kept anyway tells it as its unread_lines."""
    return parse(system, text, dir_path).unread_lines


def systems() -> List[Tuple[SysId, str]]:
    """The host systems of the catalogue with their display names."""
    return [(_ID_OF_VALUE[i], name) for i, name in _native.systems()]


def version() -> str:
    """The library's version, such as "4.51"; also __version__."""
    return str(_native.version())


def release_memory() -> None:
    """Gives back the memory closed listings leave for the next ones (at most 8 MiB)."""
    _native.release_memory()


def cat_tail(system: System, path: Text, name: Text) -> str:
    """The directory path with name appended by the host's rule."""
    return str(_native.cat_tail(sysid(system), path, name))


def cut_tail(system: System, path: Text) -> str:
    """The last component of path."""
    return str(_native.cut_tail(sysid(system), path))


def clip_name(system: System, path: Text) -> str:
    """A short display form of path."""
    return str(_native.clip_name(sysid(system), path))


def dir_name(system: System, path: Text) -> str:
    """The directory name that path stands for (on VMS a directory file's
    name without type and version)."""
    return str(_native.dir_name(sysid(system), path))


def is_case(system: System) -> bool:
    """True when the host's names are case-sensitive."""
    return bool(_native.is_case(sysid(system)))


def is_dir_up(system: System, name: Text) -> bool:
    """True when name is the host's parent-directory name."""
    return bool(_native.is_dir_up(sysid(system), name))


def is_root(system: System, path: Text) -> bool:
    """True when path is the host's root."""
    return bool(_native.is_root(sysid(system), path))


def is_wild(system: System, name: Text) -> bool:
    """True when name holds one of the host's wildcards."""
    return bool(_native.is_wild(sysid(system), name))
