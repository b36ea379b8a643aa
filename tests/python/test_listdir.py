"""zrftpsn.ftp.listdir against real servers: every entry of the served
directory comes back with its name, type, size and time, over the one
connection that identified the host once."""

import datetime
import ftplib
import json
import os
import subprocess

import pytest

import fakeftp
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
    server, directory = servers.serve_directory(program, work)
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
    assert isinstance(first, zrftpsn.Listing) and second == first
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
    lines = b"".join(chunks)
    assert zrftpsn.ftp.listdir(ftp, system=SysId.OTHER) == zrftpsn.parse_names(SysId.OTHER, lines)
    # AUTO is the choice listdir makes when given no system.
    assert zrftpsn.ftp.listdir(ftp, system="auto") == zrftpsn.ftp.listdir(ftp)


def test_a_subdirectory_and_a_missing_one(served):
    program, directory, ftp = served
    assert list(zrftpsn.ftp.listdir(ftp, "/subdir")) == []
    # Both refuse to change into a missing directory or a file, where
    # "LIST path" gave vsftpd's [] or a file's siblings.
    for refused in ("/no-such-directory", next(n for n, e in directory.items() if e.kind == "file")):
        with pytest.raises(ftplib.error_perm):
            zrftpsn.ftp.listdir(ftp, refused)
    # The connection goes on after the refusal.
    assert {e.name for e in zrftpsn.ftp.listdir(ftp)} >= {"empty", "subdir"}


def test_readme_example_lists_a_pyftpdlib_directory(capsys):
    readme = open(os.path.join(os.environ["ZRFTPSN_SOURCE_DIR"], "README.md")).read()
    example = readme.split("```python\n", 1)[1].split("```", 1)[0]
    assert len(example.splitlines()) == 5 and '"127.0.0.1", 2121' in example
    work = servers.temp_directory()
    try:
        server, directory = servers.serve_directory(servers.PYFTPDLIB, work)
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
    assert "file 5368709120 sparse-5GiB" in printed


# --- scripted servers of the hosts no test machine runs ---------------------------

MVS_SYST = b"MVS is the operating system of this server. FTP Server is running on z/OS."
SAMPLES = os.path.join(os.environ["ZRFTPSN_SOURCE_DIR"], "samples")


def sample(name):
    with open(os.path.join(SAMPLES, name), "rb") as f:
        return f.read()


def connected(server, encoding="utf-8"):
    ftp = RecordingFTP(encoding=encoding)
    ftp.connect("127.0.0.1", server.port, timeout=10)
    ftp.login()
    return ftp


def test_zos_data_sets_list_from_a_quoted_pwd():
    # A z/OS server names its working directory as a quoted data-set
    # prefix; read as a directory with its quotes, the data sets would come
    # out as member names ("Volume", "WORK01", ...).
    text = sample("mvs_datasets.txt")
    script = fakeftp.Script(greeting=b"220-FTPD1 IBM FTP CS at ZOS1\r\n220 Connection will close if idle",
                            syst=MVS_SYST, pwd=b"\"'USER.'\"", listings={b"": text})
    with fakeftp.FakeServer(script) as server:
        ftp = connected(server)
        entries = zrftpsn.ftp.listdir(ftp)
        ftp.close()
        want = zrftpsn.parse(SysId.MVS_IBM, text, "USER.")
        assert entries == want
        assert [e.name for e in entries][:2] == ["USER.SOURCE", "USER.NOTES"]

        # The tool's fetch reads the login directory from PWD the same way.
        tool = os.path.join(os.environ["ZRFTPSN_BUILD_DIR"], "tools", "zrftpsn")
        run = subprocess.run([tool, "fetch", "--json", f"ftp://127.0.0.1:{server.port}/"],
                             capture_output=True, text=True, timeout=60, env=servers.tool_environment())
        assert run.returncode == 0, run.stderr
        assert [json.loads(line)["name"] for line in run.stdout.splitlines()] == [e.name for e in want]


