#!/usr/bin/env python3
"""Checks that two builds of squeaky play the same game: the same trace, frames and saves.

One build is the one under test (--squeaky, started through --launcher, e.g. an aarch64 build under
qemu-aarch64), the other the reference (--reference, started as it is, e.g. the x86-64 build). Both
replay each --replay recording headless, and the level 1 bot (wash_bot.py) plays each --bot-seed
on both with --record and --trace. Every trace must match line for line, and so must the bot's
record of frame times and input, what it printed (the frames it acted on), the store it read back
and every file the game left in its data folder (the saves). The first difference is printed with
its line; the exit code is 1 when there is one.

    tools/same_game.py --squeaky build/aarch64/app/squeaky --launcher qemu-aarch64 \\
        --reference build/release/app/squeaky --replay tests/tools/wash_level1_seed3.jsonl --bot-seed 3

Needs python3 and both builds.
"""
import argparse
import contextlib
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

import wash_bot
from squeaky_driver import DriverError, Game, launcher_words


def json_difference(a, b, path=""):
    """The first place where two JSON values differ, as (path, tested, reference), or None."""
    if isinstance(a, dict) and isinstance(b, dict) and sorted(a) == sorted(b):
        key_path = (json_difference(a[key], b[key], f"{path}.{key}") for key in sorted(a))
        return next((found for found in key_path if found), None)
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        item_path = (json_difference(x, y, f"{path}[{i}]") for i, (x, y) in enumerate(zip(a, b)))
        return next((found for found in item_path if found), None)
    return None if a == b else (path or ".", a, b)


def line_difference(a, b):
    """Where two lines differ: the first differing JSON field when both are JSON, else the lines."""
    try:
        found = json_difference(json.loads(a), json.loads(b))
    except ValueError:
        found = None
    if found:
        path, ours, theirs = found
        shown = (json.dumps(value)[:300] for value in (ours, theirs))
        return "at {}\n  tested:    {}\n  reference: {}".format(path, *shown)
    return f"\n  tested:    {a[:300]}\n  reference: {b[:300]}"


def first_difference(name, ours, theirs):
    """None when the texts are equal, else where they first part, line by line."""
    ours_lines = ours.splitlines()
    theirs_lines = theirs.splitlines()
    for number, (a, b) in enumerate(zip(ours_lines, theirs_lines), start=1):
        if a != b:
            return f"{name} line {number} {line_difference(a, b)}"
    if len(ours_lines) != len(theirs_lines):
        return f"{name}: {len(ours_lines)} lines tested, {len(theirs_lines)} in the reference"
    return None


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return file.read()
    except FileNotFoundError:
        return ""


def saved_files(folder):
    """Every file the game left in FOLDER, by name, as text (a record is small). Folders are left
    out: baked/ is the picture cache, made by the renderer, not a save."""
    return {name: read_text(os.path.join(folder, name)) for name in sorted(os.listdir(folder))
            if os.path.isfile(os.path.join(folder, name))}


def compare_folders(what, ours, theirs):
    ours_files = saved_files(ours)
    theirs_files = saved_files(theirs)
    if sorted(ours_files) != sorted(theirs_files):
        return [f"{what}: saved files {sorted(ours_files)} tested, {sorted(theirs_files)} in the reference"]
    found = (first_difference(f"{what}: saved {name}", ours_files[name], theirs_files[name]) for name in ours_files)
    return [d for d in found if d]


class WatchedGame(Game):
    """A driven game that writes where everything is (every object with a mesh or an interface
    rectangle: position, rotation, scale, screen point) every EVERY frames, one JSON line each."""

    def __init__(self, *args, state_path, every=30, **kwargs):
        super().__init__(*args, **kwargs)
        self.state = open(state_path, "w", encoding="utf-8")
        self.every = every

    def step(self, frames=1):
        answer = None
        while frames > 0:
            chunk = min(frames, self.every - self.frame % self.every)
            answer = super().step(chunk)
            frames -= chunk
            if self.frame % self.every == 0:
                self.snapshot()
        return answer

    def snapshot(self):
        objects = self.find(component="MeshRenderer") + self.find(component="UIRect")
        self.state.write(json.dumps({"frame": self.frame, "scene": self.scene, "objects": objects},
                                    sort_keys=True) + "\n")

    def close(self):
        super().close()
        self.state.close()


