"""Parsed directory listings of an open ftplib connection.

    import ftplib, zrftpsn.ftp
    with ftplib.FTP("127.0.0.1") as ftp:
        ftp.login()
        for entry in zrftpsn.ftp.listdir(ftp, "/pub"):
            print(entry.type, entry.size, entry.name)
"""

import ftplib
import weakref
from typing import Any, Callable, Optional, Union

from . import (Entry, Listing, Moment, SysId, System, choose_system, identify_greeting, identify_listing, identify_syst,
               parse, parse_names, sysid)

__all__ = ["listdir", "send_name", "ListingTooLarge", "MAX_LISTING_BYTES"]

# The longest listing listdir keeps by default, as the tool's fetch does: a
# server that sends without end must not exhaust memory.
MAX_LISTING_BYTES = 256 << 20


class ListingTooLarge(ftplib.Error):
    """A listing longer than listdir's max_bytes: the transfer was broken
    off and nothing of it kept."""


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


def _chosen(server: _Server, text: bytearray) -> SysId:
    # The server's word where its host reads the listing, else the
    # listing's own form; a text of no form is read as nothing (AUTO).
    form = choose_system(text, server.greeting, server.syst, server.pwd)
    if form == SysId.OTHER and identify_listing(text).share == 0:
        return SysId.AUTO
    return form


def _end_of_broken_transfer(ftp: ftplib.FTP) -> None:
    # The server answers the transfer it could not finish (426, or 226
    # where it had sent all); read, the reply keeps the control connection
    # in step for the next command.
    try:
        ftp.getresp()
    except ftplib.all_errors:
        pass


def _retrieve(ftp: ftplib.FTP, command: str, max_bytes: int) -> bytearray:
    # The reply's bytes as the server sent them, in ASCII mode as a listing
    # is meant to travel; ftplib's retrlines would decode them and fail on
    # a name that is not in its encoding.
    ftp.voidcmd("TYPE A")
    body = bytearray()
    with ftp.transfercmd(command) as conn:
        while True:
            data = conn.recv(65536)
            if not data:
                break
            if len(body) + len(data) > max_bytes:
                body = bytearray()
                conn.close()
                _end_of_broken_transfer(ftp)
                raise ListingTooLarge(f"the listing is longer than max_bytes ({max_bytes} bytes); "
                                      "a larger max_bytes keeps it")
            body += data
        if hasattr(conn, "unwrap"):  # FTP_TLS: the data channel's TLS ends too
            conn.unwrap()
    ftp.voidresp()
    return body


