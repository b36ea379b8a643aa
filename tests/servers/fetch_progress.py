"""zrftpsn fetch's progress meter, with standard error on a pseudo-terminal
and on a pipe, against a local pyftpdlib server whose data connections are
throttled so that a listing takes seconds; and --timeout against one whose
data connection stalls after its first bytes.

    fetch_progress.py TOOL
"""
import json
import os
import pty
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time

# The server, run by the system's interpreter that Debian's pyftpdlib is for.
SERVER = r"""
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
root, port, limit = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])


class StallingDTPHandler(DTPHandler):
    # Sends the first `limit` bytes of a transfer, then nothing more and
    # keeps the connection open.
    sent = 0

    def writable(self):
        return self.sent < limit and DTPHandler.writable(self)

    def send(self, data):
        n = DTPHandler.send(self, data[:limit - self.sent])
        self.sent += n
        return n


authorizer = DummyAuthorizer()
authorizer.add_anonymous(root)
FTPHandler.authorizer = authorizer
if sys.argv[4] == "stall":
    FTPHandler.dtp_handler = StallingDTPHandler
else:
    ThrottledDTPHandler.read_limit = ThrottledDTPHandler.write_limit = limit
    FTPHandler.dtp_handler = ThrottledDTPHandler
FTPServer(("127.0.0.1", port), FTPHandler).serve_forever()
"""
LIMIT = 20000  # bytes a second: the listing of 1,001 entries takes about four
METER = b"received "


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_server(root, work, mode="throttle", limit=LIMIT):
    for _ in range(3):
        port = free_port()
        log = open(os.path.join(work, "server.log"), "wb")
        env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "ASAN_OPTIONS", "PYTHONPATH")}
        process = subprocess.Popen(["/usr/bin/python3", "-c", SERVER, root, str(port), str(limit), mode],
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=env,
                                   start_new_session=True)
        log.close()
        for _ in range(200):
            if process.poll() is not None:
                break
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                return process, port
            except OSError:
                time.sleep(0.05)
        stop(process)
    raise RuntimeError("the throttled pyftpdlib server did not listen: "
                       + open(os.path.join(work, "server.log"), errors="replace").read())


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(10)


def run(tool, args, terminal):
    """(exit status, stdout, stderr) of the tool, stderr on a new
    pseudo-terminal when terminal, else on a pipe; stdout is a pipe."""
    if not terminal:
        p = subprocess.run([tool, *args], capture_output=True, timeout=120)
        return p.returncode, p.stdout, p.stderr
    master, slave = pty.openpty()
    p = subprocess.Popen([tool, *args], stdout=subprocess.PIPE, stderr=slave, stdin=subprocess.DEVNULL)
    os.close(slave)
    err = b""
    out = b""
    deadline = time.monotonic() + 120
    streams = [master, p.stdout.fileno()]
    while streams and time.monotonic() < deadline:
        ready, _, _ = select.select(streams, [], [], 1)
        for fd in ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # the terminal's other side closed
                chunk = b""
            if not chunk:
                streams.remove(fd)
            elif fd == master:
                err += chunk
            else:
                out += chunk
    os.close(master)
    return p.wait(10), out, err


def main():
    tool = sys.argv[1]
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(what)

    work = tempfile.mkdtemp(prefix="zrftpsn-progress-")
    os.chmod(work, 0o755)
    root = os.path.join(work, "pub")
    os.makedirs(os.path.join(root, "small"))
    for i in range(1000):
        open(os.path.join(root, "file-with-a-name-long-enough-to-fill-the-listing-%04d.txt" % i), "w").close()
    open(os.path.join(root, "small", "one.txt"), "w").close()
    server, port = start_server(root, work)
    url = "ftp://127.0.0.1:%d/" % port
    try:
        # A slow listing on a terminal: the meter is drawn and erased, and the
        # listing on stdout holds none of it.
        status, out, err = run(tool, ["fetch", url], True)
        expect(status == 0, "fetch of the slow listing exits with %d: %r" % (status, err[-300:]))
        expect(METER in err and b"/s" in err, "no meter on the terminal during a slow listing: %r" % err[:300])
        expect(err.endswith(b"\r\x1b[K"), "the meter is not erased at the end: %r" % err[-80:])
        expect(out.count(b"\n") >= 1000 and METER not in out, "stdout is not the listing alone")

        # --json on a terminal: stdout is JSON Lines, every line.
        status, out, err = run(tool, ["fetch", "--json", url], True)
        lines = out.decode().splitlines()
        try:
            parsed = [json.loads(line) for line in lines]
        except ValueError as e:
            parsed = []
            failures.append("--json output that is not JSON Lines: %s" % e)
        # 1,000 files and the directory small.
        expect(status == 0 and len(parsed) == 1001, "--json gives %d entries, exit %d" % (len(parsed), status))
        expect(METER in err, "no meter on the terminal with --json")

        # Standard error a pipe: no meter, however long the transfer.
        status, out, err = run(tool, ["fetch", url], False)
        expect(status == 0 and METER not in err and b"\x1b" not in err, "a meter on a pipe: %r" % err[:300])

        # A quick listing on a terminal: nothing drawn.
        status, out, err = run(tool, ["fetch", url + "small/"], True)
        expect(status == 0 and b"one.txt" in out, "the quick listing fails: %r" % err[:300])
        expect(METER not in err, "a meter for a transfer shorter than a second: %r" % err[:300])

        # --verbose keeps the dialogue's lines whole: no meter between them.
        status, out, err = run(tool, ["fetch", "--verbose", url], True)
        expect(status == 0 and METER not in err, "a meter among the --verbose dialogue")
    finally:
        stop(server)

    # A transfer that stalls after a burst: --timeout 2 gives up about two
    # seconds after the last byte, where libcurl's averaged rate kept it
    # going for three times as long.
    stalling, port = start_server(root, work, "stall", 4096)
    try:
        start = time.monotonic()
        status, out, err = run(tool, ["fetch", "--timeout", "2", "ftp://127.0.0.1:%d/" % port], False)
        took = time.monotonic() - start
        expect(status == 1 and b"the server sent nothing for 2 seconds" in err,
               "a stalled transfer exits with %d: %r" % (status, err[-300:]))
        expect(took < 4.5, "a stalled transfer under --timeout 2 took %.1f s" % took)
    finally:
        stop(stalling)
        subprocess.run(["rm", "-rf", work])
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("fetch's meter shows on a terminal for a slow transfer only, and never in the output;"
              " --timeout bounds a stalled transfer")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
