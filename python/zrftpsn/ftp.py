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

from . import Listing, SysId, System, choose_system, identify_greeting, identify_listing, identify_syst, parse, sysid

__all__ = ["listdir"]


class _Server:
    """What the server of one connection told about itself."""

    def __init__(self, ftp: ftplib.FTP, greeting: str, syst: str, pwd: str, offers_mlsd: bool):
        # An FTP object that connects again has a new control socket, and
        # may have a new server.
        self.connection: Callable[[], Any] = lambda: None
        if ftp.sock is not None:
            self.connection = weakref.ref(ftp.sock)
        # "" for what was not asked: each is asked only where what came
        # before names no system.
        self.greeting = greeting
        self.syst = syst
        self.pwd = pwd
        self.offers_mlsd = offers_mlsd


_servers: "weakref.WeakKeyDictionary[ftplib.FTP, _Server]" = weakref.WeakKeyDictionary()

# A refusal of a command we only ask tells us nothing.
_REFUSED = (ftplib.error_perm, ftplib.error_temp, ftplib.error_reply)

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
        greeting = ftp.getwelcome() or ""
        syst = pwd = ""
        if identify_greeting(greeting) == SysId.OTHER:
            syst = _reply(ftp, "SYST")
            if identify_syst(syst) == SysId.OTHER:
                pwd = _pwd(ftp)
        known = _Server(ftp, greeting, syst, pwd, _MLSD_READ and _offers_mlsd(ftp))
        _servers[ftp] = known
    return known


def _chosen(server: _Server, text: bytes) -> SysId:
    # The server's word where its host reads the listing, else the
    # listing's own form; a text of no form is read as nothing (AUTO).
    form = choose_system(text, server.greeting, server.syst, server.pwd)
    if form == SysId.OTHER and identify_listing(text).share == 0:
        return SysId.AUTO
    return form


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

    With system AUTO the host system is zrftpsn.choose_system's: the one
    the greeting names; where that names none, the SYST reply; where
    neither does, the form of the PWD path when it names one (a VMS or a
    Windows path); where that host's parser does not read the listing, or
    none is named, the form of the listing itself (a Windows NT server's
    listing in the MS-DOS style is read as such; a text of no listing form
    gives no entries). The greeting, SYST, PWD and whether the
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
    server = _server(ftp) if chosen == SysId.AUTO else None
    form = SysId.MLSD if server is not None and server.offers_mlsd else chosen
    command = "MLSD" if form == SysId.MLSD else "LIST"
    named = path not in ("", ".")
    text = _retrieve(ftp, f"{command} {path}" if named else command)
    # Some hosts' listings name their entries relative to the directory
    # listed, so an unnamed one is asked for.
    directory = path if named else _pwd(ftp) if command == "LIST" else ""
    if server is not None and form != SysId.MLSD:
        form = _chosen(server, text)
    encoding: Optional[str] = getattr(ftp, "encoding", None) or "utf-8"
    listing = parse(form, text, directory, encoding=encoding, errors="surrogateescape")
    if skip_dots:
        for dots in (".", ".."):
            while listing.erase(dots):
                pass
    return listing

