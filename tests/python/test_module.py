"""The zrftpsn module's own paths: texts in and out, whole sizes, the
system argument, the errors it raises and the ones it never raises. The
parsers' rules are the C++ suite's; these check what the binding adds."""

import ast
import codecs
import dataclasses
import enum
import gc
import inspect
import json
import os
import pickle
import random
import re
import stat
import subprocess
import threading
import time
import tracemalloc
from datetime import date, datetime, timedelta, timezone

import pytest

import zrftpsn
from zrftpsn import Entry, EntryType, SysId, TimePrecision

SOURCE = os.environ["ZRFTPSN_SOURCE_DIR"]
PACKAGE = os.path.dirname(zrftpsn.__file__)


def unix_line(size, name):
    return f"-rw-r--r--   1 ftp      ftp      {size:>10} Mar 14 09:20 {name}"


def only(entries):
    assert len(entries) == 1, entries
    return entries[0]


# --- texts in and out ---------------------------------------------------------


def test_bytes_and_str_read_alike():
    text = "\r\n".join([unix_line(1, "README"), unix_line(2, "Grüße.txt"), unix_line(3, "日本語.txt")]) + "\r\n"
    from_str = zrftpsn.parse(SysId.UNIX, text)
    assert [e.name for e in from_str] == ["README", "Grüße.txt", "日本語.txt"]
    encoded = text.encode("utf-8")
    for same in (encoded, bytearray(encoded), memoryview(encoded)):
        assert zrftpsn.parse(SysId.UNIX, same) == from_str
    assert zrftpsn.parse_names(SysId.UNIX, "a\r\nb\r\n") == zrftpsn.parse_names(SysId.UNIX, b"a\r\nb\r\n")


@pytest.mark.parametrize("raw, text", [
    pytest.param(b"caf\xe9.txt", "café.txt", id="latin_letter"),
    pytest.param(b"\x80 \x9f", "€ Ÿ", id="windows_1252_only_characters"),
    pytest.param(b"\x81\x8d\x8f\x90\x9d", "\x81\x8d\x8f\x90\x9d", id="undefined_in_1252_kept_as_controls"),
    pytest.param(b"\xc3\xa9t\xc3\xa9", "été", id="valid_utf8_is_utf8"),
    pytest.param(b"\xc3\xa9 \xe9", "Ã© é", id="one_bad_byte_makes_all_1252"),
    pytest.param(b"\xed\xa0\x80", "í\xa0€", id="encoded_surrogate_is_not_utf8"),
    pytest.param(b"\xff\xfe", "ÿþ", id="bytes_never_in_utf8"),
])
def test_undecodable_bytes_come_back_as_windows_1252(raw, text):
    e = only(zrftpsn.parse(SysId.UNIX, unix_line(7, "x").encode() [:-1] + raw))
    assert e.name == text
    assert e.line.endswith(text)
    assert only(zrftpsn.parse_names(SysId.UNIX, raw + b"\r\n")).name == text
    assert zrftpsn.cut_tail(SysId.UNIX, b"/pub/" + raw) == text


def test_str_with_surrogate_escapes_keeps_its_bytes():
    name = os.fsdecode(b"caf\xe9")  # how Python names a file it cannot decode
    assert name != "café"
    assert only(zrftpsn.parse_names(SysId.UNIX, name)).name == "café"


def test_texts_come_back_whole():
    long_name = "n" * 1000
    e = only(zrftpsn.parse(SysId.UNIX, unix_line(5, long_name)))
    assert e.name == long_name
    assert e.line == unix_line(5, long_name)
    assert zrftpsn.cat_tail(SysId.UNIX, "/" + "d" * 600, long_name) == "/" + "d" * 600 + "/" + long_name


# --- entries --------------------------------------------------------------------


@pytest.mark.parametrize("listed, size", [
    pytest.param("4294967295", 2**32 - 1, id="largest_32_bit"),
    pytest.param("4294967296", 2**32, id="2_to_the_32"),
    pytest.param("5368709120", 5 * 2**30, id="5_GiB"),
    pytest.param("9223372036854775808", 2**63, id="2_to_the_63"),
    pytest.param("18446744073709551614", 2**64 - 2, id="largest_whole_64_bit"),
])
def test_sizes_of_2_to_the_32_and_more_are_whole(listed, size):
    e = only(zrftpsn.parse(SysId.UNIX, unix_line(listed, "big")))
    assert e.size == size and type(e.size) is int


def test_entry_fields():
    text = "\n".join([
        "drwxr-xr-x   2 ftp      ftp          512 Nov 28  1996 bin",
        "lrwxrwxrwx   1 root     wheel         11 Feb  1 09:15 lib -> usr/lib -> more",
        unix_line(5, "arrow -> inside"),
    ])
    d, link, f = zrftpsn.parse(SysId.UNIX, text)
    assert d == Entry(EntryType.DIR, 512, "Nov 28  1996", "bin", "", text.splitlines()[0], datetime(1996, 11, 28),
                      TimePrecision.DAY, b"bin", permissions="drwxr-xr-x", mode=0o755, owner="ftp",
                      group="ftp")
    assert (link.type, link.name, link.target) == (EntryType.LINK, "lib", "usr/lib -> more")
    # Only a link's listing has a target.
    assert (f.type, f.name, f.target) == (EntryType.FILE, "arrow -> inside", "")
    assert type(d.type) is EntryType
    with pytest.raises(AttributeError):
        d.name = "other"
    names = zrftpsn.parse_names(SysId.UNIX, "a\nb\n")
    assert [(e.type, e.size, e.date, e.name) for e in names] == [(EntryType.UNKNOWN, None, "", "a"),
                                                                 (EntryType.UNKNOWN, None, "", "b")]


