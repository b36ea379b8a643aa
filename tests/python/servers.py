"""Real FTP servers for the Python tests: a fixture directory, and vsftpd and
pyftpdlib serving it on 127.0.0.1, started and stopped as the C++
real-server tests do (a process group of their own, every wait bounded)."""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
from dataclasses import dataclass
from typing import Callable, Dict, List, Optional, Tuple

GIB = 1 << 30


@dataclass(frozen=True)
class Served:
    """One entry of the served directory, as lstat reports it."""

    kind: str  # "file", "dir" or "link"
    size: int  # a link's is the length of its target
    target: str = ""
    mtime: int = 0  # seconds since 1970, as lstat reports it


# Names that look like other parts of a listing line ("total 5", a date, the
# placeholder date, an arrow) or whose spaces a parser could lose, sizes on
# both sides of 2^32, and links of every kind.
PLAN = [
    ("empty", "file", 0, ""),
    ("size-1234", "file", 1234, ""),
    ("sparse-3GiB", "file", 3 * GIB, ""),
    ("sparse-5GiB", "file", 5 * GIB, ""),
    ("subdir", "dir", 0, ""),
    ("link-to-file", "link", 0, "size-1234"),
    ("link-to-dir", "link", 0, "subdir"),
    ("link-dangling", "link", 0, "no-such-entry"),
    ("one space", "file", 1, ""),
    ("two  spaces", "file", 2, ""),
    ("  leading spaces", "file", 3, ""),
    ("trailing spaces  ", "file", 4, ""),
    ("arrow -> inside", "file", 5, ""),
    (".dot-file", "file", 6, ""),
    ("total 5", "file", 7, ""),
    ("xx-xxx-xx", "file", 8, ""),
    ("Jan 12 10:00 fake.txt", "file", 9, ""),
    ("Grüße.txt", "file", 10, ""),
    ("日本語.txt", "file", 11, ""),
    ("long-" + "n" * 250, "file", 12, ""),
]


def build_directory(root: str) -> Dict[str, Served]:
    """Fills the empty directory root; its entries by name."""
    for name, kind, size, target in PLAN:
        path = os.path.join(root, name)
        if kind == "file":
            with open(path, "wb") as f:
                f.truncate(size)  # sparse: sizes past 2^32 cost nothing on disk
        elif kind == "dir":
            os.mkdir(path)
        else:
            os.symlink(target, path)
    out = {}
    for name, kind, _, target in PLAN:
        st = os.lstat(os.path.join(root, name))
        out[name] = Served(kind, st.st_size, target, int(st.st_mtime))
    return out


def temp_directory() -> str:
    # The servers' unprivileged processes must reach it, which pytest's own
    # temporary directories (mode 0700) do not let them.
    path = tempfile.mkdtemp(prefix="zrftpsn-python-")
    os.chmod(path, 0o755)
    return path


def vsftpd_command(root: str, port: int, work: str) -> List[str]:
    empty = os.path.join(work, "vsftpd-empty")
    os.makedirs(empty, exist_ok=True)
    conf = os.path.join(work, "vsftpd.conf")
    lines = [
        "listen=YES", "listen_ipv6=NO", "background=NO",
        "listen_address=127.0.0.1", f"listen_port={port}",
        "anonymous_enable=YES", "local_enable=NO", "write_enable=NO",
        f"anon_root={root}", "force_dot_files=YES",
        # No sandbox or namespaces: they need more than a test machine or a
        # container grants.
        "seccomp_sandbox=NO", "isolate=NO", "isolate_network=NO",
        f"secure_chroot_dir={empty}", "xferlog_enable=NO",
    ]
    if os.geteuid() != 0:
        lines.append("run_as_launching_user=YES")
    with open(conf, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.chmod(conf, 0o600)
    return ["/usr/sbin/vsftpd", conf]


def pyftpdlib_command(root: str, port: int, work: str) -> List[str]:
    # Debian's pyftpdlib belongs to the system's interpreter.
    return ["/usr/bin/python3", "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", str(port), "-d", root]


@dataclass(frozen=True)
class Program:
    name: str
    installed: str  # a path that exists when the server is installed
    command: Callable[[str, int, str], List[str]]
    follows_links_in_mlsd: bool  # MLSD shows a link as what it points to


VSFTPD = Program("vsftpd", "/usr/sbin/vsftpd", vsftpd_command, False)
PYFTPDLIB = Program("pyftpdlib", "/usr/lib/python3/dist-packages/pyftpdlib", pyftpdlib_command, True)


def _free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _accepts(port: int) -> bool:
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


def _environment() -> Dict[str, str]:
    # The servers are not ours to run under the sanitizers this test's
    # interpreter may carry.
    env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "PYTHONPATH")}
    env["TZ"] = "UTC"
    return env


def tool_environment() -> Dict[str, str]:
    """The environment for the tool of the build tree, which is sanitized
    or not by itself."""
    return _environment()


class Server:
    """A program serving root on 127.0.0.1 until stop()."""

    def __init__(self, program: Program, root: str, work: str):
        self.program = program
        self.process: Optional[subprocess.Popen] = None
        self.port = -1
        why = ""
        # A few ports, in case another program takes one first.
        for _ in range(3):
            port = _free_port()
            log = open(os.path.join(work, "server.log"), "wb")
            self.process = subprocess.Popen(
                program.command(root, port, work), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                env=_environment(), start_new_session=True)
            log.close()
            # Up to 10 s to listen: Python takes a moment.
            for _ in range(200):
                if self.process.poll() is not None:
                    break
                if _accepts(port):
                    self.port = port
                    return
                time.sleep(0.05)
            self.stop()
            with open(os.path.join(work, "server.log"), "rb") as f:
                why = f.read().decode(errors="replace")
        raise RuntimeError(f"{program.name} did not listen; its output:\n{why}")

    def stop(self) -> None:
        if self.process is None or self.process.poll() is not None:
            return
        os.killpg(self.process.pid, signal.SIGTERM)
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(5)


def serve_directory(program: Program, work: str) -> Tuple["Server", Dict[str, Served]]:
    """program serving a fresh directory below work that build_directory
    fills (readable by the servers' unprivileged processes): the server and
    the served entries by name. The caller stops the server and removes
    work."""
    root = os.path.join(work, "root")
    os.mkdir(root)
    os.chmod(root, 0o755)
    directory = build_directory(root)
    return Server(program, root, work), directory


def remove(path: str) -> None:
    shutil.rmtree(path, ignore_errors=True)
