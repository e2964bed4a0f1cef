#!/usr/bin/env python3
"""Fails on an include that points up the layers: from a game folder to a folder listed
after it in game/CMakeLists.txt, or from engine/ or framework/ to game/; and on a game
folder's library that links the library of a later folder. Test folders are
not checked: they mirror the folder under test, and the player and content fixtures
span folders on purpose."""
import pathlib
import re
import sys

# The folder, or nothing for a file at the top of game/ (above every folder).
INCLUDE = re.compile(r'^\s*#\s*include\s*"game/(?:([^"/]+)/)?')
ANY_GAME = re.compile(r'^\s*#\s*include\s*"game/')
LINK = re.compile(r"\btw_game(?:_(\w+))?\b")


def folder_order(root):
    text = (root / "game" / "CMakeLists.txt").read_text()
    block = re.search(r"set\(TW_GAME_FOLDERS\s+([^)]*)\)", text)
    if not block:
        sys.exit("check_layers: no set(TW_GAME_FOLDERS ...) in game/CMakeLists.txt")
    return [w for w in block.group(1).split() if not w.startswith("#")]


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    order = folder_order(root)
    rank = {name: i for i, name in enumerate(order)}
    faults = []
    for name in order:
        for path in sources(root / "game" / name):
            for n, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                target = m and (m.group(1) or "game")
                if m and rank.get(target, len(order)) > rank[name]:
                    faults.append(f"{path.relative_to(root)}:{n}: {name} includes {target}")
        cmake = root / "game" / name / "CMakeLists.txt"
        lines = cmake.read_text().splitlines() if cmake.exists() else []
        for n, line in enumerate(lines, 1):
            for m in LINK.finditer(line.split("#")[0]):
                target = m.group(1) or "game"
                if target != name and rank.get(target, len(order)) > rank[name]:
                    faults.append(f"{cmake.relative_to(root)}:{n}: {name} links {target}")
    for base in ("engine", "framework"):
        for path in sources(root / base):
            for n, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                if ANY_GAME.match(line):
                    faults.append(f"{path.relative_to(root)}:{n}: {base} includes game")
    for fault in faults:
        print(fault)
    print(f"check_layers: {len(faults)} include(s) or link(s) point up across {len(order)} game folders")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
