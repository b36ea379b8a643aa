"""The manual page and the tool's --help say the same things: every command
the tool lists has a section on the page, every option (and path operation)
that a command's --help names is in that command's section, and the page
names no command, option or operation that --help does not.

    man_matches_help.py TOOL PAGE.scd
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


def help_of(tool, *args):
    return subprocess.run([tool, *args, "--help"], check=True, capture_output=True, text=True).stdout


def help_items(tool):
    """{section: set of items} as --help gives them; section "" is the tool's own."""
    main = help_of(tool)
    commands = re.findall(r"^  ([a-z]+) ", main.split("commands:\n", 1)[1], re.M)
    items = {"": set(OPTION.findall(main)) | {"--help", "--version"}}
    for command in commands:
        text = help_of(tool, command)
        found = set(OPTION.findall(text)) - {"--help"}
        if command == "path":
            found |= {"op " + op for op in re.findall(r"^  ([a-z]+)\b", text, re.M)}
        items[command] = found
    return items


def page_items(page):
    """{section: set of items} of the scdoc source: the text before COMMANDS
    is the tool's own, each "## NAME" below it one command's, up to the next
    top-level heading."""
    text = open(page, encoding="utf-8").read()
    head, rest = text.split("\n# COMMANDS\n", 1)
    rest = re.split(r"^# ", rest, flags=re.M)[0]
    items = {"": set(OPTION.findall(head))}
    for block in re.split(r"^## ", rest, flags=re.M)[1:]:
        name, body = block.split("\n", 1)
        found = set(OPTION.findall(body))
        if name.strip() == "path":
            found |= {"op " + op for op in re.findall(r"^\*([a-z]+)\*", body, re.M)}
        items[name.strip()] = found
    return items


def main():
    tool, page = sys.argv[1], sys.argv[2]
    want, have = help_items(tool), page_items(page)
    faults = []
    for section in sorted(set(want) | set(have)):
        where = "zrftpsn " + section if section else "zrftpsn"
        if section not in have:
            faults.append(f"'{where}' is a command of --help with no '## {section}' section on the page")
            continue
        if section not in want:
            faults.append(f"the page's '## {section}' section names no command of zrftpsn --help")
            continue
        for item in sorted(want[section] - have[section]):
            faults.append(f"'{where} --help' names {item}, the page's section does not")
        for item in sorted(have[section] - want[section]):
            faults.append(f"the page's section of '{where}' names {item}, '{where} --help' does not")
    for fault in faults:
        print("FAIL:", fault, f"(page: {page})")
    if not faults:
        print("the manual page and --help name the same commands, options and operations")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
