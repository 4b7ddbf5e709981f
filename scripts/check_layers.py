#!/usr/bin/env python3
"""Checks that the project's libraries form layers: no library reaches one that reaches back.

Two graphs are checked, and both must be free of cycles:
  - calls: library A -> library B when an object in A's archive uses a symbol that B's archive
    defines (read with nm from the built static libraries);
  - includes: folder A -> folder B when a file in game/ or tools/ folder A includes a header that
    lives in folder B.
And the engine's drawing goes through its frame recorder: no object of the graphics, window or
text library but the recorder's own names a GL entry point (a call the recorder does not see
reaches GL out of turn and is missing from the frames it compares).

Usage: scripts/check_layers.py <build folder>     (exit status 1 and the faults on failure)
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def archives(build):
    found = {}
    for folder, _, files in os.walk(build):
        if "CMakeFiles" in folder or "_deps" in folder:
            continue
        for name in files:
            if name.startswith("lib") and name.endswith(".a"):
                found[name[3:-2]] = os.path.join(folder, name)
    return found


def symbols(path):
    out = subprocess.run(["nm", "--format=posix", path], capture_output=True, text=True, check=True).stdout
    # Strong global definitions name the owner; weak ones (inline functions, templates) are
    # compiled into every library that uses them and only satisfy that library's own uses.
    strong, weak, used = set(), set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(":"):
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            used.add(name)
        elif kind in "TDBRGSi":
            strong.add(name)
        elif kind in "VWvwu":
            weak.add(name)
    return strong, weak, used


def call_graph(build):
    libs = archives(build)
    table = {name: symbols(path) for name, path in libs.items()}
    owner = {}
    for name, (strong, _, _) in table.items():
        for sym in strong:
            owner.setdefault(sym, set()).add(name)
    graph = {name: set() for name in table}
    for name, (strong, weak, used) in table.items():
        for sym in used - strong - weak:
            for other in owner.get(sym, ()):
                if other != name:
                    graph[name].add(other)
    return graph


def include_graph():
    folders = {}
    headers = {}
    for top in ("game", "tools"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            rel = os.path.relpath(folder, ROOT)
            for name in files:
                if name.endswith((".h", ".cpp")):
                    folders.setdefault(rel, []).append(os.path.join(folder, name))
                if name.endswith(".h"):
                    headers.setdefault(name, set()).add(rel)
    graph = {folder: set() for folder in folders}
    pattern = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    for folder, files in folders.items():
        for path in files:
            with open(path, encoding="utf-8", errors="replace") as f:
                for inc in pattern.findall(f.read()):
                    for target in headers.get(os.path.basename(inc), ()):
                        if target != folder:
                            graph[folder].add(target)
    return graph


# The libraries that draw, and the objects among them that call GL itself: the recorder
# (ZGLRecord*.o) and the partial redraw beside it (ZGLRedraw.o).
GL_LIBRARIES = ("zerva_graphics", "zerva_window", "zerva_text")
RECORDER = re.compile(r"^ZGL(Record|Redraw)\w*\.\w+\.o$")
# GL entry points; glX* belong to the window system's binding, not to drawing.
GL_ENTRY = re.compile(r"^gl(?!X[A-Z])[A-Z]\w*$")
# The recorder fetches these from the driver at run time, where nm cannot see them.
LOADED_AT_RUN_TIME = {"glGenProgramsARB", "glDeleteProgramsARB", "glBindProgramARB", "glProgramStringARB",
                      "glGetProgramivARB", "glProgramLocalParameter4fARB"}


def gl_references(path):
    """(object, entry point) for every GL entry point an object of the archive calls."""
    out = subprocess.run(["nm", "-A", "--format=posix", path], capture_output=True, text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        parts = line.split()
        member = re.search(r"\[([^]]+)\]:$", parts[0]) if parts else None
        if member and len(parts) >= 3 and parts[2] == "U" and GL_ENTRY.match(parts[1]):
            found.append((member.group(1), parts[1]))
    return found


def calls_around_recorder(build):
    """One line per object outside the recorder that calls a GL entry point itself."""
    libs = archives(build)
    missing = [name for name in GL_LIBRARIES if name not in libs]
    if missing:
        return ["no static library " + ", ".join(missing) + " under " + build]
    recorded, outside = set(LOADED_AT_RUN_TIME), []
    for lib in GL_LIBRARIES:
        for member, entry in gl_references(libs[lib]):
            if RECORDER.match(member):
                recorded.add(entry)
            else:
                outside.append((lib, member, entry))
    if len(recorded) == len(LOADED_AT_RUN_TIME):
        return ["no recorder object (ZGLRecord*.o) calls GL in " + ", ".join(GL_LIBRARIES)]
    faults = []
    for lib, member, entry in sorted(outside):
        if entry in recorded:
            faults.append("%s (%s) calls %s around the frame recorder: include ZGLRecord.h" % (member, lib, entry))
        else:
            faults.append("%s (%s) calls %s, which the frame recorder does not take: add it to ZGLRecord"
                          % (member, lib, entry))
    return faults


def cycles(graph):
    """Strongly connected components with more than one member (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    failed = False
    calls = call_graph(sys.argv[1])
    if not calls:
        print("check_layers: no static libraries under", sys.argv[1])
        return 2
    for comp in cycles(calls):
        failed = True
        print("check_layers: libraries that call each other:", ", ".join(comp))
        for a in comp:
            print("   ", a, "->", ", ".join(sorted(set(calls[a]) & set(comp))))
    for comp in cycles(include_graph()):
        failed = True
        print("check_layers: folders that include each other:", ", ".join(comp))
    for fault in calls_around_recorder(sys.argv[1]):
        failed = True
        print("check_layers:", fault)
    if not failed:
        print("check_layers: %d libraries, no cycle in calls or includes, all GL calls recorded" % len(calls))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
