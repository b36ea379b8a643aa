#!/bin/sh
# Runs the Windows test programs under wine, in a prefix of the build tree.
#   wine.sh PREFIX start          create the prefix if needed and start one
#                                 wineserver that stays for the whole run
#   wine.sh PREFIX stop           stop that server and wine's helpers
#   wine.sh PREFIX run EXE ARG..  run one program
# Without a lasting server every program would start its own server and
# helper processes and wait for them to wind down.
set -eu
export WINEPREFIX="$1"
shift
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installer prompts, no menu entries on the build machine.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

case "${1:-}" in
    start)
        # A server left from test discovery or an aborted run goes first.
        wineserver -k >/dev/null 2>&1 || true
        wineserver -p </dev/null >/dev/null 2>&1
        # Creates or updates the prefix and starts the helper processes
        # now, with no test's output attached to them.
        wineboot -i </dev/null >/dev/null 2>&1
        ;;
    stop)
        wineserver -k >/dev/null 2>&1 || true
        ;;
    run)
        shift
        exec wine "$@"
        ;;
    *)
        echo "usage: wine.sh PREFIX start|stop|run EXE [ARGS...]" >&2
        exit 2
        ;;
esac
