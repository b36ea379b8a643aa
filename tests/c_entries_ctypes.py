"""The complete entries of zrftpsn_entries.h from Python's ctypes, over the
shared library alone (no extension module): for every bundled sample the
walk gives the entries that the C++ interface gives, as the tool's
--json writes them, every member; lookups and the error texts work as
the header says.

usage: c_entries_ctypes.py LIBZRFTPSN TOOL SAMPLES_DIR
"""
import ctypes
import json
import subprocess
import sys

# 2024-03-15T12:00:00Z, the moment year-less dates are read against.
NOW_SECONDS = 1710504000
NOW_TEXT = "2024-03-15T12:00:00"

TYPE_NAMES = {0: "unknown", 1: "dir", 2: "file", 4: "link", 16: "disk"}


class Span(ctypes.Structure):
    _fields_ = [("text", ctypes.POINTER(ctypes.c_char)), ("len", ctypes.c_size_t)]

    def bytes(self):
        return ctypes.string_at(self.text, self.len) if self.len else b""


class Time(ctypes.Structure):
    _fields_ = [
        ("seconds", ctypes.c_int64),
        ("hasSeconds", ctypes.c_int32),
        ("year", ctypes.c_int32),
        ("nanosecond", ctypes.c_uint32),
        ("month", ctypes.c_uint8),
        ("day", ctypes.c_uint8),
        ("hour", ctypes.c_uint8),
        ("minute", ctypes.c_uint8),
        ("second", ctypes.c_uint8),
        ("fractionDigits", ctypes.c_uint8),
        ("precision", ctypes.c_uint8),
        ("utc", ctypes.c_uint8),
    ]


TEXTS = ["name", "target", "line", "date", "permissions", "owner", "group", "unique"]


class EntryInfo(ctypes.Structure):
    _fields_ = (
        [("size", ctypes.c_uint64), ("time", Time)]
        + [(name, Span) for name in TEXTS]
        + [
            ("type", ctypes.c_uint32),
            ("mode", ctypes.c_uint32),
            ("hasSize", ctypes.c_int32),
            ("hasTime", ctypes.c_int32),
            ("hasMode", ctypes.c_int32),
            ("rights", Span),
        ]
    )


class Options(ctypes.Structure):
    _fields_ = [
        ("now", ctypes.c_int64),
        ("hasNow", ctypes.c_int32),
        ("names", ctypes.c_int32),
        ("zone", ctypes.c_char_p),
    ]


def load(path):
    lib = ctypes.CDLL(path)
    c_int, c_uint, c_char_p = ctypes.c_int, ctypes.c_uint, ctypes.c_char_p
    entry = ctypes.POINTER(EntryInfo)
    lib.ZRSYSListingOpen.argtypes = [c_int, c_char_p, c_char_p, c_uint, ctypes.POINTER(Options), ctypes.POINTER(c_int)]
    lib.ZRSYSListingClose.argtypes = [c_int]
    lib.ZRSYSEntryFirst.argtypes = [c_int, entry]
    lib.ZRSYSEntryNext.argtypes = [c_int, entry]
    lib.ZRSYSEntryFind.argtypes = [c_int, c_char_p, c_uint, entry]
    lib.ZRSYSSystemFromName.argtypes = [c_char_p, c_uint, ctypes.POINTER(c_int)]
    lib.ZRSYSErrorText.argtypes = [c_int]
    lib.ZRSYSErrorText.restype = c_char_p
    return lib


def windows1252(data):
    """A text as the tool's JSON gives it: UTF-8 where valid, else each
    byte by Windows-1252, the five bytes it leaves undefined as themselves."""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return "".join(bytes([b]).decode("cp1252", errors="ignore") or chr(b) for b in data)


def iso(t):
    """The time as zrftpsn::to_string writes it."""
    out = "%04d-%02d-%02d" % (t.year, t.month, t.day)
    if t.precision == 0:
        return out
    out += "T%02d:%02d" % (t.hour, t.minute)
    if t.precision == 2:
        out += ":%02d" % t.second
        if t.fractionDigits:
            out += "." + ("%09d" % t.nanosecond)[: t.fractionDigits]
    return out + ("Z" if t.utc else "")