class Side:
    """One build: its executable, how it is started, and a scratch folder per run."""

    def __init__(self, name, squeaky, launcher, content, scratch):
        self.name = name
        self.squeaky = squeaky
        self.launcher = launcher
        self.content = content
        self.scratch = scratch

    def folder(self, run):
        path = os.path.join(self.scratch, self.name, run)
        os.makedirs(os.path.join(path, "data"))
        return path

    def replay(self, recording, run):
        folder = self.folder(run)
        command = launcher_words(self.launcher) + [
            self.squeaky, "--replay", recording, "--headless", "--content", self.content,
            "--data-dir", os.path.join(folder, "data"), "--trace", os.path.join(folder, "trace.jsonl")]
        done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=900)
        if done.returncode != 0:
            raise DriverError(f"{self.name} replay of {recording} exited {done.returncode}: {done.stderr.strip()}")
        return folder

    def game(self, folder, seed, scene=None):
        extra = ["--record", os.path.join(folder, "record.jsonl"), "--trace", os.path.join(folder, "trace.jsonl")]
        return WatchedGame(self.squeaky, self.content, seed, scene=scene, data_dir=os.path.join(folder, "data"),
                           extra_args=extra, launcher=self.launcher, state_path=os.path.join(folder, "state.jsonl"))

    def bot(self, seed, run):
        folder = self.folder(run)
        printed = io.StringIO()
        with self.game(folder, seed) as game:
            with contextlib.redirect_stdout(printed):
                wash_bot.play(game, "wanted", 160)
            store = game.store()
        with open(os.path.join(folder, "bot.txt"), "w", encoding="utf-8") as file:
            file.write(printed.getvalue())
            file.write("store: " + json.dumps(store, sort_keys=True) + "\n")
        return folder

    def idle(self, scene, seed, frames, run):
        folder = self.folder(run)
        with self.game(folder, seed, scene) as game:
            game.step(frames)
        return folder


def compare_runs(what, tested, reference, files):
    differences = []
    for name in files:
        difference = first_difference(f"{what}: {name}", read_text(os.path.join(tested, name)),
                                      read_text(os.path.join(reference, name)))
        if difference:
            differences.append(difference)
    if not read_text(os.path.join(reference, "trace.jsonl")):
        differences.append(f"{what}: the reference wrote no trace")
    return differences + compare_folders(what, os.path.join(tested, "data"), os.path.join(reference, "data"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", required=True, help="the build under test")
    parser.add_argument("--launcher", default=None,
                        help="what starts it, e.g. qemu-aarch64 (default: SQUEAKY_LAUNCHER)")
    parser.add_argument("--reference", required=True, help="the build it must agree with, started as it is")
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "content"))
    parser.add_argument("--replay", action="append", default=[], help="a recording both replay (repeatable)")
    parser.add_argument("--bot-seed", type=int, action="append", default=[],
                        help="a seed the level 1 bot plays on both (repeatable)")
    parser.add_argument("--scene", action="append", default=[],
                        help="a scene both run untouched for --frames frames on --seed (repeatable)")
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--seed", type=int, default=5)
    args = parser.parse_args()
    for path in (args.squeaky, args.reference):
        if not os.access(path, os.X_OK):
            sys.exit(f"same_game: no squeaky at {path}; build it first")
    if not args.replay and not args.bot_seed and not args.scene:
        sys.exit("same_game: nothing to compare; give --replay FILE, --bot-seed N or --scene NAME")

    scratch = tempfile.mkdtemp(prefix="squeaky-same-game-")
    try:
        tested = Side("tested", args.squeaky, args.launcher, args.content, scratch)
        reference = Side("reference", args.reference, "", args.content, scratch)
        differences = []
        runs = 0
        try:
            for index, recording in enumerate(args.replay):
                what = f"replay of {recording}"
                run = f"replay{index}"
                differences += compare_runs(what, tested.replay(recording, run), reference.replay(recording, run),
                                            ["trace.jsonl"])
                runs += 1
            for seed in args.bot_seed:
                what = f"bot on seed {seed}"
                run = f"bot{seed}"
                differences += compare_runs(what, tested.bot(seed, run), reference.bot(seed, run),
                                            ["bot.txt", "record.jsonl", "trace.jsonl", "state.jsonl"])
                runs += 1
            for scene in args.scene:
                what = f"scene {scene} untouched"
                run = f"scene-{scene}"
                differences += compare_runs(what, tested.idle(scene, args.seed, args.frames, run),
                                            reference.idle(scene, args.seed, args.frames, run),
                                            ["trace.jsonl", "state.jsonl"])
                runs += 1
        except DriverError as error:
            sys.exit(f"same_game: {error}")
        for difference in differences:
            print(difference)
        if differences:
            sys.exit(f"same_game: the builds differ ({len(differences)} differences)")
        print(f"same_game: {runs} runs, the same trace, frames and saves on both builds")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
