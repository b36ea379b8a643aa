"""zrftpsn.ftp.listdir against real servers: every entry of the served
directory comes back with its name, type, size and time, over the one
connection that identified the host once."""

import datetime
import ftplib
import os

import pytest

import servers
import zrftpsn
import zrftpsn.ftp
from zrftpsn import EntryType, SysId

TYPE_OF_KIND = {"file": EntryType.FILE, "dir": EntryType.DIR, "link": EntryType.LINK}

# Whether this library has the MLSD form (a library without it gives no
# entry for the line).
READS_MLSD = bool(zrftpsn.parse(SysId.MLSD, "type=file;size=1; probe\r\n"))


class RecordingFTP(ftplib.FTP):
    """An ftplib connection that remembers the commands it sent."""

    def __init__(self, *args, **kwargs):
        self.sent = []
        super().__init__(*args, **kwargs)

    def putcmd(self, line):
        self.sent.append(line.split(" ", 1)[0])
        super().putcmd(line)


@pytest.fixture(params=[servers.VSFTPD, servers.PYFTPDLIB], ids=lambda p: p.name)
def served(request):
    """(program, served directory by name, an open anonymous connection)."""
    program = request.param
    assert os.path.exists(program.installed), f"{program.name} is not installed (./dev test installs it)"
    work = servers.temp_directory()
    root = os.path.join(work, "root")
    os.mkdir(root)
    os.chmod(root, 0o755)
    directory = servers.build_directory(root)
    server = servers.Server(program, root, work)
    try:
        ftp = RecordingFTP()
        ftp.connect("127.0.0.1", server.port, timeout=10)
        ftp.login()
        yield program, directory, ftp
        ftp.close()
    finally:
        server.stop()
        servers.remove(work)


def expected_entries(directory, follows_links):
    """(name, type, size) of every entry as the listing should give it."""
    out = set()
    for name, e in directory.items():
        shown = e
        if e.kind == "link" and follows_links:
            shown = directory.get(e.target)
            if shown is None:  # dangling: nothing to show
                continue
        out.add((name, TYPE_OF_KIND[shown.kind], shown.size))
    return out


def uses_mlsd(ftp):
    return "MLSD" in ftp.sent


def test_every_entry_matches_the_directory(served):
    program, directory, ftp = served
    entries = zrftpsn.ftp.listdir(ftp)
    follows = uses_mlsd(ftp) and program.follows_links_in_mlsd
    got = {(e.name, e.type, e.size) for e in entries}
    assert got == expected_entries(directory, follows)
    assert len(entries) == len(got)
    for e in entries:
        want = directory[e.name].target if e.type == EntryType.LINK else ""
        assert e.target == want, e


def test_every_time_matches_the_directory(served):
    program, directory, ftp = served
    entries = zrftpsn.ftp.listdir(ftp)
    mlsd = uses_mlsd(ftp)
    assert entries
    for e in entries:
        shown = directory[e.name]
        if shown.kind == "link" and mlsd and program.follows_links_in_mlsd:
            shown = directory[shown.target]
        when = datetime.datetime.fromtimestamp(shown.mtime, datetime.timezone.utc)
        # MLSD gives UTC to the second; LIST the server's own time (the
        # servers run in UTC), to the minute for an entry made just now.
        want = when if mlsd else when.replace(tzinfo=None, second=0)
        assert e.time == want, e


def test_host_is_asked_once_per_connection(served):
    program, directory, ftp = served
    first = zrftpsn.ftp.listdir(ftp)
    second = zrftpsn.ftp.listdir(ftp, "/")
    assert second == first
    # FEAT matters only to a library that reads MLSD.
    assert ftp.sent.count("SYST") == 1 and ftp.sent.count("FEAT") == int(READS_MLSD)
    # The same object connected again may talk to another server.
    ftp.close()
    ftp.connect("127.0.0.1", ftp.port, timeout=10)
    ftp.login()
    assert zrftpsn.ftp.listdir(ftp) == first
    assert ftp.sent.count("SYST") == 2


