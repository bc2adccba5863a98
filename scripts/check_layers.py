#!/usr/bin/env python3
"""Checks that #include lines follow the project's layers.

The layers, bottom-up, are listed once in LAYERS: a file may include its own
folder and folders of lower layers, never a folder of its own layer's
neighbours or of a layer above. Inside a folder that has a `framework/`
subfolder (tools/), the framework is below the kinds beside it: a kind may use
the framework and the other kinds, the framework no kind. Folders beside the
layers say in BESIDE which folders they may use. Outside platform/ no file
includes a Qt header, and inside it only the *_qt.h headers and .cpp files do.

Usage: check_layers.py [ROOT]   (exit status 1 and one line per fault)
"""
import os
import re
import sys

# Bottom-up. Folders in one tuple are one layer: neither uses the other.
LAYERS = [
    ("platform",),
    ("resources",),
    ("runtime",),
    ("core",),
    ("library",),
    ("tools",),
    ("views", "files"),
    ("shell",),
]

# Folders beside the layers and the folders each may include.
BESIDE = {
    "ctlset": (),
    "install": ("platform",),
    "cli": ("platform", "resources", "runtime", "core", "library"),
    # The fuzz targets also take in the data file readers of files/ and the
    # installer's readers of install/.
    "fuzz": ("platform", "resources", "runtime", "core", "library", "files", "install"),
}

SOURCE_SUFFIXES = (".h", ".cpp", ".c")
SKIPPED = {".git", "tests"}  # top-level folders that hold no layered code
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Qt|^Q[A-Z]")


def allowed_folders(folder):
    """The top-level folders a file of `folder` may include, or None when
    `folder` is not one the check knows."""
    if folder in BESIDE:
        return {folder, *BESIDE[folder]}
    for rank, layer in enumerate(LAYERS):
        if folder in layer:
            below = {f for lower in LAYERS[:rank] for f in lower}
            return below | {folder}
    return None


def include_fault(source, target):
    """Why `source` (a path relative to the root) may not include the project
    header `target`, or None when it may."""
    src_parts = source.split("/")
    dst_parts = target.split("/")
    allowed = allowed_folders(src_parts[0])
    if allowed is None:
        return f"{src_parts[0]}/ is not in the layer list of scripts/check_layers.py"
    if dst_parts[0] not in allowed:
        return f"{src_parts[0]}/ may not include {dst_parts[0]}/ (a layer above or beside it)"
    if (src_parts[0] == dst_parts[0] and len(src_parts) > 2 and len(dst_parts) > 2
            and src_parts[1] == "framework" and dst_parts[1] not in ("framework", "tests")):
        return f"{src_parts[0]}/framework/ may not include {src_parts[0]}/{dst_parts[1]}/ (a kind above it)"
    return None


def qt_fault(source):
    """Why `source` may not include a Qt header, or None when it may."""
    if not source.startswith("platform/"):
        return "only platform/ includes Qt headers"
    if source.endswith(".h") and not source.endswith("_qt.h") and "/tests/" not in source:
        return "a platform header other than *_qt.h includes a Qt header"
    return None


def project_folders(root):
    return {d for d in os.listdir(root)
            if os.path.isdir(os.path.join(root, d)) and d not in SKIPPED}


def check(root):
    """Every fault under `root`, as 'path:line: include: reason' lines."""
    faults = []
    folders = project_folders(root)
    for top in sorted(folders):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                source = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, target = m.groups()
                        if kind == '"' and target.split("/")[0] in folders:
                            reason = include_fault(source, target)
                        elif kind == "<" and QT_HEADER.match(target):
                            reason = qt_fault(source)
                        else:
                            reason = None
                        if reason:
                            faults.append(f"{source}:{number}: {target}: {reason}")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) break the layers")
        return 1
    print("check_layers: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
