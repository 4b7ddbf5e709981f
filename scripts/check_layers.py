#!/usr/bin/env python3
"""Checks that the project's libraries form layers: no library reaches one that reaches back.

Two graphs are checked, and both must be free of cycles:
  - calls: library A -> library B when an object in A's archive uses a symbol that B's archive
    defines (read with nm from the built static libraries);
  - includes: folder A -> folder B when a file in game/ or tools/ folder A includes a header that
    lives in folder B.
And all drawing goes through the engine's frame recorder (a call the recorder does not see
reaches GL out of turn and is missing from the frames it compares): no object but the recorder's
own, named exactly, calls a GL entry point or holds one's name as a string to fetch it from the
driver. Every static library under the build folder is read, and the objects of every program
but the tests' and benchmarks' (which read GL back to check what reached it, or time it).

Usage: scripts/check_layers.py <build folder>     (exit status 1 and the faults on failure)
"""
import os
import re
import struct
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


# The recorder's own objects, by library and exact name: they alone call GL. The partial redraw
# beside the recorder reads the framebuffer and sets the scissor around the replay itself.
RECORDER_LIBRARY = "zerva_graphics"
RECORDER_OBJECTS = ("ZGLRecord.cpp.o", "ZGLRecordCalls.cpp.o", "ZGLRedraw.cpp.o")
# GL entry points; glX* belong to the window system's binding, not to drawing.
GL_ENTRY = re.compile(r"^gl(?!X[A-Z])[A-Z]\w*$")
# A GL entry point's name as a whole string in an object's data, to be fetched from the driver
# and called through a pointer. A printable byte before it makes it part of a longer text.
GL_NAME = re.compile(rb"(?<![\x20-\x7e])(gl(?!X[A-Z])[A-Z][A-Za-z0-9_]*)\x00")
# The recorder fetches these from the driver at run time; the scan must find each in its objects.
LOADED_AT_RUN_TIME = {"glGenProgramsARB", "glDeleteProgramsARB", "glBindProgramARB", "glProgramStringARB",
                      "glGetProgramivARB", "glProgramLocalParameter4fARB"}
# Test programs and benchmarks read GL back to see what reached it, and set up or time it
# themselves; libraries in these folders are checked all the same.
HARNESS_FOLDERS = ("tests", "bench")


def programs(build):
    """{target: [object paths]} for every target whose objects are in no static library of its
    own (programs, object libraries), but for the tests' and benchmarks' programs."""
    found = {}
    for folder, _, files in os.walk(build):
        parts = os.path.relpath(folder, build).split(os.sep)
        if parts[0] in HARNESS_FOLDERS + ("_deps",) or "CMakeFiles" not in parts:
            continue
        at = parts.index("CMakeFiles")
        if at + 1 >= len(parts) or not parts[at + 1].endswith(".dir"):
            continue
        target = parts[at + 1][:-4]
        if os.path.exists(os.path.join(build, *parts[:at], "lib" + target + ".a")):
            continue
        objects = [os.path.join(folder, name) for name in files if name.endswith(".o")]
        found.setdefault(target, []).extend(sorted(objects))
    return found


class Elf:
    """What an ELF object names: the symbols it leaves undefined and the GL names in its data."""

    def __init__(self, data):
        self.undefined, self.names, self.ok = set(), set(), data[:4] == b"\x7fELF" and data[4] in (1, 2)
        if not self.ok:
            return
        wide, end = data[4] == 2, "<" if data[5] == 1 else ">"
        if wide:
            shoff, = struct.unpack_from(end + "Q", data, 0x28)
            shentsize, shnum = struct.unpack_from(end + "HH", data, 0x3A)
            header, symbol = end + "IIQQQQII", (end + "IBBHQQ", 24)
        else:
            shoff, = struct.unpack_from(end + "I", data, 0x20)
            shentsize, shnum = struct.unpack_from(end + "HH", data, 0x2E)
            header, symbol = end + "IIIIIIII", (end + "IIIBBH", 16)
        if shnum == 0 and shoff:
            shnum = struct.unpack_from(header, data, shoff)[5]
        sections = [struct.unpack_from(header, data, shoff + i * shentsize) for i in range(shnum)]
        for _, kind, flags, _, offset, size, link, _ in sections:
            # Data the program loads, not code, not compressed: read-only data, relocated and
            # writable data alike.
            if kind == 1 and flags & 0x2 and not flags & 0x4 and not flags & 0x800:
                self.names.update(m.decode() for m in GL_NAME.findall(data[offset:offset + size]))
            elif kind == 2:
                strings = sections[link]
                for at in range(offset + symbol[1], offset + size, symbol[1]):
                    fields = struct.unpack_from(symbol[0], data, at)
                    name, shndx = fields[0], fields[3] if wide else fields[5]
                    if shndx == 0 and name:
                        stop = data.index(b"\0", strings[4] + name)
                        self.undefined.add(data[strings[4] + name:stop].decode(errors="replace"))


