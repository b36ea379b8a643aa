from dataclasses import dataclass
from enum import IntEnum
from typing import List, Optional, Tuple, Union

class SysId(IntEnum):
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
    UNKNOWN = 0
    DIR = 1
    FILE = 2
    LINK = 4
    DISK = 16

@dataclass(frozen=True)
class Entry:
    type: EntryType
    size: Optional[int]
    date: str
    name: str
    target: str
    line: str

System = Union[SysId, int, str]
Text = Union[str, bytes, bytearray, memoryview]

def parse(system: System, text: Text, dir_path: Text = "") -> List[Entry]: ...
def parse_names(system: System, text: Text, dir_path: Text = "") -> List[Entry]: ...
def identify_greeting(text: Text, held: System = ...) -> SysId: ...
def identify_syst(text: Text) -> SysId: ...
def identify_dirstyle(text: Text) -> SysId: ...
def identify_path(text: Text) -> SysId: ...
def systems() -> List[Tuple[SysId, str]]: ...
def version() -> str: ...
def cat_tail(system: System, path: Text, name: Text) -> str: ...
def cut_tail(system: System, path: Text) -> str: ...
def clip_name(system: System, path: Text) -> str: ...
def dir_name(system: System, path: Text) -> str: ...
def is_case(system: System) -> bool: ...
def is_dir_up(system: System, name: Text) -> bool: ...
def is_root(system: System, path: Text) -> bool: ...
def is_wild(system: System, name: Text) -> bool: ...
