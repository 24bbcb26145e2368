#!/usr/bin/env python3
"""Tells which functions of the windows and of the message handlers the fuzzers' inputs reach.

    fuzz/coverage.py [--saved] [--missing FOLDER] FUZZER...        (from the project folder, after ./check fuzz)

Each fuzzer of the fuzz build (FUZZ_BUILD, build/fuzz by default) replays its grown corpus and its seeds once (build/fuzz/corpus/<name>,
build/fuzz/seeds/<name>) and lists every function that carries coverage counters, reached or not, with its file
(libFuzzer's -print_coverage). The inputs are dealt out to COVERAGE_JOBS (4) processes of each fuzzer, which replay at
the same time. A function counts as reached when any of the fuzzers ran it. The table gives, for each folder below
src/ui, and for the message handlers (src/core/handler: the dispatcher's tables, every handler and the lambdas in
them), how many of those functions were reached. Functions that the compiler inlined everywhere have no counters of
their own and count in their callers; static initialisers, which run before the first input, are left out. The lists
are kept in build/fuzz/coverage/; --saved reads them again instead of replaying. --missing lists the functions of one
folder ("handlers", "ui/guild") that no input reached.
"""
import concurrent.futures
import os
import pathlib
import re
import shutil
import subprocess
import sys

LINE = re.compile(r"^(UN)?COVERED_FUNC: hits: \d+ edges: \d+/\d+ (.*) (\S+):(\d+)$")


def replay(fuzzer, folder, environment):
    # Neither the leak check's second run of an input nor the rare features' schedule tells what an input reaches, and
    # together they took about half of the replay.
    flags = ["-runs=0", "-print_coverage=1", "-timeout=60", "-rss_limit_mb=4096", "-detect_leaks=0", "-entropic=0"]
    run = subprocess.run([fuzzer, *flags, str(folder)], env=environment, capture_output=True, text=True,
                         errors="replace")
    return run.stdout + run.stderr


def listing(name, saved):
    build = pathlib.Path(os.environ.get("FUZZ_BUILD", "build/fuzz"))
    keep = build / "coverage" / f"{name}.txt"
    keep.parent.mkdir(parents=True, exist_ok=True)
    if saved and keep.exists():
        return keep.read_text()
    inputs = sorted(path for kind in ("corpus", "seeds") if (build / kind / name).is_dir()
                    for path in (build / kind / name).iterdir() if path.is_file())
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="print_stacktrace=1")
    symbolizer = pathlib.Path("/usr/lib/llvm-16/bin/llvm-symbolizer")
    if symbolizer.exists():
        environment["ASAN_SYMBOLIZER_PATH"] = str(symbolizer)
    # Each process replays its share from a folder of links to the inputs. The largest inputs are dealt first, each to
    # the share that holds the fewest bytes yet, so that the shares take about as long.
    jobs = max(1, min(int(os.environ.get("COVERAGE_JOBS", "4")), len(inputs)))
    shares = build / "coverage" / "shares" / name
    shutil.rmtree(shares, ignore_errors=True)
    for number in range(jobs):
        (shares / str(number)).mkdir(parents=True)
    loads = [0] * jobs
    for index, path in enumerate(sorted(inputs, key=lambda path: -path.stat().st_size)):
        number = loads.index(min(loads))
        loads[number] += path.stat().st_size
        os.link(path, shares / str(number) / f"{index:05}")
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        lists = list(pool.map(lambda number: replay(str(build / f"fuzz-{name}"), shares / str(number), environment),
                              range(jobs)))
    shutil.rmtree(shares, ignore_errors=True)
    for number, text in enumerate(lists):
        if "COVERED_FUNC" not in text:
            sys.exit(f"fuzz-{name} gave no coverage for share {number}; the end of what it wrote:\n{text[-2000:]}")
    whole = "\n".join(lists)
    keep.write_text(whole)
    return whole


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
