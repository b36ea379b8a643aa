"""pyftpdlib as servers that basic-ftp users meet and the stock one is not:
LIST only (no MLSD in FEAT, so clients list with LIST), and per role

  windows-nt  SYST answers "215 Windows_NT", as IIS does, over ls-style lines
  no-syst     SYST is refused (502)
  zos         SYST names MVS, PWD quotes a data set name ("'USER.'") and LIST
              sends the data sets of samples/mvs_datasets.txt whatever the
              directory

usage: /usr/bin/python3 odd_server.py ROLE ROOT PORT
"""

import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, proto_cmds
from pyftpdlib.servers import FTPServer

SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples")


class ListOnly(FTPHandler):
    proto_cmds = {name: help_text for name, help_text in proto_cmds.items() if name not in ("MLSD", "MLST")}


class WindowsNt(ListOnly):
    def ftp_SYST(self, line):
        self.respond("215 Windows_NT")


class NoSyst(ListOnly):
    def ftp_SYST(self, line):
        self.respond("502 Command not implemented.")


class Zos(ListOnly):
    def ftp_SYST(self, line):
        self.respond("215 MVS is the operating system of this server. FTP Server is running on z/OS.")

    def ftp_PWD(self, line):
        self.respond("257 \"'USER.'\" is working directory.")

    def ftp_LIST(self, path):
        with open(os.path.join(SAMPLES, "mvs_datasets.txt"), "rb") as f:
            self.push_dtp_data(f.read(), cmd="LIST")
        return path


ROLES = {"windows-nt": WindowsNt, "no-syst": NoSyst, "zos": Zos}


def main() -> None:
    role, root, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root)
    handler = ROLES[role]
    handler.authorizer = authorizer
    FTPServer(("127.0.0.1", port), handler).serve_forever()


if __name__ == "__main__":
    main()