NOW = datetime(2024, 3, 15, 12, 0, tzinfo=timezone.utc)


@pytest.mark.parametrize("system, line, time", [
    pytest.param(SysId.UNIX, unix_line(1, "f"), datetime(2024, 3, 14, 9, 20), id="local_time_is_naive"),
    pytest.param(SysId.UNIX, "-rw-r--r-- 1 u g 5 Mar 17 09:20 f", datetime(2023, 3, 17, 9, 20),
                 id="year_before_now_plus_a_day"),
    pytest.param(SysId.UNIX, "-rw-r--r-- 1 u g 5 2024-01-15 10:30:00.1234567 +0100 f",
                 datetime(2024, 1, 15, 9, 30, 0, 123456, tzinfo=timezone.utc), id="iso_with_zone_is_utc"),
    pytest.param(SysId.MLSD, "modify=20240115103000.5;type=file; f",
                 datetime(2024, 1, 15, 10, 30, 0, 500000, tzinfo=timezone.utc), id="mlsd_is_utc"),
    pytest.param(SysId.EPLF, "+m839956783,r,s10376,\tf", datetime(1996, 8, 13, 17, 19, 43, tzinfo=timezone.utc),
                 id="eplf_is_utc"),
    pytest.param(SysId.WINDOWS, "f   512  04-12-97  12:15PM", datetime(1997, 4, 12, 12, 15), id="dos_noon"),
    pytest.param(SysId.UNIX, "-rw-r--r-- 1 u g 5 xx-xxx-xx f", None, id="placeholder_has_none"),
    pytest.param(SysId.OTHER, unix_line(1, "f"), None, id="host_without_dates_has_none"),
])
def test_entry_time(system, line, time):
    assert only(zrftpsn.parse(system, line, now=NOW)).time == time


@pytest.mark.parametrize("system, line, want", [
    pytest.param(SysId.VMS, "BUILD.COM;4                2  12-JAN-1995 10:11:12  [SMITH]  (RWED,RWED,RE,)",
                 (EntryType.FILE, 1024, datetime(1995, 1, 12, 10, 11, 12), "(RWED,RWED,RE,)", None, "SMITH", None),
                 id="vms_blocks_uic_protection"),
    pytest.param(SysId.AS400, "OWNER1        36864 01/12/95 10:30:00   *FILE      PAYROLL",
                 (EntryType.FILE, 36864, datetime(1995, 1, 12, 10, 30), None, None, "OWNER1", None),
                 id="as400_owner_and_object_type"),
    pytest.param(SysId.MLSD, "type=file;UNIX.mode=0640;UNIX.owner=ann;UNIX.group=staff; f",
                 (EntryType.FILE, None, None, "0640", 0o640, "ann", "staff"), id="mlsd_unix_facts_no_size"),
])
def test_what_the_line_shows(system, line, want):
    e = only(zrftpsn.parse(system, line, now=NOW))
    assert (e.type, e.size, e.time, e.permissions, e.mode, e.owner, e.group) == want


@pytest.mark.parametrize("system, line, unique", [
    pytest.param(SysId.MLSD, "type=file;unique=802UE40004; f", "802UE40004", id="mlsd_unique_as_sent"),
    pytest.param(SysId.EPLF, "+i8388621.48594,r,\tf", "8388621.48594", id="eplf_i"),
    pytest.param(SysId.MLSD, "type=file;size=3; f", None, id="mlsd_without_unique"),
])
def test_unique_is_the_servers_id_of_the_file(system, line, unique):
    e = only(zrftpsn.parse(system, line))
    assert (e.unique, e.as_dict()["unique"]) == (unique, unique)


@pytest.mark.parametrize("system, line, permissions, rights", [
    pytest.param(SysId.MLSD, "type=file;perm=adfrw; f", None, "adfrw", id="mlsd_perm_alone_is_rights"),
    pytest.param(SysId.MLSD, "type=file;UNIX.mode=0644;perm=r; f", "0644", "r", id="mlsd_mode_and_perm"),
    pytest.param(SysId.UNIX, "-rw-r--r-- 1 u g 3 Mar 14 09:20 f", "-rw-r--r--", None, id="unix_has_no_rights"),
])
def test_rights_are_the_clients_apart_from_the_permissions(system, line, permissions, rights):
    e = only(zrftpsn.parse(system, line))
    assert (e.permissions, e.rights) == (permissions, rights)
    assert (e.as_dict()["permissions"], e.as_dict()["rights"]) == (permissions, rights)


def test_zone_gives_local_times_in_utc():
    line = unix_line(1, "f")  # Mar 14 09:20
    assert only(zrftpsn.parse(SysId.UNIX, line, now=NOW, zone="+0100")).time == datetime(
        2024, 3, 14, 8, 20, tzinfo=timezone.utc)
    assert only(zrftpsn.parse(SysId.UNIX, "-rw-r--r-- 1 u g 5 Jul 12 10:00 f", now=NOW,
                              zone="Europe/Berlin")).time == datetime(2023, 7, 12, 8, 0, tzinfo=timezone.utc)
    with pytest.raises(TypeError):
        zrftpsn.parse(SysId.UNIX, line, zone=60)


# The message names the zone as Python shows it: one whose bytes are not
# UTF-8 left the message empty.
@pytest.mark.parametrize("zone, shown", [
    pytest.param("Mars/Olympus", "'Mars/Olympus'", id="unknown"),
    pytest.param("\udcff", "'\\udcff'", id="regression_empty_message_of_a_lone_surrogate"),
])
def test_a_zone_that_names_none_is_a_value_error_that_names_it(zone, shown):
    with pytest.raises(ValueError) as raised:
        zrftpsn.parse(SysId.UNIX, unix_line(1, "f"), zone=zone)
    assert str(raised.value).startswith(f"zone names no time zone: {shown} ")


