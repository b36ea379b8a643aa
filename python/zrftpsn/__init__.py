"""What FTP servers send, read for the many systems they run on.

The host system (a SysId) from the greeting, the SYST reply, the Windows NT
directory-style reply, the form of a path or of a listing; LIST and NLST
replies parsed into entries, with their times; the host's path rules. zrftpsn.ftp lists a directory of an
ftplib connection.

Server texts may be bytes (read as they stand) or str (read as UTF-8).
Texts that come back are str: UTF-8 where the server's bytes are valid
UTF-8, else Windows-1252, so that no listing makes decoding fail. Bad
server text never raises; a wrong argument type raises TypeError, a system
name or id that names no system ValueError.
"""

from __future__ import annotations  # the stubs' test reads them as written

import calendar
from dataclasses import dataclass
from datetime import datetime, timezone
from enum import IntEnum
from typing import List, Optional, Tuple, Union

from . import _zrftpsn as _native

__all__ = [
    "SysId", "EntryType", "Entry", "System", "Text", "parse", "parse_names",
    "identify_greeting", "identify_syst", "identify_dirstyle", "identify_path", "identify_listing",
    "ListingForm", "unread_lines",
    "systems", "version",
    "cat_tail", "cut_tail", "clip_name", "dir_name",
    "is_case", "is_dir_up", "is_root", "is_wild",
]


class SysId(IntEnum):
    """A host system, a server program's variant of one, or a listing form."""

    UNIX = 2400
    WINDOWS = 2401
    VM = 2402
    BULL = 2403
    MACINTOSH = 2404
    TOPS20 = 2405
    VMS = 2406
    OS2 = 2407
    MVS_IBM = 2408
    MVS_INTERLINK = 2409
    OTHER = 2410
    AUTO = 2411
    WINDOWS_NT = 2412
    TANDEM = 2413
    AS400 = 2414
    OS9 = 2415
    NETWARE = 2416
    UNIX_SUNOS = 100
    WINDOWS_PCTCP = 200
    NT_DOSSTYLE = 300
    NT_TARVOLLEN32 = 301
    VMS_MULTINET = 400
    VMS_401 = 401
    VMS_402 = 402
    MAC_VERSATERM = 500
    MAC_XELQA = 501
    MLSD = 600
    EPLF = 601


class EntryType(IntEnum):
    """What a listing says an entry is."""

    UNKNOWN = 0
    DIR = 1
    FILE = 2
    LINK = 4
    DISK = 16


@dataclass(frozen=True)
class Entry:
    """One entry of a listing.

    size is None where the listing gives no readable size. For a link listed
    as "name -> target", name is the text before the first " -> " and target
    the text after it; otherwise target is "". line is the listing line.
    time is the moment the date text gives: aware, in UTC, where the listing
    gives UTC (MLSD, EPLF, an ISO date with a zone offset), naive where it
    gives the server's local time; the fields finer than the listing gives
    are 0. None where the date text gives no time.
    """

    type: EntryType
    size: Optional[int]
    date: str
    name: str
    target: str
    line: str
    time: Optional[datetime] = None


@dataclass(frozen=True)
class ListingForm:
    """The form of a LIST reply: the system whose lines make up the share
    (0 to 1) of its first non-blank lines; OTHER with share 0 where no form
    is recognised."""

    system: SysId
    share: float


System = Union[SysId, int, str]
Text = Union[str, bytes, bytearray, memoryview]

_ID_OF_VALUE = {int(s): s for s in SysId}
_TYPE_OF_VALUE = {int(t): t for t in EntryType}


def _system(system: System) -> int:
    # bool is an int, but True for a system is a mistake.
    if isinstance(system, int) and not isinstance(system, bool):
        if system not in _ID_OF_VALUE:
            raise ValueError(f"{system} is no system id")
        return int(system)
    if isinstance(system, str):
        found = _native.system_id(system)
        if not found:
            raise ValueError(f"{system!r} names no system")
        return found
    raise TypeError(f"system must be a SysId, int or str, not {type(system).__name__}")


def _sysid(value: int) -> SysId:
    return _ID_OF_VALUE[value]


def _time(fields: Optional[tuple]) -> Optional[datetime]:
    if fields is None:
        return None
    *parts, utc = fields
    if not 1 <= parts[0] <= 9999:  # a year that datetime cannot hold
        return None
    return datetime(*parts, tzinfo=timezone.utc if utc else None)