def listdir(ftp: ftplib.FTP, path: str = ".", system: System = SysId.AUTO, skip_dots: bool = True, *,
            now: Optional[Moment] = None, zone: str = "", encoding: Optional[str] = None,
            errors: str = "surrogateescape", max_bytes: int = MAX_LISTING_BYTES) -> Listing:
    """The parsed listing of directory path on the server of ftp.

    A path other than "." is listed by changing into it (CWD) and back to
    the working directory after, since a server may read "LIST path" as a
    pattern over the parent (vsftpd gives [] for a missing directory and a
    file's siblings for a file's name); a server that refuses the change
    (a missing directory, a file) raises ftplib.error_perm, and the working
    directory stays as it was.

    With system AUTO the host system is zrftpsn.choose_system's: the one
    the greeting names; where that names none, the SYST reply; where
    neither does, the form of the PWD path when it names one (a VMS or a
    Windows path); where that host's parser does not read the listing, or
    none is named, the form of the listing itself (a Windows NT server's
    listing in the MS-DOS style is read as such; a text of no listing form
    gives no entries). The greeting, SYST, PWD and whether the server
    offers MLSD in its FEAT reply are asked once per connection. The
    listing is MLSD's where the server offers it and this library reads it,
    else LIST's. Another system overrides all of that: the LIST reply is
    read as that system's (SysId.MLSD: the MLSD reply; SysId.OTHER: each
    line of it as a name).

    now and zone are parse's: the moment dates without a year are read
    against, and the server's time zone, which gives local times in UTC.
    Names are decoded with encoding and errors, by default the connection's
    ftp.encoding and the surrogateescape handler, so a name sent back in
    that encoding names the same bytes; each entry's raw_name holds them,
    and send_name sends them. skip_dots drops the "." and ".." entries of a
    LIST reply, as os.listdir does (MLSD's are never entries). A listing
    longer than max_bytes (by default MAX_LISTING_BYTES, 256 MiB, as the
    tool's fetch) raises ListingTooLarge. ftplib's errors come through as
    they are.
    """
    if not isinstance(ftp, ftplib.FTP):
        raise TypeError(f"listdir needs an open ftplib.FTP connection, not {type(ftp).__name__}")
    if not isinstance(path, str):
        raise TypeError(f"path must be str, not {type(path).__name__}")
    chosen = sysid(system)
    server = _server(ftp) if chosen == SysId.AUTO else None
    form = SysId.MLSD if server is not None and server.offers_mlsd else chosen
    command = "MLSD" if form == SysId.MLSD else "LIST"
    named = path not in ("", ".")
    back = _pwd(ftp) if named else ""
    if back:
        ftp.cwd(path)
        try:
            text = _retrieve(ftp, command, max_bytes)
            # Some hosts' listings name their entries relative to the
            # directory listed: the server's own name of it.
            directory = _pwd(ftp) or path
        finally:
            ftp.cwd(back)
    else:
        # A server that does not tell where it is could not be brought
        # back: the path goes with the command.
        text = _retrieve(ftp, f"{command} {path}" if named else command, max_bytes)
        directory = path if named else _pwd(ftp) if command == "LIST" else ""
    if server is not None and form != SysId.MLSD:
        form = _chosen(server, text)
    if encoding is None:
        encoding = getattr(ftp, "encoding", None) or "utf-8"
    if form == SysId.OTHER:
        # A host the library does not know: its lines are all it can give.
        listing = parse_names(SysId.OTHER, text, directory, encoding=encoding, errors=errors)
    else:
        listing = parse(form, text, directory, now=now, encoding=encoding, errors=errors, zone=zone)
    if skip_dots:
        for dots in (".", ".."):
            while listing.erase(dots):
                pass
    return listing


def send_name(ftp: ftplib.FTP, command: str, name: Union[Entry, bytes, str],
              callback: Optional[Callable[[bytes], Any]] = None, blocksize: int = 8192) -> str:
    """Sends command with a name as its argument, the name's bytes as the
    server sent them, and gives the server's reply: an Entry's raw_name,
    bytes as they are, a str encoded as listdir decoded it (ftp.encoding,
    surrogateescape). ftplib encodes a command strictly, so a name that is
    not in its encoding (a Latin-1 name on a UTF-8 connection) could not
    be sent back otherwise. With a callback the command is a transfer
    (RETR), whose data go to callback as ftp.retrbinary gives them; without
    one, ftp.sendcmd's reply (DELE, SIZE, MDTM, CWD). A name holding CR or
    LF is a ValueError, as for ftplib.

        for entry in zrftpsn.ftp.listdir(ftp):
            if entry.is_file():
                content = bytearray()
                zrftpsn.ftp.send_name(ftp, "RETR", entry, content.extend)
    """
    if isinstance(name, Entry):
        raw = name.raw_name
    elif isinstance(name, str):
        raw = name.encode(getattr(ftp, "encoding", None) or "utf-8", "surrogateescape")
    else:
        raw = bytes(name)
    if b"\r" in raw or b"\n" in raw:
        raise ValueError("a name holding CR or LF cannot be sent as one argument")
    # ftplib encodes each command line with ftp.encoding; Latin-1 gives
    # every byte back as it stands. Replies are read as before: ftplib
    # decodes them through the file it made at connect.
    line = (command + " ").encode("ascii") + raw
    kept = ftp.encoding
    ftp.encoding = "latin-1"
    try:
        if callback is not None:
            return ftp.retrbinary(line.decode("latin-1"), callback, blocksize)
        return ftp.sendcmd(line.decode("latin-1"))
    finally:
        ftp.encoding = kept
