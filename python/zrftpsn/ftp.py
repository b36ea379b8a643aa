"""Parsed directory listings of an open ftplib connection.

    import ftplib, zrftpsn.ftp
    with ftplib.FTP("127.0.0.1") as ftp:
        ftp.login()
        for entry in zrftpsn.ftp.listdir(ftp, "/pub"):
            print(entry.type, entry.size, entry.name)
"""

import ftplib
import weakref
from typing import Any, Callable, Optional

from . import Listing, SysId, System, identify_greeting, identify_path, identify_syst, listing_system, parse, sysid

__all__ = ["listdir"]


class _Server:
    """What the server of one connection told about itself."""

    def __init__(self, ftp: ftplib.FTP, system: SysId, offers_mlsd: bool):
        # An FTP object that connects again has a new control socket, and
        # may have a new server.
        self.connection: Callable[[], Any] = lambda: None
        if ftp.sock is not None:
            self.connection = weakref.ref(ftp.sock)
        self.system = system
        self.offers_mlsd = offers_mlsd


_servers: "weakref.WeakKeyDictionary[ftplib.FTP, _Server]" = weakref.WeakKeyDictionary()

# A refusal of a command we only ask tells us nothing.
_REFUSED = (ftplib.error_perm, ftplib.error_temp, ftplib.error_reply)

# The forms of path that name their system; a slash path is what servers
# of every kind show, whose listing's own form tells more.
_TELLING_PATHS = (SysId.VMS, SysId.WINDOWS)


def _reads_mlsd() -> bool:
    # A library without the MLSD form gives no entry for this line.
    return bool(parse(SysId.MLSD, "type=file;size=1; probe\r\n"))


_MLSD_READ = _reads_mlsd()


def _reply(ftp: ftplib.FTP, command: str) -> str:
    try:
        return ftp.sendcmd(command)
    except _REFUSED:
        return ""


def _offers_mlsd(ftp: ftplib.FTP) -> bool:
    # RFC 3659: a server that has MLSD lists MLST among its features, one
    # feature to a line between the first and the last.
    features = _reply(ftp, "FEAT").splitlines()[1:]
    return any(f.split(None, 1)[:1] == ["MLST"] for f in features)


def _pwd(ftp: ftplib.FTP) -> str:
    try:
        return ftp.pwd()
    except _REFUSED:
        return ""


def _server(ftp: ftplib.FTP) -> _Server:
    known = _servers.get(ftp)
    if known is None or known.connection() is not ftp.sock:
        system = identify_greeting(ftp.getwelcome() or "")
        if system == SysId.OTHER:
            system = identify_syst(_reply(ftp, "SYST"))
        if system == SysId.OTHER:
            by_path = identify_path(_pwd(ftp))
            if by_path in _TELLING_PATHS:
                system = by_path
        known = _Server(ftp, system, _MLSD_READ and _offers_mlsd(ftp))
        _servers[ftp] = known
    return known


def _retrieve(ftp: ftplib.FTP, command: str) -> bytes:
    # The reply's bytes as the server sent them, in ASCII mode as a listing
    # is meant to travel; ftplib's retrlines would decode them and fail on
    # a name that is not in its encoding.
    ftp.voidcmd("TYPE A")
    chunks = []
    with ftp.transfercmd(command) as conn:
        while True:
            data = conn.recv(8192)
            if not data:
                break
            chunks.append(data)
        if hasattr(conn, "unwrap"):  # FTP_TLS: the data channel's TLS ends too
            conn.unwrap()
    ftp.voidresp()
    return b"".join(chunks)


def listdir(ftp: ftplib.FTP, path: str = ".", system: System = SysId.AUTO, skip_dots: bool = True) -> Listing:
    """The parsed listing of directory path on the server of ftp.

    With system AUTO the host system comes from the greeting; where that
    names none, from the SYST reply; where neither does, from the form of
    the PWD path when it names one (a VMS or a Windows path); else from the
    form of the listing itself (and a Windows NT server's listing in the
    MS-DOS style is read as such). The greeting, SYST, PWD and whether the
    server offers MLSD in its FEAT reply are asked once per connection. The
    listing is MLSD's where the server offers it and this library reads it,
    else LIST's. Another system overrides all of that: the LIST reply is
    read as that system's (SysId.MLSD: the MLSD reply; SysId.OTHER: one name
    a line). Names are decoded with the connection's ftp.encoding and the
    surrogateescape handler, so a name sent back in that encoding names the
    same bytes; each entry's raw_name holds them. skip_dots drops the "."
    and ".." entries of a LIST reply, as os.listdir does (MLSD's are never
    entries). path "." sends the command without an argument, which every
    server takes for the current directory. ftplib's errors (error_perm for
    a missing directory) come through as they are.
    """
    if not isinstance(path, str):
        raise TypeError(f"path must be str, not {type(path).__name__}")
    chosen = sysid(system)
    if chosen == SysId.AUTO:
        server = _server(ftp)
        form = SysId.MLSD if server.offers_mlsd else server.system
    else:
        form = chosen
    command = "MLSD" if form == SysId.MLSD else "LIST"
    named = path not in ("", ".")
    text = _retrieve(ftp, f"{command} {path}" if named else command)
    # Some hosts' listings name their entries relative to the directory
    # listed, so an unnamed one is asked for.
    directory = path if named else _pwd(ftp) if command == "LIST" else ""
    if chosen == SysId.AUTO and form != SysId.MLSD:
        # Where the server named no system the listing's form tells (AUTO:
        # it has none, nothing is read); Windows NT may list in MS-DOS style.
        form = listing_system(form, text)
    encoding: Optional[str] = getattr(ftp, "encoding", None) or "utf-8"
    listing = parse(form, text, directory, encoding=encoding, errors="surrogateescape")
    if skip_dots:
        for dots in (".", ".."):
            while listing.erase(dots):
                pass
    return listing