def as_json(e):
    """The record as the tool's --json object, without its "raw" key."""
    text = {name: windows1252(getattr(e, name).bytes()) for name in TEXTS + ["rights"]}
    optional = {name: text[name] or None for name in ("permissions", "owner", "group", "unique", "rights")}
    return {
        "type": TYPE_NAMES.get(e.type, "unknown"),
        "size": e.size if e.hasSize else None,
        "date": text["date"],
        "time": iso(e.time) if e.hasTime else None,
        "name": text["name"],
        "target": text["target"],
        "line": text["line"],
        "mode": e.mode if e.hasMode else None,
        **optional,
    }


def walk(lib, list_handle):
    """The entries as the tool's JSON objects, and each one's name bytes."""
    e = EntryInfo()
    out = []
    r = lib.ZRSYSEntryFirst(list_handle, ctypes.byref(e))
    while r == 1:
        out.append((as_json(e), e.name.bytes()))
        r = lib.ZRSYSEntryNext(list_handle, ctypes.byref(e))
    assert r == 0, lib.ZRSYSErrorText(r)
    return out


def check_sample(lib, tool, samples, system, name, options):
    with open(f"{samples}/{name}", "rb") as f:
        text = f.read()
    names = "--names" in options
    directory = options[options.index("--dir") + 1].encode() if "--dir" in options else b""
    sid = ctypes.c_int()
    r = lib.ZRSYSSystemFromName(system.encode(), len(system), ctypes.byref(sid))
    assert r == 0, f"{system}: {lib.ZRSYSErrorText(r)}"
    handle = ctypes.c_int()
    o = Options(now=NOW_SECONDS, hasNow=1, names=1 if names else 0, zone=None)
    r = lib.ZRSYSListingOpen(sid.value, directory, text, len(text), ctypes.byref(o), ctypes.byref(handle))
    assert r == 0, f"{name}: {lib.ZRSYSErrorText(r)}"
    faults = []
    try:
        walked = walk(lib, handle.value)
        # A lookup of each name gives an entry of that name.
        e = EntryInfo()
        for _, key in walked:
            if lib.ZRSYSEntryFind(handle.value, key, len(key), ctypes.byref(e)) != 1 or e.name.bytes() != key:
                faults.append(f"{name}: {key!r} not found by its name")
    finally:
        assert lib.ZRSYSListingClose(handle.value) == 0
    got = [entry for entry, _ in walked]
    args = [tool, "list", "--system", system, *options, "--now", NOW_TEXT, "--json", f"{samples}/{name}"]
    run = subprocess.run(args, check=True, capture_output=True)
    want = [json.loads(line) for line in run.stdout.decode("ascii").splitlines()]
    for entry in want:
        entry.pop("raw", None)
    if len(got) != len(want):
        faults.append(f"{name}: {len(got)} entries from ctypes, {len(want)} from the tool")
    for number, (g, w) in enumerate(zip(got, want), 1):
        if g != w:
            faults.append(f"{name} entry {number}: ctypes {g}\n    tool   {w}")
    return faults


def main():
    library, tool, samples = sys.argv[1:4]
    lib = load(library)
    faults = []
    checked = 0
    with open(f"{samples}/index.txt") as index:
        for row in index:
            words = row.split()
            if not words or words[0].startswith("#"):
                continue
            faults += check_sample(lib, tool, samples, words[0], words[1], words[2:])
            checked += 1
    # Bad arguments give codes, named by their texts.
    handle = ctypes.c_int()
    if lib.ZRSYSEntryFirst(0, ctypes.byref(EntryInfo())) != -2:
        faults.append("a walk of handle 0 did not say the handle is not open")
    if lib.ZRSYSListingOpen(2400, None, b"", 0, None, None) != -1:
        faults.append("an open without a place for the handle did not say so")
    if b"handle" not in lib.ZRSYSErrorText(-2):
        faults.append(f"the text of -2 is {lib.ZRSYSErrorText(-2)!r}")
    if lib.ZRSYSListingOpen(2400, None, None, 5, None, ctypes.byref(handle)) != 0 or walk(lib, handle.value):
        faults.append("a null text did not open an empty listing")
    lib.ZRSYSListingClose(handle.value)
    if checked < 20:
        faults.append(f"only {checked} samples in the index")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"{checked} samples: the ctypes walk gives the tool's entries")


if __name__ == "__main__":
    main()
