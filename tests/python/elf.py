"""The library search paths that an ELF file carries (RUNPATH and RPATH),
as readelf shows them: an empty entry, as CMake's padding of a build tree
leaves it, is the working directory, from which a planted library would be
loaded."""

import re
import subprocess
from typing import List


def search_paths(path: str) -> List[str]:
    """Every entry of the file's RUNPATH and RPATH, empty ones included;
    [] where it has neither."""
    dynamic = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True).stdout
    paths: List[str] = []
    for listed in re.findall(r"\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]", dynamic):
        paths += listed.split(":")
    return paths


def only_relative_to_itself(path: str) -> bool:
    """No search path, or only ones under $ORIGIN: the file finds nothing
    by where it is run from."""
    return all(p == "$ORIGIN" or p.startswith("$ORIGIN/") for p in search_paths(path))
