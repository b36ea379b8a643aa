"""Listings parse in threads at once: the library reads a text without the
interpreter lock, so four threads that each parse their own listing finish
in well under the time one thread takes for the same four."""

import os
import threading
import time

import pytest

import zrftpsn
from zrftpsn import EntryType, SysId

LINES = 100_000
THREADS = 4


def listing_text(tag):
    """A LIST reply of LINES files, named by tag so each thread's differ."""
    return "".join(f"-rw-r--r--   1 ftp      ftp      {i:>10} Mar 14 09:20 {tag}-{i}\r\n"
                   for i in range(LINES)).encode()


def parse_and_count(text, listings, counts, slot):
    listings[slot] = zrftpsn.parse(SysId.UNIX, text)
    counts[slot] = len(listings[slot])


# Both sides hold their four listings until the clock stops and free them
# after it, so that both fill the same amount of fresh memory and the one
# thread does not reuse, warm, what the listing before it gave back.
def run_threads(texts):
    """Seconds for one thread per text, all at once; the count of each."""
    listings, counts = [None] * len(texts), [0] * len(texts)
    threads = [threading.Thread(target=parse_and_count, args=(t, listings, counts, i)) for i, t in enumerate(texts)]
    start = time.perf_counter()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return time.perf_counter() - start, counts


def run_serially(texts):
    listings, counts = [None] * len(texts), [0] * len(texts)
    start = time.perf_counter()
    for i, t in enumerate(texts):
        parse_and_count(t, listings, counts, i)
    return time.perf_counter() - start, counts


# Four threads can be twice as fast as one only with four processors to
# run on; with two, twice is the ceiling, which no measurement reaches.
@pytest.mark.skipif(len(os.sched_getaffinity(0)) < THREADS,
                    reason=f"fewer than {THREADS} processors: the 2x cannot be reached")
def test_four_threads_parse_at_least_twice_as_fast_as_one():
    texts = [listing_text(f"t{i}") for i in range(THREADS)]
    run_threads(texts)  # the store's first chunks and the code paged in
    # Rounds of each, alternated, until the fastest of each side are twice
    # apart: the machine is shared, and a round that other programs slowed
    # says nothing, while a module that held the lock could not come near
    # 2x in any round (the four parses would take turns).
    serial, parallel = [], []
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        seconds, counts = run_serially(texts)
        assert counts == [LINES] * THREADS
        serial.append(seconds)
        seconds, counts = run_threads(texts)
        assert counts == [LINES] * THREADS
        parallel.append(seconds)
        if len(serial) >= 5 and min(serial) / min(parallel) >= 2.0:
            break
    ratio = min(serial) / min(parallel)
    print(f"one thread {min(serial):.3f} s, {THREADS} threads {min(parallel):.3f} s: {ratio:.2f}x "
          f"in {len(serial)} rounds")
    assert ratio >= 2.0, (min(serial), min(parallel), len(serial))


def test_each_thread_reads_its_own_entries():
    texts = {f"t{i}": listing_text(f"t{i}")[:200_000] for i in range(THREADS)}
    got = {}

    def read(tag):
        listing = zrftpsn.parse("unix", texts[tag])
        got[tag] = (len(listing), listing[0], listing[-1], listing.find(f"{tag}-7"), {e.name.split("-")[0] for e in listing})

    threads = [threading.Thread(target=read, args=(tag,)) for tag in texts]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for tag, (count, first, last, seventh, tags) in got.items():
        assert count > 1000 and tags == {tag}
        assert (first.name, first.size, first.type) == (f"{tag}-0", 0, EntryType.FILE)
        assert last.name == f"{tag}-{count - 1}" and last.size == count - 1
        assert seventh is not None and seventh.size == 7