@pytest.fixture
def local_zone_utc_minus_11():
    """The process's local time zone set to 11 hours behind UTC."""
    was = os.environ.get("TZ")
    os.environ["TZ"] = "XYZ+11"
    time.tzset()
    yield
    if was is None:
        del os.environ["TZ"]
    else:
        os.environ["TZ"] = was
    time.tzset()


def test_now_is_a_moment_and_the_clock_by_default(local_zone_utc_minus_11):
    line = unix_line(1, "f")  # Mar 14 09:20
    # The same moment in any zone; a naive one is local time, as everywhere
    # in Python, and a date the local midnight that begins it.
    local = NOW.astimezone(timezone(timedelta(hours=-11)))
    for now in (NOW, local, local.replace(tzinfo=None), date(2024, 3, 15)):
        assert only(zrftpsn.parse(SysId.UNIX, line, now=now)).time.year == 2024, now
    before = datetime(2024, 3, 13, 9, 19)
    assert only(zrftpsn.parse(SysId.UNIX, line, now=before.replace(tzinfo=timezone.utc))).time.year == 2023
    # The same naive time is 20:19 UTC here, which puts Mar 14 09:20 within
    # a day of it.
    assert only(zrftpsn.parse(SysId.UNIX, line, now=before)).time.year == 2024
    today = datetime.now(timezone.utc)
    listed = f"-rw-r--r-- 1 u g 5 {today:%b %d} 00:00 f"
    assert only(zrftpsn.parse(SysId.UNIX, listed)).time == datetime(today.year, today.month, today.day)
    assert only(zrftpsn.parse_names(SysId.UNIX, line)).time is None
    with pytest.raises(TypeError):
        zrftpsn.parse(SysId.UNIX, line, now=1710504000)


# The clock's time points reach from 1677-09-21 to 2262-04-11: a moment
# outside once wrapped into a wrong year instead of being refused.
@pytest.mark.parametrize("now", [datetime(1600, 1, 1), datetime(1677, 1, 1), datetime(2263, 1, 1),
                                 datetime(9999, 12, 31, tzinfo=timezone.utc)])
def test_now_outside_the_clock_is_refused(now):
    with pytest.raises(ValueError, match="clock"):
        zrftpsn.parse(SysId.UNIX, unix_line(1, "f"), now=now)


@pytest.mark.parametrize("sample, system", [
    pytest.param("mlsd.txt", SysId.MLSD, id="mlsd"),
    pytest.param("eplf.txt", SysId.EPLF, id="eplf"),
    pytest.param("unix.txt", SysId.UNIX, id="unix"),
    pytest.param("windows.txt", SysId.WINDOWS, id="dos"),
])
def test_identify_listing_names_the_form(sample, system):
    with open(os.path.join(SOURCE, "samples", sample), "rb") as f:
        raw = f.read()
    assert zrftpsn.identify_listing(raw) == zrftpsn.ListingForm(system, 1.0)
    assert zrftpsn.identify_listing(raw.decode("latin-1")) == zrftpsn.ListingForm(system, 1.0)


@pytest.mark.parametrize("text", [
    pytest.param("", id="empty"),
    pytest.param("220 ftp.example.com FTP server ready.\r\n", id="greeting"),
    pytest.param("550 No such file or directory.\r\n", id="error_reply"),
    pytest.param("total 0\r\n", id="lone_total"),
])
def test_identify_listing_of_no_listing_is_other_with_share_0(text):
    assert zrftpsn.identify_listing(text) == zrftpsn.ListingForm(SysId.OTHER, 0.0)


@pytest.mark.parametrize("sample, greeting, syst, pwd, system", [
    pytest.param("windows.txt", "220 ready", "215 UNIX Type: L8", "/", SysId.WINDOWS, id="syst_unix_over_dos"),
    pytest.param("unix.txt", "220 ready", "215 Linux", "/", SysId.UNIX, id="syst_unknown_lets_the_listing_decide"),
    pytest.param("ntdos.txt", "220 Windows NT ready", "", "", SysId.NT_DOSSTYLE, id="nt_greeting_over_ms_dos"),
    pytest.param("vms.txt", "220 ready", "", "DISK$USER:[DIR]", SysId.VMS, id="vms_path"),
])
def test_choose_system_takes_the_named_host_where_it_reads_the_listing(sample, greeting, syst, pwd, system):
    with open(os.path.join(SOURCE, "samples", sample), "rb") as f:
        raw = f.read()
    assert zrftpsn.choose_system(raw, greeting=greeting, syst=syst, pwd=pwd) == system
    # A text of no listing form gives OTHER.
    assert zrftpsn.choose_system(b"550 no such file\r\n", greeting, syst, pwd) == SysId.OTHER


def test_identify_listing_gives_the_share_of_lines_of_its_form():
    line = "-rw-r--r--   1 ftp      ftp          1234 Jan 12 10:00 notes.txt\r\n"
    form = zrftpsn.identify_listing(line * 3 + "hello\r\n")
    assert form == zrftpsn.ListingForm(SysId.UNIX, 0.75)


def test_unread_lines_leave_out_headings_and_totals():
    with open(os.path.join(SOURCE, "samples", "vms.txt"), "rb") as f:
        raw = f.read()
    assert zrftpsn.unread_lines(SysId.VMS, raw) == 0
    assert zrftpsn.unread_lines(SysId.VMS, raw + b"%RMS-E-FNF, file not found\r\n") == 1


