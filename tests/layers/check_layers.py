#!/usr/bin/env python3
"""Checks that the libraries form layers: every include of a project file names a file of
the including file's own library or of a library it links, and no two libraries link each
other, however indirectly. The build writes the manifest (libraries, what each links, their
files). With --show it prints the libraries and their dependencies instead."""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_manifest(path):
    uses, files, order = {}, {}, []
    library = None
    for line in Path(path).read_text().splitlines():
        kind, _, value = line.partition(" ")
        if kind == "library":
            library = value
            order.append(value)
            uses[value] = []
        elif kind == "uses":
            uses[library].append(value)
        elif kind == "file":
            files[str(Path(value).resolve())] = library
    return order, uses, files


def reachable(uses, start):
    seen, todo = set(), list(uses[start])
    while todo:
        lib = todo.pop()
        if lib not in seen:
            seen.add(lib)
            todo.extend(uses.get(lib, []))
    return seen


def main(argv):
    show = "--show" in argv
    args = [a for a in argv[1:] if a != "--show"]
    if len(args) != 2:
        print("usage: check_layers.py [--show] MANIFEST SOURCE_DIR")
        return 2
    order, uses, files = read_manifest(args[0])
    root = Path(args[1]).resolve()
    below = {lib: reachable(uses, lib) for lib in order}
    # Lowest first: a library after everything it depends on.
    listed = {lib: i for i, lib in enumerate(order)}
    order = sorted(order, key=lambda lib: (len(below[lib]), listed[lib]))
    if show:
        for lib in order:
            print(f"{lib:20} -> {', '.join(sorted(below[lib], key=order.index)) or '(nothing)'}")
        return 0
    faults = []
    for lib in order:
        if lib in below[lib]:
            faults.append(f"{lib} links itself through a cycle")
    for path, lib in sorted(files.items()):
        text = Path(path).read_text(errors="replace")
        for name in INCLUDE.findall(text):
            target = root / name
            if not target.exists():
                continue  # a system or generated header
            owner = files.get(str(target.resolve()))
            where = Path(path).relative_to(root)
            if owner is None:
                faults.append(f"{where} includes {name}, which belongs to no library")
            elif owner != lib and owner not in below[lib]:
                faults.append(f"{where} ({lib}) includes {name} ({owner}), a layer above it")
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(files)} files in {len(order)} libraries: every include points down")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
