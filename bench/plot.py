"""SVG plots of a ./dev bench run, from Google Benchmark's JSON output:

  parse.svg  time per entry against listing size, one panel per host form,
             the parser beside the memchr and words baselines of the same run
  store.svg  lookup (FileFind, FileDelete) against entries in the listing,
             and one open and close against listings open

    plot.py BENCH.json OUTDIR     (needs gnuplot)
"""
import json
import os
import re
import subprocess
import sys

FORMS = [("unix", "Unix ls -l"), ("nt_dos", "Windows NT, MS-DOS style"), ("nt_unix", "Windows NT, Unix columns"),
         ("vms", "VMS"), ("mvs", "MVS data sets"), ("dos", "DOS")]


def runs(data):
    # Only the runs themselves, not aggregates of repetitions.
    return [b for b in data["benchmarks"] if b.get("run_type", "iteration") == "iteration"]


def parse_rows(benchmarks, form):
    """(entries, parser ns, words ns, memchr ns) per entry, by listing size."""
    rows = []
    for b in benchmarks:
        m = re.fullmatch(r"Parse/%s/(\d+)" % form, b["name"])
        if not m or not b.get("entries/s"):
            continue
        entries, per_second = b["entries"], b["entries/s"]
        bytes_per_entry = b["MB/s"] * 1e6 / per_second
        rows.append((entries, 1e9 / per_second, bytes_per_entry / (b["words_MB/s"] * 1e6) * 1e9,
                     bytes_per_entry / (b["memchr_MB/s"] * 1e6) * 1e9))
    return sorted(rows)


def call_rows(benchmarks, pattern):
    rows = []
    for b in benchmarks:
        m = re.fullmatch(pattern, b["name"])
        if m and "ns/call" in b:
            rows.append((int(m.group(1)), b["ns/call"]))
    return sorted(rows)


def block(name, rows):
    lines = ["$%s << EOD" % name] + [" ".join("%.6g" % v for v in row) for row in rows] + ["EOD"]
    return "\n".join(lines) + "\n"


def gnuplot(script, out):
    subprocess.run(["gnuplot"], input=script, text=True, check=True)
    print("wrote", out)


HEAD = """set terminal svg size {w},{h} dynamic font "sans,11" background "white"
set output "{out}"
set logscale xy
set format x "10^{{%L}}"
set grid
set key outside below horizontal
set offsets graph 0.08, graph 0.08, 0, 0
"""


def plot_parse(benchmarks, out, note):
    script = HEAD.format(w=1050, h=700, out=out)
    panels = []
    for form, title in FORMS:
        rows = parse_rows(benchmarks, form)
        if rows:
            script += block(form, rows)
            panels.append((form, title))
    if not panels:
        return
    columns = 3 if len(panels) > 2 else len(panels)
    script += 'set multiplot layout %d,%d title "Parsing a listing: time per entry (ns, lower is faster)%s"\n' % (
        (len(panels) + columns - 1) // columns, columns, note)
    script += 'set xlabel "entries in the listing"\nset ylabel "ns per entry"\nset yrange [1:*]\n'
    for form, title in panels:
        script += 'set title "%s"\n' % title
        script += ('plot $%s using 1:2 with linespoints lw 2 pt 7 title "zrftpsn", '
                   '$%s using 1:3 with linespoints dt 2 pt 6 title "words baseline", '
                   '$%s using 1:4 with linespoints dt 3 pt 4 title "memchr baseline"\n') % (form, form, form)
    script += "unset multiplot\n"
    gnuplot(script, out)


def plot_store(benchmarks, out, note):
    series = [("find_order", r"FileFind/entries:(\d+)/scattered:0", "FileFind, names in listing order"),
              ("find_scattered", r"FileFind/entries:(\d+)/scattered:1", "FileFind, names scattered"),
              ("delete_order", r"FileDelete/entries:(\d+)/scattered:0", "FileDelete, names in listing order"),
              ("delete_scattered", r"FileDelete/entries:(\d+)/scattered:1", "FileDelete, names scattered")]
    lookups = [(n, call_rows(benchmarks, p), t) for n, p, t in series]
    lookups = [s for s in lookups if s[1]]
    opens = call_rows(benchmarks, r"OpenClose/(\d+)")
    if not lookups and not opens:
        return
    script = HEAD.format(w=1050, h=500, out=out)
    for name, rows, _ in lookups:
        script += block(name, rows)
    if opens:
        script += block("open", opens)
    script += 'set multiplot layout 1,2 title "The store: cost of one call (ns, lower is faster)%s"\n' % note
    if lookups:
        script += 'set title "Lookup and delete by name"\nset xlabel "entries in the listing"\nset ylabel "ns per call"\n'
        script += "plot " + ", ".join('$%s using 1:2 with linespoints lw 2 title "%s"' % (n, t) for n, _, t in lookups)
        script += "\n"
    if opens:
        script += 'set title "One listing opened and closed"\nset xlabel "listings open meanwhile"\nset yrange [10:*]\n'
        script += 'set ylabel "ns per open and close"\n'
        script += 'plot $open using 1:2 with linespoints lw 2 pt 7 title "ListOpen + ListClose"\n'
    script += "unset multiplot\n"
    gnuplot(script, out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data = json.load(open(sys.argv[1]))
    os.makedirs(sys.argv[2], exist_ok=True)
    benchmarks = runs(data)
    date = data.get("context", {}).get("date", "")[:10]
    note = " - ./dev bench, %s" % date if date else ""
    plot_parse(benchmarks, os.path.join(sys.argv[2], "parse.svg"), note)
    plot_store(benchmarks, os.path.join(sys.argv[2], "store.svg"), note)


if __name__ == "__main__":
    main()