def test_mlsd_where_offered_and_read(served):
    program, directory, ftp = served
    zrftpsn.ftp.listdir(ftp)
    offered = any(line.split()[:1] == ["MLST"] for line in ftp.sendcmd("FEAT").splitlines()[1:])
    assert uses_mlsd(ftp) == (offered and READS_MLSD)
    assert ("LIST" in ftp.sent) != uses_mlsd(ftp)


def test_system_overrides_identification(served):
    program, directory, ftp = served
    entries = zrftpsn.ftp.listdir(ftp, system="unix")
    assert "SYST" not in ftp.sent and "FEAT" not in ftp.sent and "LIST" in ftp.sent
    assert {(e.name, e.type, e.size) for e in entries} == expected_entries(directory, False)
    # The LIST reply read as the given system's, whatever the server is.
    chunks = []
    ftp.retrbinary("LIST", chunks.append)
    assert zrftpsn.ftp.listdir(ftp, system=SysId.OTHER) == zrftpsn.parse(SysId.OTHER, b"".join(chunks))


def test_a_subdirectory_and_a_missing_one(served):
    program, directory, ftp = served
    assert zrftpsn.ftp.listdir(ftp, "/subdir") == []
    # A server refuses a missing directory, or lists nothing there.
    try:
        assert zrftpsn.ftp.listdir(ftp, "/no-such-directory") == []
    except ftplib.error_perm:
        pass
    # The connection goes on after the refusal.
    assert {e.name for e in zrftpsn.ftp.listdir(ftp)} >= {"empty", "subdir"}


def test_readme_example_lists_a_pyftpdlib_directory(capsys):
    readme = open(os.path.join(os.environ["ZRFTPSN_SOURCE_DIR"], "README.md")).read()
    example = readme.split("```python\n", 1)[1].split("```", 1)[0]
    assert len(example.splitlines()) == 5 and '"127.0.0.1", 2121' in example
    work = servers.temp_directory()
    try:
        root = os.path.join(work, "root")
        os.mkdir(root)
        directory = servers.build_directory(root)
        server = servers.Server(servers.PYFTPDLIB, root, work)
        try:
            # As written, but on the port the server got.
            exec(example.replace("2121", str(server.port)), {})
        finally:
            server.stop()
    finally:
        servers.remove(work)
    printed = capsys.readouterr().out.splitlines()
    # pyftpdlib offers MLSD, and shows a link there as what it points to.
    assert len(printed) == len(expected_entries(directory, READS_MLSD))
    assert "FILE 5368709120 sparse-5GiB" in printed



class _NoSocket:
    """Stands for a control socket: listdir only tells one from another."""


class ScriptedFTP(ftplib.FTP):
    """A connection to no server: the greeting and the LIST reply are given,
    and every other command is refused as a server may refuse it."""

    def __init__(self, welcome, listing):
        super().__init__()
        self.welcome = welcome
        self.listing = listing
        self.sock = _NoSocket()  # connected, as far as listdir can tell

    def sendcmd(self, cmd):
        raise ftplib.error_perm("502 not here")

    def voidcmd(self, cmd):
        return "200 ok"

    def voidresp(self):
        return "226 done"

    def pwd(self):
        return "/"

    def transfercmd(self, cmd, rest=None):
        ftp = self

        class Data:
            def __enter__(self):
                self.left = ftp.listing
                return self

            def __exit__(self, *exc):
                return False

            def recv(self, size):
                data, self.left = self.left[:size], self.left[size:]
                return data

        return Data()


def test_windows_nt_greeting_with_an_ms_dos_listing():
    # IIS names Windows NT and lists in the MS-DOS style by default; read as
    # Windows NT's Unix style the listing was empty.
    with open(os.path.join(os.environ["ZRFTPSN_SOURCE_DIR"], "samples", "ntdos.txt"), "rb") as f:
        listing = f.read()
    entries = zrftpsn.ftp.listdir(ScriptedFTP("220 Microsoft FTP Service", listing))
    assert entries == zrftpsn.parse(SysId.NT_DOSSTYLE, listing, "/")
    assert [e.name for e in entries][-1] == "sales.xls"


def test_a_reply_of_no_listing_form_gives_no_entries():
    assert zrftpsn.ftp.listdir(ScriptedFTP("220 ready", b"220 ready\r\nhello\r\n")) == []