def test_dir_path_reaches_the_parser():
    # MVS names a listing's members relative to a directory that ends in
    # a dot; the same text read without it gives other entries.
    text = open(os.path.join(SOURCE, "samples", "mvs_datasets.txt"), "rb").read()
    with_dir = zrftpsn.parse(SysId.MVS_IBM, text, "USER.")
    assert with_dir and with_dir != zrftpsn.parse(SysId.MVS_IBM, text)
    assert zrftpsn.parse(SysId.MVS_IBM, text, b"USER.") == with_dir


# --- systems --------------------------------------------------------------------


def header_ids():
    """Every id of the C header (SYS_..., not the entry types) and of the C++
    enum, by value."""
    c_header = open(os.path.join(SOURCE, "include", "zrftpsn.h")).read()
    defines = re.findall(r"#define (SYS_\w+) (\d+)", c_header)
    macros = {name: int(value) for name, value in defines if not name.startswith("SYS_TYPE_")}
    cpp_header = open(os.path.join(SOURCE, "include", "zrftpsn.hpp")).read()
    body = re.search(r"enum class SysId[^{]*\{(.*?)\};", cpp_header, re.S).group(1)
    cpp = {int(macros.get(v, v)) for v in re.findall(r"=\s*(\w+)\s*,", body)}
    return set(macros.values()), cpp


def test_sysid_has_every_id_of_the_headers():
    c_ids, cpp_ids = header_ids()
    assert c_ids <= cpp_ids
    assert {int(s) for s in SysId} == cpp_ids
    # The entry types by the C++ names, as the tool's JSON writes them.
    cpp_header = open(os.path.join(SOURCE, "include", "zrftpsn.hpp")).read()
    body = re.search(r"enum class EntryType[^{]*\{(.*?)\};", cpp_header, re.S).group(1)
    assert [t.value for t in EntryType] == [n.lower() for n in re.findall(r"^\s*(\w+) =", body, re.M)]


def samples():
    # samples/index.txt: SYSTEM FILE [OPTIONS...], the tool's names for them.
    rows = []
    for line in open(os.path.join(SOURCE, "samples", "index.txt")):
        words = line.split()
        if words and not words[0].startswith("#"):
            options = dict(zip(words[2::2], words[3::2]))
            rows.append(pytest.param(words[0], words[1], "--names" in words, options.get("--dir", ""),
                                     id=f"{words[0]}-{words[1]}"))
    return rows


@pytest.mark.parametrize("name, file, names, directory", samples())
def test_every_sample_through_the_tools_name_for_its_system(name, file, names, directory):
    text = open(os.path.join(SOURCE, "samples", file), "rb").read()
    read = zrftpsn.parse_names if names else zrftpsn.parse
    entries = read(name, text, directory)
    assert entries
    system = zrftpsn.sysid(name)
    assert read(SysId(system), text, directory) == entries
    assert read(int(system), text, directory) == entries


def test_every_sysid_is_taken_as_enum_int_and_number_text():
    line = unix_line(1, "f")
    for system in SysId:
        as_enum = zrftpsn.parse(system, line)
        assert zrftpsn.parse(int(system), line) == as_enum
        assert zrftpsn.is_case(system) == zrftpsn.is_case(int(system))
    # The tool's names for systems: every display name, in any case.
    for system, name in zrftpsn.systems():
        for spelled in (name, name.upper(), name.lower()):
            assert zrftpsn.parse(spelled, line) == zrftpsn.parse(system, line)
    assert zrftpsn.is_root("2400", "/") and zrftpsn.is_root("sunos", "/")
    assert list(zrftpsn.parse("auto", line)) == []  # nothing is read before the host is known


def test_identification_gives_sysids():
    cases = [
        (zrftpsn.identify_greeting("220 host FTP server (SunOS 5.8) ready."), SysId.UNIX_SUNOS),
        (zrftpsn.identify_greeting(b"220 ProFTPD Server ready."), SysId.OTHER),
        (zrftpsn.identify_greeting("220 PC/TCP", SysId.WINDOWS), SysId.WINDOWS_PCTCP),
        (zrftpsn.identify_greeting("220 NetWare FTP", "unix"), SysId.UNIX),
        (zrftpsn.identify_greeting("Tarvollen32", 2412), SysId.NT_TARVOLLEN32),
        (zrftpsn.identify_syst("215 UNIX Type: L8"), SysId.UNIX),
        (zrftpsn.identify_syst(b"215 The OS/400 system"), SysId.AS400),
        (zrftpsn.identify_dirstyle("200 MSDOS-like directory output is off"), SysId.UNIX),
        (zrftpsn.identify_dirstyle("200 MSDOS-like directory output is on"), SysId.NT_DOSSTYLE),
        (zrftpsn.identify_path("USER1:[SMITH]"), SysId.VMS),
        (zrftpsn.identify_path("/home/user"), SysId.UNIX),
    ]
    for got, want in cases:
        assert got == want and type(got) is SysId


def test_catalogue_and_version():
    catalogue = zrftpsn.systems()
    assert [s for s, _ in catalogue] == list(range(2400, 2417))
    assert all(type(s) is SysId and isinstance(n, str) and n for s, n in catalogue)
    assert dict(catalogue)[SysId.UNIX] == "Unix"
    cmake = open(os.path.join(SOURCE, "CMakeLists.txt")).read()
    assert zrftpsn.version() == re.search(r"project\(zrftpsn VERSION ([\d.]+)", cmake).group(1)


