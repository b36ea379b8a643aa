"""A scripted FTP server on 127.0.0.1 for the hosts no test machine runs
(z/OS, VMS, a server speaking Windows-1251): it answers the greeting, SYST,
PWD and FEAT as told, serves the listings and files it is given byte for
byte, and records the commands it received. CWD goes into a directory that
has a listing (PWD then names it) and back to the first one; an endless
listing sends until the client breaks the transfer off. One client at a
time, passive data connections (PASV and EPSV), every wait bounded."""

import socket
import threading
from dataclasses import dataclass, field
from typing import Dict, List, Optional


@dataclass
class Script:
    greeting: bytes = b"220 ready"
    syst: Optional[bytes] = None  # None: SYST is refused
    pwd: bytes = b'"/"'  # the quoted path of the 257 reply
    # LIST argument ("" for none, in the first directory) -> body; a key
    # that starts with "/" is also a directory CWD goes into.
    listings: Dict[bytes, bytes] = field(default_factory=dict)
    files: Dict[bytes, bytes] = field(default_factory=dict)  # RETR argument -> content
    endless: bool = False  # LIST sends its listing over and over, without end
    transfer_end: bytes = b"226 done"  # the reply after a whole transfer


class FakeServer:
    """Serves script until stop(); received holds every command line."""

    def __init__(self, script: Script):
        self.script = script
        self.received: List[bytes] = []
        self._listener = socket.create_server(("127.0.0.1", 0))
        self._listener.settimeout(0.2)
        self.port = self._listener.getsockname()[1]
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def stop(self) -> None:
        self._stopping.set()
        self._thread.join(10)
        self._listener.close()

    def __enter__(self) -> "FakeServer":
        return self

    def __exit__(self, *exc) -> None:
        self.stop()

    def _serve(self) -> None:
        while not self._stopping.is_set():
            try:
                control, _ = self._listener.accept()
            except socket.timeout:
                continue
            with control:
                control.settimeout(10)
                try:
                    self._session(control)
                except OSError:
                    pass

    def _session(self, control: socket.socket) -> None:
        reader = control.makefile("rb")
        send = lambda reply: control.sendall(reply + b"\r\n")  # noqa: E731
        send(self.script.greeting)
        passive: Optional[socket.socket] = None
        first = self.script.pwd.strip(b'"')
        cwd = b""  # "" for the first directory
        while not self._stopping.is_set():
            line = reader.readline()
            if not line:
                return
            line = line.rstrip(b"\r\n")
            self.received.append(line)
            verb, _, argument = line.partition(b" ")
            verb = verb.upper()
            if verb == b"USER":
                send(b"331 password please")
            elif verb == b"PASS":
                send(b"230 logged in")
            elif verb == b"SYST":
                send(b"215 " + self.script.syst if self.script.syst is not None else b"502 no SYST here")
            elif verb == b"PWD":
                send(b"257 " + (b'"' + cwd + b'"' if cwd else self.script.pwd) + b" is the working directory")
            elif verb == b"CWD":
                if argument == first:
                    cwd = b""
                    send(b"250 back")
                elif argument.startswith(b"/") and argument in self.script.listings:
                    cwd = argument
                    send(b"250 there")
                else:
                    send(b"550 no such directory")
            elif verb in (b"TYPE", b"MODE", b"STRU"):
                send(b"200 ok")
            elif verb in (b"PASV", b"EPSV"):
                passive = socket.create_server(("127.0.0.1", 0))
                passive.settimeout(10)
                port = passive.getsockname()[1]
                if verb == b"EPSV":
                    send(b"229 Entering Extended Passive Mode (|||%d|)" % port)
                else:
                    send(b"227 Entering Passive Mode (127,0,0,1,%d,%d)" % (port >> 8, port & 255))
            elif verb in (b"LIST", b"NLST", b"RETR") and passive is not None:
                table = self.script.files if verb == b"RETR" else self.script.listings
                body = table.get(argument if argument or verb == b"RETR" else cwd)
                if body is None:
                    send(b"550 no such file or directory")
                else:
                    send(b"150 here it comes")
                    with passive.accept()[0] as data:
                        send(self._transfer(data, body, verb == b"LIST" and self.script.endless))
                passive.close()
                passive = None
            elif verb == b"QUIT":
                send(b"221 bye")
                return
            else:
                send(b"502 not here")

    def _transfer(self, data: socket.socket, body: bytes, endless: bool) -> bytes:
        """Sends body (for ever, if endless, until the client closes) and
        gives the reply that ends the transfer."""
        try:
            data.sendall(body)
            while endless and not self._stopping.is_set():
                data.sendall(body)
        except OSError:
            return b"426 transfer broken off"
        return self.script.transfer_end
