"""Prints where this interpreter looks for packages under an install
prefix, relative to it: its own purelib where that lies under the prefix
(Debian's /usr/local/lib/python3.X/dist-packages, a venv's site-packages),
Debian's system directory for the interpreter's own prefix, else the usual
layout lib/python3.X/site-packages.

usage: purelib.py PREFIX
"""
import os
import sys
import sysconfig

prefix = os.path.realpath(sys.argv[1])


def under_prefix(path):
    return os.path.realpath(path).startswith(prefix + os.sep)


def purelib():
    if prefix == os.path.realpath(sys.prefix) and "deb_system" in sysconfig.get_scheme_names():
        return sysconfig.get_path("purelib", "deb_system")
    own = sysconfig.get_path("purelib")
    if under_prefix(own):
        return own
    return sysconfig.get_path("purelib", "posix_prefix", vars={"base": prefix, "platbase": prefix})


print(os.path.relpath(os.path.realpath(purelib()), prefix))