def test_path_operations_give_str_and_tests_bool():
    cases = [
        (zrftpsn.cat_tail(SysId.UNIX, "/home/user", "docs"), "/home/user/docs"),
        (zrftpsn.cut_tail(SysId.UNIX, "/home/user/docs"), "docs"),
        (zrftpsn.clip_name(SysId.UNIX, "/home/user/docs"), "/.../docs"),
        (zrftpsn.dir_name(SysId.VMS, "WORK.DIR;1"), "WORK"),
        (zrftpsn.cat_tail(SysId.VMS, b"USER1:[SMITH]", b"WORK.DIR;1"), "WORK.DIR;1"),
        (zrftpsn.is_case(SysId.UNIX), True),
        (zrftpsn.is_case(SysId.VMS), False),
        (zrftpsn.is_dir_up(SysId.UNIX, ".."), True),
        (zrftpsn.is_dir_up(SysId.UNIX, "."), False),
        (zrftpsn.is_root(SysId.UNIX, "/"), True),
        (zrftpsn.is_root(SysId.UNIX, "/pub"), False),
        (zrftpsn.is_wild(SysId.UNIX, "*.c"), True),
        (zrftpsn.is_wild(SysId.UNIX, "a.c"), False),
    ]
    for got, want in cases:
        assert got == want and type(got) is type(want)


# --- errors -----------------------------------------------------------------------


def test_bad_server_text_never_raises():
    generator = random.Random(13)
    pieces = [b"\r\n", b"\n", b"\0", b" ", b" -> ", b"total 5", b"drwxr-xr-x", b"-rw-r--r--", b"Jan 12 10:00",
              b"12-JAN-1995", b"[SMITH]", b"<DIR>", b"type=file;", b"size=", b";", b"\xff", b"\xe9", b"9" * 30]
    for _ in range(150):
        text = b"".join(generator.choice(pieces + [bytes([generator.randrange(256)])])
                        for _ in range(generator.randrange(60)))
        for system in SysId:
            for e in list(zrftpsn.parse(system, text, text[:10])) + list(zrftpsn.parse_names(system, text)):
                assert isinstance(e.name, str) and isinstance(e.line, str)
                assert e.size is None or 0 <= e.size < 2**64
                assert e.time is None or isinstance(e.time, datetime)
            zrftpsn.cut_tail(system, text)
            zrftpsn.is_wild(system, text)
        zrftpsn.identify_greeting(text)
        zrftpsn.identify_syst(text)
        zrftpsn.identify_path(text)
        assert isinstance(zrftpsn.identify_listing(text), zrftpsn.ListingForm)


@pytest.mark.parametrize("call", [
    pytest.param(lambda: zrftpsn.parse(SysId.UNIX, None), id="text_none"),
    pytest.param(lambda: zrftpsn.parse(SysId.UNIX, 42), id="text_int"),
    pytest.param(lambda: zrftpsn.parse(SysId.UNIX, ["line"]), id="text_list"),
    pytest.param(lambda: zrftpsn.parse(SysId.UNIX, "", None), id="dir_path_none"),
    pytest.param(lambda: zrftpsn.parse_names(SysId.UNIX, 1.5), id="names_text_float"),
    pytest.param(lambda: zrftpsn.parse(None, ""), id="system_none"),
    pytest.param(lambda: zrftpsn.parse(2400.0, ""), id="system_float"),
    pytest.param(lambda: zrftpsn.parse(True, ""), id="system_bool"),
    pytest.param(lambda: zrftpsn.parse(b"unix", ""), id="system_bytes"),
    pytest.param(lambda: zrftpsn.identify_greeting(None), id="greeting_none"),
    pytest.param(lambda: zrftpsn.identify_syst(215), id="syst_int"),
    pytest.param(lambda: zrftpsn.identify_path(object()), id="path_object"),
    pytest.param(lambda: zrftpsn.identify_listing(None), id="listing_none"),
    pytest.param(lambda: zrftpsn.parse(SysId.UNIX, "", now="2024-03-15"), id="now_text"),
    pytest.param(lambda: zrftpsn.cat_tail(SysId.UNIX, "/pub", None), id="cat_tail_name_none"),
    pytest.param(lambda: zrftpsn.is_root(SysId.UNIX, 1), id="is_root_int"),
])
def test_wrong_argument_types_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize("system", ["no-such-system", "", "unix2", "9999", 9999, -1, 0, 2**40])
def test_unknown_systems_raise_value_error(system):
    with pytest.raises(ValueError):
        zrftpsn.parse(system, "")
    with pytest.raises(ValueError):
        zrftpsn.is_case(system)


# --- listings -------------------------------------------------------------------


def numbered(count, name="f"):
    return "".join(unix_line(i, f"{name}{i}") + "\r\n" for i in range(count))


def test_listing_is_a_sequence_read_from_the_library():
    text = bytearray(numbered(5).encode())
    listing = zrftpsn.parse(SysId.UNIX, text)
    text[:] = b"gone"  # the library keeps its own copy of the entries
    entries = list(listing)
    assert isinstance(listing, zrftpsn.Listing) and len(listing) == 5
    assert [e.size for e in entries] == [0, 1, 2, 3, 4]
    assert listing[0] == entries[0] and listing[-1] == entries[4] and listing[-5] == entries[0]
    assert listing[1:4] == entries[1:4] and listing[::-2] == entries[::-2]
    assert list(reversed(listing)) == entries[::-1]
    assert entries[2] in listing and listing.index(entries[3]) == 3
    for wrong in (5, -6, 2**70):
        with pytest.raises(IndexError):
            listing[wrong]
    with pytest.raises(TypeError):
        listing["f1"]
    assert listing.system == SysId.UNIX and "5 entries" in repr(listing)
    assert listing == zrftpsn.parse(SysId.UNIX, numbered(5)) and listing != entries


