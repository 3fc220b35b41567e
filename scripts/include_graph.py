#!/usr/bin/env python3
"""Which folder includes which: run at the top of a tree, `python3 scripts/include_graph.py [--edges A B]`.

Each quoted #include is resolved to the folder that holds a header of that name (the same
top-level folder first, as the build's include directories do).  Prints one line per pair of
folders `from -> to  count`, leaving out a folder's includes of itself.  With --edges A B it
prints, for every file under A that includes a header under B, the file and the headers.
"""
import os
import re
import subprocess
import sys
from collections import defaultdict

SOURCE = re.compile(r"\.(h|hpp|cpp|inc|def)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def tracked_files():
    out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                         capture_output=True, text=True, check=True)
    return [f for f in out.stdout.split() if SOURCE.search(f) and os.path.exists(f)]


def folder(path):
    return os.path.dirname(path)


def main():
    files = tracked_files()
    by_name = defaultdict(list)
    for f in files:
        by_name[os.path.basename(f)].append(f)
        # includes written with a folder part ("core/x.h") resolve by their tail
        parts = f.split("/")
        for i in range(1, len(parts) - 1):
            by_name["/".join(parts[i:])].append(f)

    def resolve(src, name):
        candidates = by_name.get(name) or by_name.get(os.path.basename(name)) or []
        if not candidates:
            return None
        top = src.split("/")[0]
        same_folder = [c for c in candidates if folder(c) == folder(src)]
        same_top = [c for c in candidates if c.split("/")[0] == top]
        # The kernel's include folders reach no one outside the kernel but the calendar's binding.
        outside_kernel = [c for c in candidates if not c.startswith("kernel/")]
        return (same_folder or same_top or outside_kernel or candidates)[0]

    edges = defaultdict(int)
    detail = defaultdict(lambda: defaultdict(list))
    for src in files:
        with open(src, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for name in INCLUDE.findall(text):
            target = resolve(src, name)
            if target is None or folder(target) == folder(src):
                continue
            edges[(folder(src), folder(target))] += 1
            detail[(folder(src), folder(target))][src].append(os.path.basename(target))

    if len(sys.argv) == 4 and sys.argv[1] == "--edges":
        a, b = sys.argv[2].rstrip("/"), sys.argv[3].rstrip("/")
        inside = lambda f, root: f == root or f.startswith(root + "/")
        for (src_dir, dst_dir), per_file in sorted(detail.items()):
            if inside(src_dir, a) and inside(dst_dir, b):
                for src, headers in sorted(per_file.items()):
                    print(f"{src}: {' '.join(sorted(set(headers)))}")
        return
    for (src_dir, dst_dir), count in sorted(edges.items()):
        print(f"{src_dir} -> {dst_dir}  {count}")


main()
