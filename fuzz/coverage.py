#!/usr/bin/env python3
"""Tells which functions of the windows and of the message handlers the fuzzers' inputs reach.

    fuzz/coverage.py [--saved] [--missing FOLDER] FUZZER...        (from the project folder, after ./check fuzz)

Each fuzzer of the fuzz build replays its grown corpus and its seeds once (build/fuzz/corpus/<name>,
build/fuzz/seeds/<name>) and lists every function that carries coverage counters, reached or not, with its file
(libFuzzer's -print_coverage). A function counts as reached when any of the fuzzers ran it. The table gives, for each
folder below src/ui, and for the message handlers (src/core/handler: the dispatcher's tables, every handler and the
lambdas in them), how many of those functions were reached. Functions that the compiler inlined everywhere have no
counters of their own and count in their callers; static initialisers, which run before the first input, are left
out. The lists are kept in build/fuzz/coverage/; --saved reads them again
instead of replaying. --missing lists the functions of one folder ("handlers", "ui/guild") that no input reached.
"""
import os
import pathlib
import re
import subprocess
import sys

LINE = re.compile(r"^(UN)?COVERED_FUNC: hits: \d+ edges: \d+/\d+ (.*) (\S+):(\d+)$")


def listing(name, saved):
    build = pathlib.Path("build/fuzz")
    keep = build / "coverage" / f"{name}.txt"
    if saved and keep.exists():
        return keep.read_text()
    folders = [str(build / kind / name) for kind in ("corpus", "seeds") if (build / kind / name).is_dir()]
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="print_stacktrace=1")
    symbolizer = pathlib.Path("/usr/lib/llvm-16/bin/llvm-symbolizer")
    if symbolizer.exists():
        environment["ASAN_SYMBOLIZER_PATH"] = str(symbolizer)
    run = subprocess.run([str(build / f"fuzz-{name}"), "-runs=0", "-print_coverage=1", "-timeout=60", *folders],
                         env=environment, capture_output=True, text=True, errors="replace")
    keep.parent.mkdir(exist_ok=True)
    keep.write_text(run.stdout + run.stderr)
    return run.stdout + run.stderr


def family(path):
    path = os.path.normpath(path)
    at = path.find("/src/")
    if at < 0:
        return None
    parts = path[at + 5 :].split("/")
    if parts[0] == "ui" and len(parts) > 2:
        return "ui/" + parts[1]
    if parts[:2] == ["core", "handler"]:
        return "handlers"
    return None


def main(names, saved=False, missing=None):
    reached = {}
    for name in names:
        for line in listing(name, saved).splitlines():
            match = LINE.match(line)
            if not match:
                continue
            uncovered, function, path, number = match.groups()
            # Static initialisers run before the first input, while the counters are not yet kept.
            if function.startswith(("__cxx_global_var_init", "_GLOBAL__sub_I_")):
                continue
            folder = family(path)
            if folder:
                key = (folder, function, path, number)
                reached[key] = reached.get(key, False) or not uncovered
    if missing:
        for (folder, function, path, number), hit in sorted(reached.items()):
            if folder == missing and not hit:
                print(f"{os.path.basename(path)}:{number} {function}")
        return
    totals = {}
    for (folder, *_), hit in reached.items():
        count = totals.setdefault(folder, [0, 0])
        count[0] += hit
        count[1] += 1
    print("| functions of | reached | of | share |")
    print("|---|---:|---:|---:|")
    for folder in sorted(totals, key=lambda f: (f != "handlers", f)):
        hit, whole = totals[folder]
        print(f"| {folder} | {hit} | {whole} | {100 * hit / whole:.0f} % |")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    arguments = sys.argv[1:]
    saved = arguments[:1] == ["--saved"]
    arguments = arguments[saved:]
    missing = arguments[1] if arguments[:1] == ["--missing"] else None
    main(arguments[2:] if missing else arguments, saved, missing)