def test_indexing_anywhere_in_a_long_listing_gives_the_walks_entry():
    listing = zrftpsn.parse(SysId.UNIX, numbered(300))
    walked = list(listing)
    order = list(range(300)) + list(range(299, -1, -1)) + random.Random(5).sample(range(300), 300)
    assert [listing[i].name for i in order] == [walked[i].name for i in order]
    # An erase moves every entry after it one place up.
    listing[200]
    assert listing.erase("f130") and listing.erase("f0")
    del walked[130], walked[0]
    assert [listing[i].name for i in order[:298]] == [walked[i].name for i in order[:298]]


def test_find_and_erase_go_by_the_entrys_name():
    text = numbered(3) + unix_line(9, "f1") + "\r\n" + "lrwxrwxrwx 1 u g 6 Feb  1 09:15 latest -> pub/v2\r\n"
    listing = zrftpsn.parse(SysId.UNIX, text)
    assert listing.find("f1").size == 1  # the first of a name in listing order
    assert listing.find("latest").target == "pub/v2" and listing.find("latest -> pub/v2") is None
    assert listing.find(b"f2") == listing[2] and listing.find("F2") is None
    assert listing.erase("f1") and listing.find("f1").size == 9
    assert [e.name for e in listing] == ["f0", "f2", "f1", "latest"] and listing[2].size == 9
    assert listing.erase("f1") and not listing.erase("f1") and len(listing) == 3


def test_an_erase_stops_a_walk_in_progress():
    listing = zrftpsn.parse(SysId.UNIX, numbered(4))
    walk = iter(listing)
    assert next(walk).name == "f0"
    listing.erase("f1")
    with pytest.raises(RuntimeError):
        next(walk)
    # A walk keeps its listing alive.
    walk = iter(zrftpsn.parse(SysId.UNIX, numbered(3)))
    assert [e.name for e in walk] == ["f0", "f1", "f2"]


class ErasingCodec:
    """A codec of Latin-1 that, on decoding the name `victim`, calls
    `on_victim` (which erases entries) once: a user's codec runs while the
    walk makes an Entry."""

    name = "zrftpsn_test_erasing"

    def __init__(self):
        self.victim = None
        self.on_victim = None
        codecs.register(self.lookup)

    def lookup(self, name):
        if name != self.name:
            return None
        return codecs.CodecInfo(lambda text, errors="strict": (text.encode("latin-1"), len(text)), self.decode,
                                name=self.name)

    def decode(self, data, errors="strict"):
        text = bytes(data).decode("latin-1")
        if text == self.victim and self.on_victim is not None:
            act, self.on_victim = self.on_victim, None
            act()
        return text, len(data)


ERASING = ErasingCodec()


def erase_all(listing, *names):
    def act():
        for name in names:
            assert listing.erase(name)
    return act


def erased_by_another_thread(listing, *names):
    # The walk's thread waits for the eraser inside the codec, which lets
    # go of the interpreter lock: the erase comes between making the entry
    # and the walk's next step, as a thread switch may bring it.
    def act():
        eraser = threading.Thread(target=erase_all(listing, *names))
        eraser.start()
        eraser.join()
    return act


# Names long enough that each entry is a heap block of its own, freed at
# its erase, where the sanitizer sees a read of it.
LONG = "x" * 600


@pytest.mark.parametrize("erases", [erase_all, erased_by_another_thread], ids=["codec", "thread"])
@pytest.mark.parametrize("erased", [(1,), (1, 2), (2,), (3,)], ids=["itself", "itself_and_next", "next", "last"])
def test_regression_use_after_free_when_the_entry_being_made_is_erased(erases, erased):
    names = [f"{LONG}{i}" for i in range(4)]
    listing = zrftpsn.parse(SysId.UNIX, numbered(4, LONG), encoding=ERASING.name)
    ERASING.victim, ERASING.on_victim = names[1], erases(listing, *(names[i] for i in erased))
    walk = iter(listing)
    # The entry being made comes whole; the walk then stops, having read
    # no freed entry (the sanitizer of the test build would tell).
    assert [next(walk).name, next(walk).name] == names[:2]
    with pytest.raises(RuntimeError, match="changed during iteration"):
        next(walk)
    assert [e.name for e in listing] == [n for i, n in enumerate(names) if i not in erased]


def test_regression_use_after_free_when_the_collector_erases_while_an_entry_is_made():
    # Making an Entry allocates it, which may run the collector, whose
    # callbacks (and finalizers) are Python code: here one erases the entry
    # the walk is about to read. Whenever the collector runs, the walk
    # gives no entry read after the erase (the sanitizer of the test build
    # would see a read of the freed one) and then stops.
    names = [f"{LONG}{i}" for i in range(4)]
    listing = zrftpsn.parse(SysId.UNIX, numbered(4, LONG))
    walk = iter(listing)
    given = [next(walk).name]
    erased = []

    def erase(phase, info):
        if phase == "start" and not erased:
            erased.append(listing.erase(names[1]))

    threshold = gc.get_threshold()
    gc.callbacks.append(erase)
    try:
        gc.set_threshold(1)  # the next allocation of a tracked object collects
        for entry in walk:
            given.append(entry.name)
    except RuntimeError as stop:
        assert "changed during iteration" in str(stop)
    else:
        pytest.fail("the walk went on after the erase")
    finally:
        gc.set_threshold(*threshold)
        gc.callbacks.remove(erase)
    assert erased == [True] and given in (names[:1], names[:2])


def test_a_parsed_listing_holds_no_python_object_per_entry():
    text = numbered(100_000).encode()
    tracemalloc.start()
    try:
        before = tracemalloc.get_traced_memory()[0]
        listing = zrftpsn.parse(SysId.UNIX, text)
        assert len(listing) == 100_000 and listing[99_999].name == "f99999"
        held = tracemalloc.get_traced_memory()[0] - before
    finally:
        tracemalloc.stop()
    # A list of these entries takes about 60 MB of Python objects.
    assert held < 100_000, held


