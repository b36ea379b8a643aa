"""The wheel: built from a copy of the source tree by Debian's build
frontends without isolation, it carries the library inside its extension
and works in a fresh venv that holds nothing else of ours."""

import os
import re
import shutil
import subprocess
import sys

import pytest

import elf

SOURCE = os.environ["ZRFTPSN_SOURCE_DIR"]

# Run inside the venv, away from the source and build trees.
PROBE = r"""
import importlib.metadata, json, sys, zrftpsn, zrftpsn.ftp
listing = zrftpsn.parse("unix", "-rw-r--r--   1 ftp      ftp   5368709120 Mar 14 09:20 big\r\n")
print(json.dumps({
    "file": zrftpsn.__file__, "prefix": sys.prefix,
    "version": zrftpsn.__version__, "metadata": importlib.metadata.version("zrftpsn"),
    "license": importlib.metadata.metadata("zrftpsn")["License"],
    "entry": [listing[0].name, listing[0].size],
    "maps": [l.split()[-1] for l in open("/proc/self/maps") if "zrftpsn" in l],
}))
"""


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(zrftpsn VERSION ([\d.]+)", f.read()).group(1)


def source_copy(where):
    """The files the sdist carries, so the builds write nothing into the tree."""
    copy = os.path.join(where, "source")
    manifest = open(os.path.join(SOURCE, "MANIFEST.in")).read()
    os.mkdir(copy)
    for directory in re.findall(r"^graft (\S+)", manifest, re.M):
        shutil.copytree(os.path.join(SOURCE, directory), os.path.join(copy, directory),
                        ignore=shutil.ignore_patterns("__pycache__", "*.egg-info"))
    for name in ("CMakeLists.txt", "LICENSE", "README.md", "setup.py", "pyproject.toml", "MANIFEST.in"):
        shutil.copy2(os.path.join(SOURCE, name), copy)
    return copy


def environment():
    # Neither the build tree's package nor the sanitizers of this run.
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "LD_PRELOAD", "ASAN_OPTIONS")}
    env.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "6")
    return env


def run(args, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, env=environment(), **kwargs)
    assert done.returncode == 0, f"{args}:\n{done.stdout[-3000:]}\n{done.stderr[-3000:]}"
    return done.stdout


def venv(path, system_site_packages=False):
    run([sys.executable, "-m", "venv"] + (["--system-site-packages"] if system_site_packages else []) + [path])
    return os.path.join(path, "bin", "python")


def probe(python, where):
    import json
    found = json.loads(run([python, "-I", "-c", PROBE], cwd=where))
    venv_prefix = os.path.dirname(os.path.dirname(python))
    assert found["file"].startswith(venv_prefix + os.sep), found
    assert found["version"] == found["metadata"] == project_version()
    assert found["license"] == "MIT"
    assert found["entry"] == ["big", 5368709120]
    # The extension alone: no libzrftpsn.so loaded from anywhere.
    assert [os.path.basename(m).split(".")[0] for m in found["maps"]] == ["_zrftpsn"] * len(found["maps"]), found
    # Nor anything from the directory it is run in: the build tree's
    # padding of the search path (":::::") named the working directory.
    (extension,) = set(found["maps"])
    assert elf.search_paths(extension) == [], extension


@pytest.fixture(scope="module")
def where(tmp_path_factory):
    return str(tmp_path_factory.mktemp("wheel"))


def test_python_build_makes_a_wheel_that_works_in_a_fresh_venv(where):
    copy = source_copy(os.path.join(where))
    dist = os.path.join(where, "dist")
    run([sys.executable, "-m", "build", "--no-isolation", "--outdir", dist, copy])
    wheels = [f for f in os.listdir(dist) if f.endswith(".whl")]
    assert len(wheels) == 1 and wheels[0].startswith(f"zrftpsn-{project_version()}-")
    python = venv(os.path.join(where, "fresh"))
    run([python, "-m", "pip", "install", "--no-index", os.path.join(dist, wheels[0])])
    probe(python, where)


def test_pip_installs_from_the_source_tree(where):
    copy = os.path.join(where, "source")
    if not os.path.isdir(copy):
        copy = source_copy(where)
    # Without build isolation pip builds with the setuptools and wheel the
    # environment has: here Debian's, through the system site.
    python = venv(os.path.join(where, "with-system-site"), system_site_packages=True)
    run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", copy])
    probe(python, where)


def test_a_fresh_venv_without_wheel_is_told_what_the_build_needs(where):
    # A venv of its own has setuptools but not wheel, which setuptools of
    # Debian 12 builds wheels with: the build stops at once and says so.
    copy = os.path.join(where, "source")
    if not os.path.isdir(copy):
        copy = source_copy(where)
    python = venv(os.path.join(where, "bare"))
    if subprocess.run([python, "-c", "import wheel"], capture_output=True).returncode == 0:
        pytest.skip("this interpreter's venvs come with wheel")
    done = subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", copy],
                          capture_output=True, text=True, env=environment())
    assert done.returncode != 0
    assert "builds a wheel with the package wheel, which this environment lacks" in done.stdout + done.stderr
    assert "--system-site-packages" in done.stdout + done.stderr
