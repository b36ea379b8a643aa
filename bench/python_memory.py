"""What a parsed entry costs in Python: the process's resident memory that a
Listing of LINES Unix lines adds (the library's store), and the traced
Python memory of the list of Entry objects that list() makes of it.

usage: PYTHONPATH=BUILD/python python3 bench/python_memory.py [LINES]
"""
import sys
import tracemalloc

import zrftpsn

LINES = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000


def resident_bytes():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * 4096


text = "".join(f"-rw-r--r--   1 ftp      ftp      {i:>10} Mar 14 09:20 file-{i:07d}.txt\r\n"
               for i in range(LINES)).encode()
before = resident_bytes()
listing = zrftpsn.parse(zrftpsn.SysId.UNIX, text)
store = resident_bytes() - before
tracemalloc.start()
entries = list(listing)
objects = tracemalloc.get_traced_memory()[0]
tracemalloc.stop()
print(f"{LINES} lines of {len(text) / LINES:.0f} bytes")
print(f"Listing (the library's store): {store / LINES:.0f} bytes an entry")
print(f"list(listing) (Entry objects): {objects / LINES:.0f} bytes an entry")