def _entries(fields: List[tuple]) -> List[Entry]:
    return [Entry(_TYPE_OF_VALUE[f[0]], *f[1:6], _time(f[6])) for f in fields]


def _seconds(now: Optional[datetime]) -> Optional[int]:
    if now is None:
        return None
    if not isinstance(now, datetime):
        raise TypeError(f"now must be a datetime, not {type(now).__name__}")
    # A naive datetime's UTC time tuple is its own: naive is taken as UTC.
    return calendar.timegm(now.utctimetuple())


def parse(system: System, text: Text, dir_path: Text = "", now: Optional[datetime] = None) -> List[Entry]:
    """The entries of a LIST reply from a host of that system.

    dir_path is the listed directory, which some hosts' listings need (MVS
    names its data sets relative to it). SysId.AUTO reads nothing: identify
    the host first. now is the moment a date listed without a year is read
    against (it gets the year that puts it at or before now plus one day):
    aware, or naive for UTC; None for the system clock.
    """
    return _entries(_native.parse(_system(system), text, dir_path, False, _seconds(now)))


def parse_names(system: System, text: Text, dir_path: Text = "") -> List[Entry]:
    """The entries of an NLST reply (one name per line): type UNKNOWN, no
    size (None), no date and no time."""
    return _entries(_native.parse(_system(system), text, dir_path, True, None))


def identify_greeting(text: Text, held: System = SysId.AUTO) -> SysId:
    """The system for a greeting, given the one the client holds: AUTO is
    resolved from the greeting (OTHER when it names none), some systems are
    refined to a server's variant, the rest come back unchanged."""
    return _sysid(_native.identify_greeting(text, _system(held)))


def identify_syst(text: Text) -> SysId:
    """The system for a SYST reply such as "215 UNIX Type: L8"; OTHER when
    it is not known."""
    return _sysid(_native.identify_syst(text))


def identify_dirstyle(text: Text) -> SysId:
    """UNIX when the Windows NT directory-style reply says "off", else
    NT_DOSSTYLE."""
    return _sysid(_native.identify_dirstyle(text))


def identify_path(text: Text) -> SysId:
    """UNIX, WINDOWS, VMS or OTHER from the form of a directory path as the
    server reports it."""
    return _sysid(_native.identify_path(text))


def identify_listing(text: Text) -> ListingForm:
    """The form of a LIST reply, for a server whose greeting and SYST reply
    name none: the system (a host, a variant with lines of its own such as
    WINDOWS_NT in Unix columns, MLSD or EPLF) whose lines make up the
    largest share of the first 400 non-blank lines, which must be more than
    half; ListingForm(OTHER, 0.0) for "" and text that is no listing."""
    system, share = _native.identify_listing(text)
    return ListingForm(_sysid(system), share)


def unread_lines(system: System, text: Text, dir_path: Text = "") -> int:
    """The non-blank lines of a LIST reply that parse(system, text, dir_path)
    reads no entry from, the headings and totals the host sends aside."""
    return _native.unread_lines(_system(system), text, dir_path)


def systems() -> List[Tuple[SysId, str]]:
    """The host systems of the catalogue with their display names."""
    return [(_sysid(i), name) for i, name in _native.systems()]


def version() -> str:
    """The library's version, such as "4.51"."""
    return _native.version()


def cat_tail(system: System, path: Text, name: Text) -> str:
    """The directory path with name appended by the host's rule."""
    return _native.cat_tail(_system(system), path, name)


def cut_tail(system: System, path: Text) -> str:
    """The last component of path."""
    return _native.cut_tail(_system(system), path)


def clip_name(system: System, path: Text) -> str:
    """A short display form of path."""
    return _native.clip_name(_system(system), path)


def dir_name(system: System, path: Text) -> str:
    """The directory name that path stands for (on VMS a directory file's
    name without type and version)."""
    return _native.dir_name(_system(system), path)


def is_case(system: System) -> bool:
    """True when the host's names are case-sensitive."""
    return _native.is_case(_system(system))


def is_dir_up(system: System, name: Text) -> bool:
    """True when name is the host's parent-directory name."""
    return _native.is_dir_up(_system(system), name)


def is_root(system: System, path: Text) -> bool:
    """True when path is the host's root."""
    return _native.is_root(_system(system), path)


def is_wild(system: System, name: Text) -> bool:
    """True when name holds one of the host's wildcards."""
    return _native.is_wild(_system(system), name)
