"""cmake --install puts the package where the prefix's own interpreter
looks, which imports it with nothing of the build tree in reach."""

import os
import re
import subprocess
import sys

import elf

BUILD = os.environ["ZRFTPSN_BUILD_DIR"]
CMAKE = os.environ["ZRFTPSN_CMAKE"]
INSTALL_DIR = os.environ["ZRFTPSN_PYTHON_INSTALL_DIR"]  # relative to the prefix

# Run in the installed tree: the package's directory, the library that the
# module loaded, and one parsed line.
PROBE = r"""
import importlib.metadata, os, zrftpsn, zrftpsn.ftp
print(os.path.dirname(zrftpsn.__file__))
print(next(l.split()[-1] for l in open("/proc/self/maps") if "libzrftpsn.so" in l))
e = zrftpsn.parse("unix", "-rw-r--r--   1 ftp      ftp   5368709120 Mar 14 09:20 big")[0]
print(e.name, e.size)
print(zrftpsn.__version__, importlib.metadata.version("zrftpsn"))
print(importlib.metadata.metadata("zrftpsn")["License"])
"""


def test_installed_package_imports_from_its_prefix(tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", str(prefix)], check=True, capture_output=True)
    packages = prefix / INSTALL_DIR
    installed = sorted(os.listdir(packages / "zrftpsn"))
    python_files = [f for f in installed if not f.startswith("_zrftpsn.")]
    assert python_files == ["__init__.py", "__init__.pyi", "ftp.py", "py.typed"]
    assert len([f for f in installed if f.startswith("_zrftpsn.") and f.endswith(".so")]) == 1, installed

    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "LD_LIBRARY_PATH")}
    env["PYTHONPATH"] = str(packages)
    run = subprocess.run([sys.executable, "-c", PROBE], env=env, cwd=tmp_path, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    package, library, entry, versions, licence = run.stdout.splitlines()
    assert package == str(packages / "zrftpsn")
    assert os.path.realpath(library).startswith(str(prefix) + os.sep), library
    assert entry == "big 5368709120"
    assert versions == f"{zrftpsn_version()} {zrftpsn_version()}"
    assert licence == "MIT"
    # Each installed binary finds its libraries by where it lies, never by
    # the directory it is run in or the build tree.
    binaries = [packages / "zrftpsn" / f for f in installed if f.endswith(".so")]
    binaries += [p for p in prefix.rglob("libzrftpsn.so*") if p.is_file() and not p.is_symlink()]
    binaries += [p for p in (prefix / "bin").glob("zrftpsn")]
    assert len(binaries) >= 2, binaries
    for binary in binaries:
        assert elf.only_relative_to_itself(str(binary)), (binary, elf.search_paths(str(binary)))


def zrftpsn_version():
    cmake = open(os.path.join(os.environ["ZRFTPSN_SOURCE_DIR"], "CMakeLists.txt")).read()
    return re.search(r"project\(zrftpsn VERSION ([\d.]+)", cmake).group(1)


def test_the_install_directory_is_on_the_prefix_interpreters_path():
    prefix = os.environ["ZRFTPSN_INSTALL_PREFIX"]
    looked_in = subprocess.run([sys.executable, "-I", "-c", "import sys; print('\\n'.join(sys.path))"],
                               capture_output=True, text=True, check=True).stdout.splitlines()
    target = os.path.join(prefix, INSTALL_DIR)
    if prefix in (sys.prefix, "/usr/local"):  # the prefixes this interpreter looks in
        assert target in looked_in, (target, looked_in)
    else:
        assert INSTALL_DIR.startswith("lib" + os.sep)
