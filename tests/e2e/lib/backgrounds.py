"""Reads `tmux capture-pane -e -N -p` from standard input and prints, row by row, the
background of every cell: `-` for the terminal's default, else the SGR colour as tmux
gives it (`48;5;19`, `44`, ...). Rows shorter than the width given are padded with `-`."""
import re
import sys

width = int(sys.argv[1])
sgr = re.compile(r"\x1b\[([0-9;:]*)m")


def background(params, bg):
    parts = params.split(";") if params else ["0"]
    i = 0
    while i < len(parts):
        p = parts[i] or "0"
        if p == "0" or p == "49":
            bg = "-"
        elif p == "48" and i + 2 < len(parts) and parts[i + 1] == "5":
            bg = "48;5;" + parts[i + 2]
            i += 2
        elif p == "48" and i + 4 < len(parts) and parts[i + 1] == "2":
            bg = "48;2;" + ";".join(parts[i + 2:i + 5])
            i += 4
        elif p in ("38",) and i + 1 < len(parts):
            i += 2 if parts[i + 1] == "5" else 4
        elif 40 <= int(p) <= 47 or 100 <= int(p) <= 107:
            bg = p
        i += 1
    return bg


bg = "-"
for line in sys.stdin.read().split("\n")[:-1]:
    cells = []
    at = 0
    while at < len(line):
        m = sgr.match(line, at)
        if m:
            bg = background(m.group(1), bg)
            at = m.end()
            continue
        cells.append(bg)
        at += 1
    cells += ["-"] * (width - len(cells))
    print(" ".join(cells[:width]))
