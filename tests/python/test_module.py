"""The zrftpsn module's own paths: texts in and out, whole sizes, the
system argument, the errors it raises and the ones it never raises. The
parsers' rules are the C++ suite's; these check what the binding adds."""

import ast
import dataclasses
import enum
import inspect
import os
import random
import re
from datetime import datetime, timedelta, timezone

import pytest

import zrftpsn
from zrftpsn import Entry, EntryType, SysId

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
    assert d == Entry(EntryType.DIR, 512, "Nov 28  1996", "bin", "", text.splitlines()[0], datetime(1996, 11, 28))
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


def test_now_is_a_moment_and_the_clock_by_default():
    line = unix_line(1, "f")  # Mar 14 09:20
    # The same moment in any zone, and naive for UTC.
    for now in (NOW, NOW.astimezone(timezone(timedelta(hours=-11))), NOW.replace(tzinfo=None)):
        assert only(zrftpsn.parse(SysId.UNIX, line, now=now)).time.year == 2024, now
    assert only(zrftpsn.parse(SysId.UNIX, line, now=datetime(2024, 3, 13, 9, 19))).time.year == 2023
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
    assert [int(t) for t in EntryType] == [0, 1, 2, 4, 16]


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
    system = zrftpsn._system(name)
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
    assert zrftpsn.parse("auto", line) == []  # nothing is read before the host is known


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
            for e in zrftpsn.parse(system, text, text[:10]) + zrftpsn.parse_names(system, text):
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


# --- the stubs ----------------------------------------------------------------------


def test_stubs_declare_every_public_name_as_the_module_has_it():
    stub = ast.parse(open(os.path.join(PACKAGE, "__init__.pyi")).read())
    declared = {}
    for node in stub.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            declared[node.name] = node
        elif isinstance(node, ast.Assign):
            declared[node.targets[0].id] = node
    assert set(zrftpsn.__all__) == set(declared)
    for name, node in declared.items():
        value = getattr(zrftpsn, name)
        if isinstance(node, ast.FunctionDef):
            runtime = inspect.signature(value).parameters.values()
            assert [(a.arg, ast.unparse(a.annotation)) for a in node.args.args] == \
                   [(p.name, p.annotation) for p in runtime], name
            assert len(node.args.defaults) == sum(p.default is not p.empty for p in runtime), name
            assert ast.unparse(node.returns) == inspect.signature(value).return_annotation, name
            assert node.body[0].value.value is Ellipsis
        elif isinstance(node, ast.ClassDef) and issubclass(value, enum.Enum):
            members = {n.targets[0].id: n.value.value for n in node.body}
            assert members == {m.name: m.value for m in value}, name
        elif isinstance(node, ast.ClassDef):
            assert [n.target.id for n in node.body] == [f.name for f in dataclasses.fields(value)], name
    assert os.path.exists(os.path.join(PACKAGE, "py.typed"))
    for name, value in vars(zrftpsn).items():
        if inspect.isfunction(value) and value.__module__ == "zrftpsn" and not name.startswith("_"):
            assert name in zrftpsn.__all__
