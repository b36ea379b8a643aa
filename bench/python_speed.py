"""What reading a listing costs in Python next to a pure-Python parser: the
time to parse LINES Unix lines with zrftpsn and read every entry's name,
type, size and time, as a ratio to ftputil's UnixParser.parse_line over
the same lines (reading the same four of each result). Both run in this
process, alternately, ROUNDS times each; the best round of each counts, so
a moment of load on the machine falls on neither side alone. Lower is
better: 0.1 means zrftpsn takes a tenth of ftputil's time.

The lines vary as a real directory's do: sizes, names, days and minutes,
dates of this year (a time of day) and of earlier ones (a year), files,
directories and links.

usage: PYTHONPATH=BUILD/python /usr/bin/python3 bench/python_speed.py [LINES [ROUNDS]]
(Debian's python3-ftputil, for the interpreter it installs for; ./dev bench
runs it after the benchmarks.)
"""
import sys
import time

import ftputil.stat

import zrftpsn

LINES = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()


def unix_line(i):
    kind, target = ("d", "") if i % 10 == 0 else ("l", " -> ../shared/lib") if i % 17 == 0 else ("-", "")
    when = f"{i % 60 // 3 + 1:02d}:{i % 60:02d}" if i % 3 else f"{2000 + i % 24:>5}"
    return (f"{kind}rw-r--r--   1 ftp      ftp      {i * 7919 % 10**9:>10} {MONTHS[i % 12]} {i % 28 + 1:>2} {when} "
            f"file-{i:07d}.txt{target}")


def zrftpsn_read(text):
    for e in zrftpsn.parse(zrftpsn.SysId.UNIX, text):
        e.name, e.type, e.size, e.time


def ftputil_read(lines):
    parser = ftputil.stat.UnixParser()
    for line in lines:
        st = parser.parse_line(line)
        st._st_name, st.st_mode, st.st_size, st.st_mtime


lines = [unix_line(i) for i in range(LINES)]
text = ("\r\n".join(lines) + "\r\n").encode()
assert len(zrftpsn.parse(zrftpsn.SysId.UNIX, text)) == LINES  # every line is an entry for both
times = {"zrftpsn": [], "ftputil": []}
for _ in range(ROUNDS):
    for name, run, arg in (("zrftpsn", zrftpsn_read, text), ("ftputil", ftputil_read, lines)):
        start = time.perf_counter()
        run(arg)
        times[name].append(time.perf_counter() - start)
ours, theirs = min(times["zrftpsn"]), min(times["ftputil"])
print(f"{LINES} Unix lines, best of {ROUNDS} rounds each")
print(f"zrftpsn parse + name, type, size, time: {ours * 1e3:8.1f} ms ({ours / LINES * 1e9:.0f} ns an entry)")
print(f"ftputil UnixParser.parse_line + same:  {theirs * 1e3:8.1f} ms ({theirs / LINES * 1e9:.0f} ns an entry)")
print(f"ratio zrftpsn / ftputil: {ours / theirs:.3f}")
