"""mypy reads the package as a user's type checker does, from the stubs
and py.typed of the build tree, and finds no error in it."""

import os
import subprocess
import sys

import zrftpsn

PACKAGES = os.path.dirname(os.path.dirname(zrftpsn.__file__))

# A user's code over every kind of value the stubs declare.
USE = '''
import ftplib
from datetime import date
from typing import List, Optional
import zrftpsn, zrftpsn.ftp

listing: zrftpsn.Listing = zrftpsn.parse(zrftpsn.SysId.UNIX, b"", now=date(2024, 3, 15), encoding="cp1251")
first: zrftpsn.Entry = listing[0]
some: List[zrftpsn.Entry] = listing[1:]
found: Optional[zrftpsn.Entry] = listing.find("a")
kind: str = first.type
raw: bytes = first.raw_name
record = first.as_dict()
described: str = zrftpsn.SysId.VMS.description
names: List[str] = zrftpsn.system_names()
version: str = zrftpsn.__version__
ftp = ftplib.FTP()
for entry in zrftpsn.ftp.listdir(ftp, system="auto", skip_dots=False):
    print(entry.precision, entry.time)
'''


def mypy(*args, cwd):
    env = dict(os.environ, MYPYPATH=PACKAGES)
    return subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir", os.devnull, *args],
                          cwd=cwd, env=env, capture_output=True, text=True)


def test_mypy_finds_no_error_in_the_package():
    run = mypy("-p", "zrftpsn", cwd=PACKAGES)
    assert run.returncode == 0, run.stdout + run.stderr


def test_mypy_accepts_a_users_code_and_rejects_a_wrong_use(tmp_path):
    good = tmp_path / "good.py"
    good.write_text(USE)
    run = mypy("--strict", str(good), cwd=tmp_path)
    assert run.returncode == 0, run.stdout + run.stderr
    bad = tmp_path / "bad.py"
    bad.write_text("import zrftpsn\nsize: str = zrftpsn.parse('unix', '')[0].size\n")
    run = mypy(str(bad), cwd=tmp_path)
    assert run.returncode == 1 and "Incompatible types in assignment" in run.stdout, run.stdout
