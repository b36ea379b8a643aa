"""zrftpsn list --json over every bundled sample: each line of the output is
one JSON object with exactly the entry keys, every date text but the
placeholder gives a time in ISO 8601, and the raw line of each gives back
bytes of the sample it came from (names need not: some hosts join a name
from its fields).

usage: tool_json_lines.py TOOL SAMPLES_DIR
"""
import json
import re
import subprocess
import sys

KEYS = {"type", "size", "date", "time", "name", "target", "line", "permissions", "mode", "owner", "group", "unique", "rights"}
TYPES = {"file", "dir", "link", "disk", "unknown"}
# ISO 8601 to the day, the minute or the second (with a fraction where
# given), Z when UTC; a date alone takes no zone.
# The one date text of the samples that is no date.
PLACEHOLDER_DATE = "xx-xxx-xx"
# PC/TCP's rules store the columns before the size as the date text, which
# holds no date.
DATE_NOT_A_DATE = {"pctcp"}
TIME = re.compile(r"\d{4}-\d\d-\d\d(T\d\d:\d\d(:\d\d(\.\d{1,9})?)?Z?)?")


def cp1252_bytes(text):
    """The bytes a text came from when the tool read it as Windows-1252;
    the five bytes that code page leaves undefined stand for themselves."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp1252")
        except UnicodeEncodeError:
            out.append(ord(ch))
    return bytes(out)


def original_bytes(text):
    try:
        return text.encode("utf-8")
    except UnicodeEncodeError:  # lone surrogates cannot come from valid UTF-8
        return cp1252_bytes(text)


def check_sample(tool, samples, system, name, options):
    path = f"{samples}/{name}"
    with open(path, "rb") as f:
        raw = f.read()
    args = [tool, "list", "--system", system, *options, "--json", path]
    out = subprocess.run(args, check=True, capture_output=True).stdout
    faults = []
    # ASCII only: every byte beyond it must have been escaped.
    if any(b > 0x7F for b in out):
        faults.append("output holds bytes that are not ASCII")
    lines = out.decode("ascii", "replace").split("\n")
    if lines[-1] != "":
        faults.append("output does not end with a newline")
    entries = 0
    for number, line in enumerate(lines[:-1], 1):
        where = f"{name} line {number}"
        try:
            entry = json.loads(line)
        except ValueError as e:
            faults.append(f"{where}: not JSON ({e}): {line!r}")
            continue
        entries += 1
        if not isinstance(entry, dict) or set(entry) != KEYS:
            faults.append(f"{where}: keys are not {sorted(KEYS)}: {line}")
            continue
        if entry["type"] not in TYPES:
            faults.append(f"{where}: type {entry['type']!r}")
        size = entry["size"]
        if size is not None and (type(size) is not int or not 0 <= size < 2**64):
            faults.append(f"{where}: size {size!r}")
        time = entry["time"]
        if time is not None and not (isinstance(time, str) and TIME.fullmatch(time)):
            faults.append(f"{where}: time {time!r}")
        elif time is None and entry["date"] not in ("", PLACEHOLDER_DATE) and system not in DATE_NOT_A_DATE:
            faults.append(f"{where}: date {entry['date']!r} gives no time")
        for key in ("date", "name", "target", "line"):
            if not isinstance(entry[key], str):
                faults.append(f"{where}: {key} is not a string")
        # What the line shows beyond the entry: absent is null, never "".
        for key in ("permissions", "owner", "group", "unique", "rights"):
            if entry[key] is not None and not (isinstance(entry[key], str) and entry[key]):
                faults.append(f"{where}: {key} {entry[key]!r}")
        mode = entry["mode"]
        if mode is not None and (type(mode) is not int or not 0 <= mode <= 0o7777):
            faults.append(f"{where}: mode {mode!r}")
        if isinstance(entry["line"], str) and original_bytes(entry["line"]) not in raw:
            faults.append(f"{where}: line {entry['line']!r} is not text of the sample")
    if entries == 0:
        faults.append(f"{name}: no entries")
    return faults


def main():
    tool, samples = sys.argv[1], sys.argv[2]
    faults = []
    checked = 0
    with open(f"{samples}/index.txt") as index:
        for row in index:
            words = row.split()
            if not words or words[0].startswith("#"):
                continue
            system, name, *options = words
            faults += check_sample(tool, samples, system, name, options)
            checked += 1
    for fault in faults:
        print(fault)
    print(f"{checked} samples, {len(faults)} faults")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
