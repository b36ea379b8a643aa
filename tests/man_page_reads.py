"""The manual page as a reader meets it: rendered, it shows no scdoc markup
(a "_" or "*" that did not become underline or bold once showed
"[T_HH:MM_[:SS]]"), and every example that needs no FTP server runs, in
the order given, in an empty directory with the tool on the PATH, as on a
machine where only the package is installed.

    man_page_reads.py TOOL PAGE.scd
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# What scdoc leaves of markup it did not read: a "*" at all, or a "_" at a
# word's start or end (within a word, as in ZRFTPSN_PASSWORD, it is text).
LEFT_MARKUP = re.compile(r"\*|\w_(?!\w)|(?<!\w)_\w")


def rendered(page):
    roff = subprocess.run(["scdoc"], stdin=open(page, "rb"), check=True, capture_output=True).stdout
    return subprocess.run(["groff", "-T", "utf8", "-man", "-P", "-cbou"], input=roff, check=True,
                          capture_output=True).stdout.decode()


def examples(page):
    """The commands of the EXAMPLES section, one per line: the lines
    indented by a tab, and those that a line ending in "++" runs on to."""
    text = open(page, encoding="utf-8").read()
    section = text.split("\n# EXAMPLES\n", 1)[1].split("\n# ", 1)[0]
    commands, going_on = [], False
    for line in section.splitlines():
        if line.startswith("\t") or going_on:
            command = line.strip()
            going_on = command.endswith("++")
            commands.append(command.rstrip("+").replace("\\_", "_").replace("\\\\", "\\"))
        else:
            going_on = False
    return commands


def main():
    tool, page = sys.argv[1], sys.argv[2]
    failures = []
    for number, line in enumerate(rendered(page).splitlines(), 1):
        if LEFT_MARKUP.search(line):
            failures.append("markup shows in line %d of the page: %r" % (number, line.strip()))

    work = tempfile.mkdtemp(prefix="zrftpsn-man-")
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir)
    os.symlink(os.path.abspath(tool), os.path.join(bin_dir, "zrftpsn"))
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
    run = os.path.join(work, "run")
    os.makedirs(run)
    ran = 0
    try:
        for command in examples(page):
            if "ftp://" in command:
                continue  # needs a server
            p = subprocess.run(["/bin/sh", "-c", command], cwd=run, env=env, capture_output=True, timeout=60)
            ran += 1
            if p.returncode != 0 or (not p.stdout and " > " not in command):
                failures.append("the example %r exits with %d: %r" % (command, p.returncode, p.stderr[-300:]))
    finally:
        shutil.rmtree(work)
    if ran < 5:
        failures.append("only %d examples found to run" % ran)
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("the page shows no markup, and its %d examples without a server run" % ran)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