# --- encodings --------------------------------------------------------------------


def test_encoding_reads_and_writes_every_text_by_the_codec():
    name = "Отчёт.txt"
    raw = (unix_line(1, name) + "\r\n").encode("cp1251")
    e = only(zrftpsn.parse(SysId.UNIX, raw, encoding="cp1251"))
    assert (e.name, e.raw_name, e.line) == (name, name.encode("cp1251"), unix_line(1, name))
    # Without an encoding the bytes are not UTF-8, so Windows-1252.
    assert only(zrftpsn.parse(SysId.UNIX, raw)).name == name.encode("cp1251").decode("cp1252")
    # str arguments go to the library in the codec too.
    listing = zrftpsn.parse(SysId.UNIX, raw.decode("cp1251"), encoding="cp1251")
    assert listing == zrftpsn.parse(SysId.UNIX, raw, encoding="cp1251") and listing.find(name) is not None
    names = zrftpsn.parse_names(SysId.UNIX, b"caf\xe9\r\n", encoding="utf-8")
    assert only(names).name == "caf\udce9" and os.fsencode(only(names).name) == b"caf\xe9"
    with pytest.raises(UnicodeDecodeError):
        list(zrftpsn.parse_names(SysId.UNIX, b"caf\xe9\r\n", encoding="utf-8", errors="strict"))
    with pytest.raises(LookupError):
        zrftpsn.parse(SysId.UNIX, "", encoding="no-such-codec")


@pytest.mark.parametrize("argument, call", [
    pytest.param("text", lambda bad: zrftpsn.parse(SysId.UNIX, bad), id="text"),
    pytest.param("dir_path", lambda bad: zrftpsn.parse(SysId.MVS_IBM, "", bad), id="dir_path"),
    pytest.param("name", lambda bad: zrftpsn.parse(SysId.UNIX, "").find(bad), id="find"),
    pytest.param("text", lambda bad: zrftpsn.identify_syst(bad), id="identify_syst"),
    pytest.param("path", lambda bad: zrftpsn.cut_tail(SysId.UNIX, bad), id="cut_tail"),
    pytest.param("name", lambda bad: zrftpsn.cat_tail(SysId.UNIX, "/", bad), id="cat_tail"),
    # These two once reached the binding's own str conversion and raised its
    # TypeError "incompatible function arguments".
    pytest.param("zone", lambda bad: zrftpsn.parse(SysId.UNIX, "", zone=bad), id="zone"),
    pytest.param("system", lambda bad: zrftpsn.parse(bad, ""), id="system_name"),
])
def test_a_lone_surrogate_raises_value_error_naming_the_argument(argument, call):
    with pytest.raises(ValueError, match=f"^{argument} cannot be encoded") as raised:
        call("bad\ud800")
    assert type(raised.value) is ValueError


def test_a_quoted_mvs_data_set_name_reads_as_the_name():
    text = open(os.path.join(SOURCE, "samples", "mvs_datasets.txt"), "rb").read()
    for system in (SysId.MVS_IBM, SysId.MVS_INTERLINK):
        assert zrftpsn.parse(system, text, "'USER.'") == zrftpsn.parse(system, text, "USER.")
        assert zrftpsn.parse(system, text, b"'USER.'") == zrftpsn.parse(system, text, "USER.")
    # Quotes mean nothing to other hosts.
    line = unix_line(1, "f")
    assert zrftpsn.parse(SysId.UNIX, line, "'x'") == zrftpsn.parse(SysId.UNIX, line, "'x'")


# --- plain values -------------------------------------------------------------------


def test_entry_values_are_plain():
    e = only(zrftpsn.parse(SysId.UNIX, unix_line(1, "f")))
    assert e.type == "file" and str(e.type) == "file" and f"{e.type:>6}" == "  file"
    assert json.dumps(e.type) == '"file"'
    assert not hasattr(e, "__dict__")  # slots
    midnight = only(zrftpsn.parse(SysId.UNIX, "-rw-r--r-- 1 u g 5 Mar 14 00:00 f", now=NOW))
    day = only(zrftpsn.parse(SysId.UNIX, "-rw-r--r-- 1 u g 5 Mar 14  2024 f", now=NOW))
    assert midnight.time == day.time
    assert (midnight.precision, day.precision) == (TimePrecision.MINUTE, TimePrecision.DAY)
    assert only(zrftpsn.parse_names(SysId.UNIX, "f")).precision is None


def tool_json(system, file, names, directory):
    tool = os.path.join(os.environ["ZRFTPSN_BUILD_DIR"], "tools", "zrftpsn")
    args = [tool, "list", "--system", system, "--json", "--now", "2024-03-15T12:00"]
    args += (["--names"] if names else []) + (["--dir", directory] if directory else [])
    env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS")}
    run = subprocess.run(args + [os.path.join(SOURCE, "samples", file)], capture_output=True, text=True, env=env)
    assert run.returncode == 0, run.stderr
    return [json.loads(line) for line in run.stdout.splitlines()]


@pytest.mark.parametrize("name, file, names, directory", samples())
def test_as_dict_is_the_record_the_tool_writes(name, file, names, directory):
    text = open(os.path.join(SOURCE, "samples", file), "rb").read()
    listing = zrftpsn.parse_names(name, text, directory) if names else zrftpsn.parse(name, text, directory, now=NOW)
    assert [e.as_dict() for e in listing] == tool_json(name, file, names, directory)


