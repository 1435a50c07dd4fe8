#!/usr/bin/env python3
"""Checks that the folders are the layers.

1. Every include of a project file names a file of a folder that the including file's folder
   may include (the table below), and no two folders include each other, directly or around
   a loop; a subfolder counts as a folder of its own.
2. Every include names a file of the including file's own library or of a library it links,
   and no library links itself through others. The build writes the manifest (libraries,
   what each links, their files).

With --show it prints the libraries with what each depends on, and the table, instead."""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

# Folder -> the folders its files may include, besides its own (a folder's subfolders are
# its own). The first folder whose name starts a file's path is the file's folder.
MAY_INCLUDE = {
    "platform": [],
    # Of the platform only its files, print devices and clock: the library check below holds
    # temprix_core to platform_files; core/pages/ (temprix_core_pages) sets PDF pages too.
    "core": ["platform"],
    "ui": ["platform", "core"],
    # A step draws nothing: no ui.
    "program": ["platform", "core"],
    "screens": ["program", "ui", "core", "platform"],
    "plain": ["program", "core", "platform"],
    "app/temprix": ["screens", "plain", "program", "platform"],
    "setup": ["ui", "core", "platform"],
    "export": ["core", "platform"],
    "form": ["core", "platform"],
    "web": ["program", "core", "platform"],
    "viewer": ["core", "platform"],
    "install": ["core", "platform"],
    # The desktop icon is drawn at build time by the title screen's own logo code.
    "packaging": ["screens", "ui", "program", "core", "platform"],
}

# Includes that the table forbids and that are still to be taken out; each is reported, and
# the check fails once one of them is gone, so that the list only ever shrinks.
NOT_YET: set[tuple[str, str]] = set()


def folder_of(path):
    for folder in sorted(MAY_INCLUDE, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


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


def folder_loops(edges):
    """The folders that reach themselves through the include graph between folders."""
    looped = []
    for start in sorted(edges):
        seen, todo = set(), list(edges[start])
        while todo:
            d = todo.pop()
            if d not in seen:
                seen.add(d)
                todo.extend(edges.get(d, []))
        if start in seen:
            looped.append(start)
    return looped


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
        print()
        for folder, allowed in MAY_INCLUDE.items():
            print(f"{folder + '/':20} may include {', '.join(a + '/' for a in allowed) or 'nothing of ours'}")
        return 0
    faults, known = [], set()
    for lib in order:
        if lib in below[lib]:
            faults.append(f"{lib} links itself through a cycle")
    edges = {}
    for path, lib in sorted(files.items()):
        where = Path(path).relative_to(root).as_posix()
        folder = folder_of(where)
        text = Path(path).read_text(errors="replace")
        for name in INCLUDE.findall(text):
            target = root / name
            if not target.exists():
                continue  # a system or generated header
            owner = files.get(str(target.resolve()))
            if owner is None:
                faults.append(f"{where} includes {name}, which belongs to no library")
            elif owner != lib and owner not in below[lib] and (where, name) not in NOT_YET:
                faults.append(f"{where} ({lib}) includes {name} ({owner}), a layer above it")
            to = folder_of(name)
            if folder is None or to is None:
                continue
            if Path(where).parent != Path(name).parent:
                edges.setdefault(Path(where).parent.as_posix(), set()).add(Path(name).parent.as_posix())
            if to != folder and to not in MAY_INCLUDE[folder]:
                if (where, name) in NOT_YET:
                    known.add((where, name))
                else:
                    faults.append(f"{where} includes {name}: {folder}/ may include "
                                  f"{', '.join(a + '/' for a in MAY_INCLUDE[folder]) or 'nothing of ours'}")
    for folder in folder_loops(edges):
        faults.append(f"{folder}/ includes itself around a loop of folders")
    for where, name in sorted(NOT_YET - known):
        faults.append(f"{where} no longer includes {name}: strike it from NOT_YET")
    for where, name in sorted(known):
        print(f"still to take out: {where} includes {name}")
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(files)} files in {len(order)} libraries: every include points down")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
