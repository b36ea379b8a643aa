"""The wheel's build: CMake builds the extension _zrftpsn with the library
linked into it (no libzrftpsn.so to find at run time) and writes the type
stubs; setuptools packs them with the package's Python files. The version
is the project's own, from CMakeLists.txt."""
import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = os.path.dirname(os.path.abspath(__file__))


def wheel_support_or_exit():
    """setuptools before 70.1 makes wheels through the wheel package; an
    environment without it (a fresh venv built from without isolation)
    failed with "invalid command 'bdist_wheel'", which names nothing to do."""
    import setuptools
    from importlib.util import find_spec

    release = tuple(int(p) for p in re.findall(r"\d+", setuptools.__version__)[:2])
    # pip's metadata step (dist_info) runs bdist_wheel too.
    building = {"bdist_wheel", "dist_info"} & set(sys.argv[1:])
    if building and release < (70, 1) and find_spec("wheel") is None:
        sys.exit(f"zrftpsn: setuptools {setuptools.__version__} builds a wheel with the package wheel, which "
                 "this environment lacks: install it (pip install wheel), make the venv with "
                 "--system-site-packages to use Debian's python3-wheel, or build in isolation "
                 "(pip install . without --no-build-isolation), which fetches the build requirements "
                 "of pyproject.toml")


def pybind11_options():
    # pybind11 from PyPI, as an isolated build installs it, tells CMake
    # where its package lies; Debian's pybind11-dev needs no word.
    try:
        import pybind11
    except ImportError:
        return []
    return [f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"]


def version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(zrftpsn VERSION ([\d.]+)", f.read()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        subprocess.run(["cmake", "-S", SOURCE, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                        "-DZRFTPSN_PYTHON=ON", "-DZRFTPSN_PYTHON_STATIC=ON", "-DZRFTPSN_TESTS=OFF",
                        "-DZRFTPSN_SANITIZE=OFF", f"-DPython_EXECUTABLE={sys.executable}"] + pybind11_options(),
                       check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(min(os.cpu_count() or 1, 6)))
        subprocess.run(["cmake", "--build", build, "-j", jobs, "--target", "zrftpsn_python",
                        "zrftpsn_python_stubs"], check=True)
        built = os.path.join(build, "python", "zrftpsn")
        target = os.path.dirname(os.path.abspath(self.get_ext_fullpath(ext.name)))
        os.makedirs(target, exist_ok=True)
        shutil.copy2(os.path.join(built, os.path.basename(self.get_ext_filename(ext.name))), target)
        shutil.copy2(os.path.join(built, "__init__.pyi"), target)


wheel_support_or_exit()
setup(version=version(), ext_modules=[Extension("zrftpsn._zrftpsn", sources=[])], cmdclass={"build_ext": CMakeBuild})