def test_every_accepted_system_name_is_listed_and_described():
    listed = zrftpsn.system_names()
    assert len({n.lower() for n in listed}) == len(listed)
    readme = open(os.path.join(SOURCE, "README.md")).read()
    for name in listed:
        assert zrftpsn.sysid(name) == zrftpsn.sysid(name.upper())
        assert f"`{name}`" in readme, name
    assert {zrftpsn.sysid(n) for n in listed} >= {s for s, _ in zrftpsn.systems()} | {SysId.MLSD, SysId.EPLF}
    for system in SysId:
        assert system.description and "\n" not in system.description, system
    assert zrftpsn.__version__ == zrftpsn.version()


# --- the stubs ----------------------------------------------------------------------


def stub_signature(node):
    return [(a.arg, ast.unparse(a.annotation) if a.annotation else None) for a in node.args.args]


def runtime_signature(function):
    return [(p.name, None if p.annotation is p.empty else p.annotation)
            for p in inspect.signature(function).parameters.values()]


def check_stub_function(node, function, name):
    assert stub_signature(node) == runtime_signature(function), name
    runtime = inspect.signature(function).parameters.values()
    assert len(node.args.defaults) == sum(p.default is not p.empty for p in runtime), name
    assert ast.unparse(node.returns) == inspect.signature(function).return_annotation, name
    # The docstring and nothing else, or ... where the function has none.
    assert len(node.body) == 1
    if function.__doc__:
        assert ast.get_docstring(node) == inspect.cleandoc(function.__doc__), name
    else:
        assert node.body[0].value.value is Ellipsis, name


def test_stubs_declare_every_public_name_as_the_module_has_it():
    stub = ast.parse(open(os.path.join(PACKAGE, "__init__.pyi")).read())
    assert ast.get_docstring(stub) == inspect.cleandoc(zrftpsn.__doc__)
    declared = {}
    for node in stub.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            declared[node.name] = node
        elif isinstance(node, ast.Assign):
            declared[node.targets[0].id] = node
        elif isinstance(node, ast.AnnAssign):
            declared[node.target.id] = node
    assert set(zrftpsn.__all__) == set(declared)
    for name, node in declared.items():
        value = getattr(zrftpsn, name)
        if isinstance(node, ast.FunctionDef):
            check_stub_function(node, value, name)
        elif isinstance(node, ast.ClassDef):
            assert ast.get_docstring(node) == inspect.cleandoc(value.__doc__), name
            methods = [n for n in node.body if isinstance(n, ast.FunctionDef)]
            for method in methods:
                static = inspect.getattr_static(value, method.name)
                function = static.fget if isinstance(static, property) else static
                if not any(isinstance(d, ast.Name) and d.id == "overload" for d in method.decorator_list):
                    check_stub_function(method, function, f"{name}.{method.name}")
        if isinstance(node, ast.ClassDef) and issubclass(value, enum.Enum):
            members = {n.targets[0].id: n.value.value for n in node.body if isinstance(n, ast.Assign)}
            assert members == {m.name: m.value for m in value}, name
            # Each member's description follows it as its docstring.
            if issubclass(value, SysId):
                texts = [n.value.value for n in node.body[1:] if isinstance(n, ast.Expr)]
                assert texts == [m.description for m in value]
        elif isinstance(node, ast.ClassDef) and dataclasses.is_dataclass(value):
            fields = [n.target.id for n in node.body if isinstance(n, ast.AnnAssign)]
            assert fields == [f.name for f in dataclasses.fields(value)], name
    assert os.path.exists(os.path.join(PACKAGE, "py.typed"))
    for name, value in vars(zrftpsn).items():
        if inspect.isfunction(value) and value.__module__ == "zrftpsn" and not name.startswith("_"):
            assert name in zrftpsn.__all__


@pytest.mark.parametrize("system, line, kind, is_, mode, mtime", [
    pytest.param(SysId.UNIX, "drwxr-x---   2 ftp ftp 512 Mar 14 09:20 d", stat.S_IFDIR, "is_dir", 0o750, None,
                 id="unix_dir_local_time"),
    pytest.param(SysId.UNIX, "lrwxrwxrwx   1 ftp ftp 6 Mar 14 09:20 l -> d", stat.S_IFLNK, "is_symlink", 0o777,
                 None, id="unix_link"),
    pytest.param(SysId.MLSD, "type=file;size=3;modify=20240115103000; f", stat.S_IFREG, "is_file", 0,
                 datetime(2024, 1, 15, 10, 30, tzinfo=timezone.utc).timestamp(), id="mlsd_file_in_utc"),
    pytest.param(SysId.OTHER, "anything", 0, None, 0, None, id="other_no_type"),
])
def test_an_entry_answers_as_a_stat_does(system, line, kind, is_, mode, mtime):
    entry = only(zrftpsn.parse(system, line, now=NOW))
    for test in ("is_dir", "is_file", "is_symlink"):
        assert getattr(entry, test)() == (test == is_), test
    assert entry.mtime == mtime
    st = entry.to_stat()
    assert isinstance(st, os.stat_result)
    assert stat.S_IFMT(st.st_mode) == kind and stat.S_IMODE(st.st_mode) == mode
    assert st.st_size == (entry.size or 0) and st.st_mtime == (mtime or 0)


def test_mtime_of_a_local_time_read_with_a_zone_is_its_moment():
    entry = only(zrftpsn.parse(SysId.UNIX, unix_line(1, "f"), now=NOW, zone="+0100"))
    assert entry.mtime == datetime(2024, 3, 14, 8, 20, tzinfo=timezone.utc).timestamp()


def test_a_listing_says_it_cannot_be_pickled_and_its_entries_can():
    listing = zrftpsn.parse(SysId.UNIX, numbered(2))
    with pytest.raises(TypeError, match=r"cannot be pickled: pickle list\(listing\)"):
        pickle.dumps(listing)
    assert pickle.loads(pickle.dumps(list(listing))) == list(listing)
