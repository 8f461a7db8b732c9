#!/usr/bin/env python3
"""Formats the game's content JSON so that a scene reads at a glance, or checks that it is.

    python3 tools/format_content.py content tests/content          rewrites what is not formatted
    python3 tools/format_content.py --check content tests/content  lists it and exits 1

The layout: two spaces of indent; keys in the order they are written; a list or object that fits
on one line of at most 100 columns stays on one line ([0, 1.5, -2], {"class": "Image", "color":
[1, 1, 1, 1]}), except an object holding "objects", "children" or "components", whose parts always
get a line each so that the tree of objects shows; everything else one element a line. Numbers
keep the digits they were written with (0.50 stays 0.50), strings are written with JSON's escapes
only where needed. A formatted file ends with one newline.

Formatting never changes what a file means: the result is parsed again and compared with the
original (a difference is a bug here, and the file is left alone). A file that is not valid JSON,
or that has an object with a key twice (the game would read only one of them), is reported and
left alone. A folder may list files that are meant to stay as they are (test content that is
broken on purpose) in a file `.formatignore`, one name or glob a line, relative to that folder.

Scripts that write content can call format_text(value) to write it formatted in the first place.
Needs python3 only.
"""
import argparse
import fnmatch
import json
import os
import sys

WIDTH = 100
INDENT = "  "
TREE_KEYS = ("objects", "children", "components")


class Number:
    """A number as it was written, so that formatting keeps its digits."""

    def __init__(self, text):
        self.text = text


class DuplicateKey(ValueError):
    pass


def _pairs(pairs):
    keys = set()
    for key, _ in pairs:
        if key in keys:
            raise DuplicateKey(f'the key "{key}" is there twice in one object; keep one')
        keys.add(key)
    return dict(pairs)


def parse(text):
    """The document of TEXT with its numbers as written; raises ValueError on bad JSON."""
    return json.loads(text, parse_int=Number, parse_float=Number, object_pairs_hook=_pairs)


def _scalar(value):
    if isinstance(value, Number):
        return value.text
    return json.dumps(value, ensure_ascii=False)


def _one_line(value):
    """VALUE on one line, or None when it must be spread over lines."""
    if isinstance(value, dict):
        if any(key in value for key in TREE_KEYS) and value:
            return None
        parts = []
        for key, item in value.items():
            inner = _one_line(item)
            if inner is None:
                return None
            parts.append(f"{json.dumps(key, ensure_ascii=False)}: {inner}")
        return "{" + ", ".join(parts) + "}"
    if isinstance(value, list):
        parts = []
        for item in value:
            inner = _one_line(item)
            if inner is None:
                return None
            parts.append(inner)
        return "[" + ", ".join(parts) + "]"
    return _scalar(value)


def _write(value, indent, prefix, suffix, out):
    """Appends the lines of VALUE at INDENT, after PREFIX ('"key": ' or '') and before SUFFIX."""
    flat = _one_line(value)
    if flat is not None and len(indent) + len(prefix) + len(flat) + len(suffix) <= WIDTH:
        out.append(indent + prefix + flat + suffix)
        return
    if isinstance(value, dict):
        out.append(indent + prefix + "{")
        items = list(value.items())
        for i, (key, item) in enumerate(items):
            comma = "," if i + 1 < len(items) else ""
            _write(item, indent + INDENT, json.dumps(key, ensure_ascii=False) + ": ", comma, out)
        out.append(indent + "}" + suffix)
    elif isinstance(value, list):
        out.append(indent + prefix + "[")
        for i, item in enumerate(value):
            _write(item, indent + INDENT, "", "," if i + 1 < len(value) else "", out)
        out.append(indent + "]" + suffix)
    else:
        # A scalar longer than the line (a long text) stays whole
        out.append(indent + prefix + _scalar(value) + suffix)


def format_text(value):
    """VALUE (parsed by parse(), or plain Python values) as formatted text, ending in a newline."""
    out = []
    _write(value, "", "", "", out)
    return "\n".join(out) + "\n"


def format_file_text(text):
    """The formatted form of the file text TEXT; raises ValueError when it cannot be formatted."""
    formatted = format_text(parse(text))
    if json.loads(formatted) != json.loads(text):
        raise ValueError("formatting would change what the file means (a bug in format_content.py)")
    return formatted


def _ignored(path):
    """Whether a .formatignore beside PATH or in a folder above it names it."""
    folder = os.path.dirname(os.path.abspath(path))
    while True:
        listing = os.path.join(folder, ".formatignore")
        if os.path.isfile(listing):
            relative = os.path.relpath(os.path.abspath(path), folder)
            with open(listing, encoding="utf-8") as f:
                for line in f:
                    pattern = line.strip()
                    if pattern and not pattern.startswith("#") and fnmatch.fnmatch(relative, pattern):
                        return True
        parent = os.path.dirname(folder)
        if parent == folder:
            return False
        folder = parent


def json_files(paths):
    """The .json files of PATHS (files, or folders walked in name order), ignored ones left out."""
    found = []
    for path in paths:
        if os.path.isfile(path):
            found.append(path)
            continue
        if not os.path.isdir(path):
            raise FileNotFoundError(f"{path}: no such file or folder")
        for root, dirs, files in os.walk(path):
            dirs.sort()
            found.extend(os.path.join(root, name) for name in sorted(files) if name.endswith(".json"))
    return [path for path in found if not _ignored(path)]


def main(argv):
    parser = argparse.ArgumentParser(description="Formats content JSON so that a scene reads at a glance.")
    parser.add_argument("paths", nargs="+", help="content folders or .json files")
    parser.add_argument("--check", action="store_true", help="change nothing; list what is not formatted, exit 1 if any")
    args = parser.parse_args(argv)
    try:
        files = json_files(args.paths)
    except FileNotFoundError as e:
        print(e, file=sys.stderr)
        return 2

    unformatted, broken = [], []
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            formatted = format_file_text(text)
        except ValueError as e:
            broken.append(f"{path}: {e}")
            continue
        if formatted == text:
            continue
        unformatted.append(path)
        if not args.check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(formatted)

    for line in broken:
        print(line, file=sys.stderr)
    if args.check:
        for path in unformatted:
            print(f"{path}: not formatted (python3 tools/format_content.py {path})")
        if unformatted:
            print(f"{len(unformatted)} of {len(files)} content files are not formatted: "
                  "run python3 tools/format_content.py on them")
    elif unformatted:
        print(f"formatted {len(unformatted)} of {len(files)} content files")
    return 1 if broken or (args.check and unformatted) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
