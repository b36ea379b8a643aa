"""cmake --install puts the package under PREFIX/lib/python3/dist-packages,
where the system's interpreter imports it with nothing of the build tree
in reach."""

import os
import subprocess
import sys

BUILD = os.environ["ZRFTPSN_BUILD_DIR"]
CMAKE = os.environ["ZRFTPSN_CMAKE"]

# Run in the installed tree: the package's directory, the library that the
# module loaded, and one parsed line.
PROBE = r"""
import os, zrftpsn, zrftpsn.ftp
print(os.path.dirname(zrftpsn.__file__))
print(next(l.split()[-1] for l in open("/proc/self/maps") if "libzrftpsn.so" in l))
e = zrftpsn.parse("unix", "-rw-r--r--   1 ftp      ftp   5368709120 Mar 14 09:20 big")[0]
print(e.name, e.size)
"""


def test_installed_package_imports_from_its_prefix(tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", str(prefix)], check=True, capture_output=True)
    packages = prefix / "lib" / "python3" / "dist-packages"
    installed = sorted(os.listdir(packages / "zrftpsn"))
    assert [f for f in installed if not f.startswith("_zrftpsn.")] == ["__init__.py", "__init__.pyi", "ftp.py", "py.typed"]
    assert len([f for f in installed if f.startswith("_zrftpsn.") and f.endswith(".so")]) == 1, installed

    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "LD_LIBRARY_PATH")}
    env["PYTHONPATH"] = str(packages)
    run = subprocess.run([sys.executable, "-c", PROBE], env=env, cwd=tmp_path, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    package, library, entry = run.stdout.splitlines()
    assert package == str(packages / "zrftpsn")
    assert os.path.realpath(library).startswith(str(prefix) + os.sep), library
    assert entry == "big 5368709120"
