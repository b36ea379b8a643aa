"""Parsed directory listings of an open ftplib connection.

    import ftplib, zrftpsn.ftp
    with ftplib.FTP("127.0.0.1") as ftp:
        ftp.login()
        for entry in zrftpsn.ftp.listdir(ftp, "/pub"):
            print(entry.type.name, entry.size, entry.name)
"""

import ftplib
import weakref
from typing import List, Optional

from . import Entry, SysId, System, _native, _sysid, _system, identify_greeting, identify_syst, parse

__all__ = ["listdir"]


class _Server:
    """What the server of one connection told about itself."""

    def __init__(self, ftp: ftplib.FTP, system: SysId, offers_mlsd: bool):
        # An FTP object that connects again has a new control socket, and
        # may have a new server.
        self.connection = weakref.ref(ftp.sock) if ftp.sock is not None else lambda: None
        self.system = system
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


def _server(ftp: ftplib.FTP) -> _Server:
    known = _servers.get(ftp)
    if known is None or known.connection() is not ftp.sock:
        system = identify_greeting(ftp.getwelcome() or "")
        if system == SysId.OTHER:
            system = identify_syst(_reply(ftp, "SYST"))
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


def _pwd(ftp: ftplib.FTP) -> str:
    try:
        return ftp.pwd()
    except _REFUSED:
        return ""


def listdir(ftp: ftplib.FTP, path: str = ".", system: Optional[System] = None) -> List[Entry]:
    """The parsed entries of directory path on the server of ftp.

    The host system comes from the greeting and, where that names none,
    from the SYST reply, and where neither names one from the form of the
    listing itself; the greeting, SYST and whether the server offers MLSD
    in its FEAT reply are asked once per connection. The listing is MLSD's
    where the server offers it and this library reads it, else LIST's. system
    overrides all of that: the LIST reply is read as that system's
    (SysId.MLSD: the MLSD reply). path "." sends the command without an
    argument, which every server takes for the current directory. ftplib's
    errors (error_perm for a missing directory) come through as they are.
    """
    if not isinstance(path, str):
        raise TypeError(f"path must be str, not {type(path).__name__}")
    if system is None:
        server = _server(ftp)
        form = SysId.MLSD if server.offers_mlsd else server.system
    else:
        form = _system(system)
    command = "MLSD" if form == SysId.MLSD else "LIST"
    named = path not in ("", ".")
    text = _retrieve(ftp, f"{command} {path}" if named else command)
    # Some hosts' listings name their entries relative to the directory
    # listed, so an unnamed one is asked for.
    directory = path if named else _pwd(ftp) if command == "LIST" else ""
    if system is None and form != SysId.MLSD:
        # Where the server named no system the listing's form tells (AUTO:
        # it has none, nothing is read); Windows NT may list in MS-DOS style.
        form = _sysid(_native.listing_system(form, text))
    return parse(form, text, directory)
