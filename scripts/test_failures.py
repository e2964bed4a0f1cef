#!/usr/bin/env python3
"""After a failed ctest run: prints the output of every failed test again, last, where a log
that keeps only its tail still shows why; then runs the failed tests once more.

Exits 0 only when every failed test passes on that second run, and then names them as
flaky, so that the first failure stays on record. Usage: test_failures.py BUILD_DIR
"""
import os
import subprocess
import sys

KEEP_LINES = 80


def failed_names(temporary):
    path = os.path.join(temporary, "LastTestsFailed.log")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line.strip().split(":", 1)[1] for line in f if ":" in line]


def outputs(temporary, names):
    """The output of each named test in LastTest.log, by name."""
    path = os.path.join(temporary, "LastTest.log")
    found = {}
    if not os.path.exists(path):
        return found
    wanted = set(names)
    current, lines, inside = None, [], False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if " Test: " in line and not inside:
                name = line.split(" Test: ", 1)[1].strip()
                current = name if name in wanted else None
                lines = []
            elif current and line == "Output:":
                inside = True
            elif inside and line == "<end of output>":
                found[current] = lines[1:]  # the first line is a rule
                inside, current = False, None
            elif inside:
                lines.append(line)
    return found


def main():
    build = sys.argv[1]
    temporary = os.path.join(build, "Testing", "Temporary")
    names = failed_names(temporary)
    if not names:
        print("test_failures: no failed tests recorded")
        return 1
    texts = outputs(temporary, names)
    for name in names:
        print("=" * 30, "FAILED:", name)
        lines = texts.get(name, ["(no output recorded)"])
        if len(lines) > KEEP_LINES:
            print(f"... {len(lines) - KEEP_LINES} earlier lines left out ...")
        print("\n".join(lines[-KEEP_LINES:]))
    print("=" * 30, f"running the {len(names)} failed test(s) once more")
    again = subprocess.run(["ctest", "--rerun-failed", "--output-on-failure"], cwd=build)
    if again.returncode != 0:
        print("test_failures: still failing:", ", ".join(failed_names(temporary)))
        return 1
    print("test_failures: FLAKY, failed once and passed on the second run:", ", ".join(names))
    return 0


if __name__ == "__main__":
    sys.exit(main())
