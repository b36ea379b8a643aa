"""One real FTP server for the JavaScript tests, started as the Python tests
start theirs (tests/python/servers.py): it fills a fresh directory with that
suite's entries, serves it on a free port of 127.0.0.1, prints one JSON line
{"port": PORT, "entries": {NAME: {"kind", "size", "target", "mode"}}}, and stops the
server and removes the directory when its standard input closes.

usage: /usr/bin/python3 serve.py vsftpd|pyftpdlib|windows-nt|no-syst|zos

The last three are pyftpdlib as odd_server.py makes it.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "python"))
import servers  # noqa: E402

ODD_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "odd_server.py")


def odd_program(role: str) -> servers.Program:
    def command(root: str, port: int, work: str) -> list:
        return ["/usr/bin/python3", ODD_SERVER, role, root, str(port)]
    return servers.Program(role, servers.PYFTPDLIB.installed, command, False)


PROGRAMS = {p.name: p for p in (servers.VSFTPD, servers.PYFTPDLIB, *map(odd_program, ("windows-nt", "no-syst", "zos")))}


def main() -> None:
    program = PROGRAMS[sys.argv[1]]
    work = servers.temp_directory()
    try:
        server, directory = servers.serve_directory(program, work)
        try:
            entries = {name: {"kind": e.kind, "size": e.size, "target": e.target,
                              "mode": os.lstat(os.path.join(work, "root", name)).st_mode & 0o777}
                       for name, e in directory.items()}
            print(json.dumps({"port": server.port, "entries": entries,
                              "followsLinksInMlsd": program.follows_links_in_mlsd}), flush=True)
            sys.stdin.read()
        finally:
            server.stop()
    finally:
        servers.remove(work)


if __name__ == "__main__":
    main()