def archive_members(path):
    """(member name, Elf) for every object in a static library; None when it is no archive."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"!<arch>\n"):
        return None
    members, long_names, at = [], b"", 8
    while at + 60 <= len(data):
        name, size = data[at:at + 16].decode().rstrip(), int(data[at + 48:at + 58])
        body = data[at + 60:at + 60 + size]
        if name == "//":
            long_names = body
        elif name not in ("/", "/SYM64/"):
            if name.startswith("/"):
                start = int(name[1:])
                name = long_names[start:long_names.index(b"/\n", start)].decode()
            members.append((name.rstrip("/"), Elf(body)))
        at += 60 + size + (size & 1)
    return members


def gl_faults(build):
    """One line per object outside the recorder that calls a GL entry point itself or names
    one to fetch it."""
    libs = archives(build)
    if RECORDER_LIBRARY not in libs:
        return ["no static library %s under %s" % (RECORDER_LIBRARY, build)]
    objects, faults = [], []    # (library, object, Elf)
    for lib, path in sorted(libs.items()):
        members = archive_members(path)
        if members is None:
            faults.append("%s is no static library the check can read (a thin archive?)" % path)
            continue
        objects += [(lib, name, elf) for name, elf in members]
    for target, paths in sorted(programs(build).items()):
        for path in paths:
            with open(path, "rb") as f:
                objects.append((target, os.path.basename(path), Elf(f.read())))
    recorder = [(name, elf) for lib, name, elf in objects if lib == RECORDER_LIBRARY and name in RECORDER_OBJECTS]
    for twice in sorted({name for name, _ in recorder if [n for n, _ in recorder].count(name) > 1}):
        faults.append("%s (%s) is the name of two objects, one of them the recorder's: rename the other"
                      % (twice, RECORDER_LIBRARY))
    recorded = set()
    for _, elf in recorder:
        recorded |= {entry for entry in elf.undefined if GL_ENTRY.match(entry)} | elf.names
    if not recorded - LOADED_AT_RUN_TIME:
        faults.append("no recorder object (%s) in %s calls GL" % (", ".join(RECORDER_OBJECTS), RECORDER_LIBRARY))
    unseen = LOADED_AT_RUN_TIME - recorded
    if unseen and recorder:
        faults.append("the recorder's objects do not show the names it fetches (%s): the check cannot read "
                      "strings in this build's objects" % ", ".join(sorted(unseen)))
    outside = set()
    for lib, name, elf in objects:
        if not elf.ok:
            faults.append("%s (%s) is no ELF object the check can read" % (name, lib))
        elif not (lib == RECORDER_LIBRARY and name in RECORDER_OBJECTS):
            outside |= {(name, lib, entry, False) for entry in elf.undefined if GL_ENTRY.match(entry)}
            outside |= {(name, lib, entry, True) for entry in elf.names}
    for name, lib, entry, fetched in sorted(outside):
        if fetched:
            faults.append("%s (%s) names %s as a string, to call it past the frame recorder: only ZGLRecord fetches"
                          % (name, lib, entry))
        elif entry in recorded:
            faults.append("%s (%s) calls %s around the frame recorder: include ZGLRecord.h" % (name, lib, entry))
        else:
            faults.append("%s (%s) calls %s, which the frame recorder does not take: add it to ZGLRecord"
                          % (name, lib, entry))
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
    for fault in gl_faults(sys.argv[1]):
        failed = True
        print("check_layers:", fault)
    if not failed:
        print("check_layers: %d libraries, no cycle in calls or includes, all GL calls recorded" % len(calls))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