def test_path_form_names_the_host_that_greeting_and_syst_do_not():
    vms = sample("vms.txt")
    with fakeftp.FakeServer(fakeftp.Script(pwd=b'"DISK$USER:[DIR]"', listings={b"": vms})) as server:
        ftp = connected(server)
        assert zrftpsn.ftp.listdir(ftp) == zrftpsn.parse(SysId.VMS, vms, "DISK$USER:[DIR]")
        assert ftp.sent.count("PWD") >= 1 and ftp.sent.count("SYST") == 1
        ftp.close()
    # A slash path is what servers of every system show: the listing's own
    # form still decides, so a DOS listing is not read as Unix.
    dos = sample("windows.txt")
    with fakeftp.FakeServer(fakeftp.Script(pwd=b'"/"', listings={b"": dos})) as server:
        ftp = connected(server)
        form = zrftpsn.identify_listing(dos).system
        assert form != SysId.UNIX and zrftpsn.ftp.listdir(ftp) == zrftpsn.parse(form, dos, "/")
        ftp.close()


def test_dots_of_a_list_reply_are_skipped_unless_asked_for():
    names = [".", "..", "a", ".hidden", "...", "b"]
    text = "".join(f"drwxr-xr-x   2 ftp      ftp          512 Mar 14 09:20 {n}\r\n" for n in names).encode()
    with fakeftp.FakeServer(fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": text})) as server:
        ftp = connected(server)
        assert [e.name for e in zrftpsn.ftp.listdir(ftp)] == ["a", ".hidden", "...", "b"]
        kept = zrftpsn.ftp.listdir(ftp, skip_dots=False)
        assert kept == zrftpsn.parse(SysId.UNIX, text, "/") and "." in [e.name for e in kept]
        ftp.close()


CP1251_NAMES = ["Отчёт за март.txt", "Привет мир", "файл -> не ссылка"]


def test_names_of_a_cp1251_server_round_trip_through_retr():
    lines = [f"-rw-r--r--   1 ftp      ftp      {len(n)} Mar 14 09:20 {n}" for n in CP1251_NAMES]
    listing = ("\r\n".join(lines) + "\r\n").encode("cp1251")
    files = {n.encode("cp1251"): f"content of {n}".encode("utf-8") for n in CP1251_NAMES}
    script = fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": listing}, files=files)
    with fakeftp.FakeServer(script) as server:
        ftp = connected(server, encoding="cp1251")
        entries = zrftpsn.ftp.listdir(ftp)
        assert [e.name for e in entries] == CP1251_NAMES
        assert [e.raw_name for e in entries] == [n.encode("cp1251") for n in CP1251_NAMES]
        for e in entries:
            chunks = []
            ftp.retrbinary(f"RETR {e.name}", chunks.append)
            assert b"".join(chunks) == f"content of {e.name}".encode("utf-8")
        ftp.close()
        # Read with the connection's default UTF-8, the bytes survive as
        # surrogate escapes.
        ftp = connected(server)
        escaped = zrftpsn.ftp.listdir(ftp)
        assert [os.fsencode(e.name) for e in escaped] == [n.encode("cp1251") for n in CP1251_NAMES]
        ftp.close()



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
    assert list(zrftpsn.ftp.listdir(ScriptedFTP("220 ready", b"220 ready\r\nhello\r\n"))) == []


def unix_text(*names):
    return "".join(f"-rw-r--r--   1 ftp      ftp          512 Mar 14 09:20 {n}\r\n" for n in names).encode()


def test_a_named_path_is_listed_from_inside_it_and_the_directory_restored():
    # vsftpd reads "LIST path" against the parent: a missing directory gave
    # [] and a file's name its siblings.
    script = fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": unix_text("top"), b"/sub": unix_text("inner")})
    with fakeftp.FakeServer(script) as server:
        ftp = connected(server)
        assert [e.name for e in zrftpsn.ftp.listdir(ftp, "/sub")] == ["inner"]
        assert b"LIST" in server.received and b"LIST /sub" not in server.received
        assert ftp.pwd() == "/"
        with pytest.raises(ftplib.error_perm):
            zrftpsn.ftp.listdir(ftp, "/no-such-directory")
        assert ftp.pwd() == "/" and [e.name for e in zrftpsn.ftp.listdir(ftp)] == ["top"]
        ftp.close()


def test_a_listing_without_end_stops_at_max_bytes_and_the_connection_goes_on():
    script = fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": unix_text("f") * 100}, endless=True)
    with fakeftp.FakeServer(script) as server:
        ftp = connected(server)
        with pytest.raises(zrftpsn.ftp.ListingTooLarge, match=r"longer than max_bytes \(1000000 bytes\)"):
            zrftpsn.ftp.listdir(ftp, max_bytes=1_000_000)
        # The server's reply to the broken transfer was read: the next
        # command gets its own.
        assert ftp.pwd() == "/"
        ftp.close()
    assert zrftpsn.ftp.MAX_LISTING_BYTES == 256 << 20
    assert issubclass(zrftpsn.ftp.ListingTooLarge, ftplib.Error)


def test_listdir_reads_times_and_names_as_parse_does():
    text = unix_text("caf\xe9").replace("caf\xe9".encode(), b"caf\xe9")
    now = datetime.datetime(2024, 6, 1)
    with fakeftp.FakeServer(fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": text})) as server:
        ftp = connected(server)
        got = zrftpsn.ftp.listdir(ftp, now=now, zone="+0100", encoding="latin-1")
        assert got == zrftpsn.parse(SysId.UNIX, text, "/", now=now, zone="+0100", encoding="latin-1")
        assert [e.name for e in got] == ["caf\xe9"]
        assert got[0].time == datetime.datetime(2024, 3, 14, 8, 20, tzinfo=datetime.timezone.utc)
        # OTHER, a host the library does not know: each line a name.
        other = zrftpsn.ftp.listdir(ftp, system=SysId.OTHER, encoding="latin-1")
        assert [e.name for e in other] == [text.decode("latin-1").rstrip("\r\n")]
        ftp.close()


def test_send_name_sends_a_name_that_ftplib_cannot_encode():
    # A Latin-1 name on a UTF-8 connection: ftplib's strict encoding gave
    # UnicodeEncodeError for the name listdir gave.
    raw = b"caf\xe9.txt"
    text = b"-rw-r--r--   1 ftp      ftp            7 Mar 14 09:20 " + raw + b"\r\n"
    script = fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": text}, files={raw: b"content"})
    with fakeftp.FakeServer(script) as server:
        ftp = connected(server)
        (entry,) = zrftpsn.ftp.listdir(ftp)
        with pytest.raises(UnicodeEncodeError):
            ftp.retrbinary(f"RETR {entry.name}", lambda data: None)
        for name in (entry, entry.name, raw):
            chunks = []
            assert zrftpsn.ftp.send_name(ftp, "RETR", name, chunks.append).startswith("226")
            assert b"".join(chunks) == b"content"
        assert zrftpsn.ftp.send_name(ftp, "CWD", "/") == "250 back"
        with pytest.raises(ValueError):
            zrftpsn.ftp.send_name(ftp, "DELE", b"a\r\nDELE b")
        assert ftp.encoding == "utf-8"
        ftp.close()


@pytest.mark.parametrize("ftp", [None, "127.0.0.1"], ids=["none", "host_name"])
def test_listdir_says_what_it_wants_instead_of_a_connection(ftp):
    with pytest.raises(TypeError, match="listdir needs an open ftplib.FTP connection, not"):
        zrftpsn.ftp.listdir(ftp)


def run_tool(*args):
    tool = os.path.join(os.environ["ZRFTPSN_BUILD_DIR"], "tools", "zrftpsn")
    return subprocess.run([tool, *args], capture_output=True, text=True, timeout=60, env=servers.tool_environment())


def test_tool_fetch_of_a_directory_the_server_could_not_open_fails_with_its_reply():
    # vsftpd's answer for a directory it may not read: positive, no body.
    said = b"226 Transfer done (but failed to open directory)."
    script = fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": b""}, transfer_end=said)
    with fakeftp.FakeServer(script) as server:
        run = run_tool("fetch", f"ftp://127.0.0.1:{server.port}/")
    assert run.returncode == 1 and run.stdout == ""
    assert run.stderr == ("zrftpsn: fetch failed: the server could not open the directory; "
                          f"the server's last reply: {said.decode()}\n")
    # An empty directory, with the usual reply, is no failure.
    with fakeftp.FakeServer(fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": b""})) as server:
        run = run_tool("fetch", f"ftp://127.0.0.1:{server.port}/")
    assert run.returncode == 0, run.stderr


def test_tool_fetch_of_a_named_system_that_reads_nothing_fails():
    text = sample("windows.txt")
    with fakeftp.FakeServer(fakeftp.Script(syst=b"UNIX Type: L8", listings={b"": text})) as server:
        named = run_tool("fetch", "--system", "vms", f"ftp://127.0.0.1:{server.port}/")
        # SYST names Unix, which reads nothing of it either: the listing's
        # own form decides.
        chosen = run_tool("fetch", f"ftp://127.0.0.1:{server.port}/")
    assert named.returncode == 1 and "VMS reads no entry from the listing" in named.stderr
    assert chosen.returncode == 0 and "COMMAND.COM" in chosen.stdout, chosen
