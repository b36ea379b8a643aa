// The fetch command: a directory listing from an FTP server, parsed.
#pragma once

// Runs "zrftpsn fetch ..." (argv[1] is "fetch"); returns the exit status.
// Throws UsageError for a fault in the command line.
int CmdFetch(int argc, char **argv);
