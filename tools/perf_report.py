#!/usr/bin/env python3
"""Measures the game's performance goals, each beside its anchor, in one run, and writes the table.

    python3 tools/perf_report.py                      # everything, 5 paired start-ups
    python3 tools/perf_report.py --repeat 9 --write docs/performance.md
    python3 tools/perf_report.py --only start size    # some of the goals

What it measures (Release build of squeaky, SDL's offscreen driver, Mesa's llvmpipe):
- size: the stripped executable plus every file of content/, against 4 MB.
- start: from launching the process to its first frame drawn, shown and finished, `squeaky --scene
  Game1 --frames 4` (a new scene's first frames are held unshown while starts made by starts are
  due, three at most: Game1 shows its third), against a bare SDL2 + GLES 3 program that opens the same window and context and
  clears one frame (bench/startup/bare_clear.cpp, compiled here). Runs are paired (bare, game,
  then game, bare, alternating) so that both see the same load; the ratio is taken per pair. A
  first start with an empty data folder (pictures and the font atlas being baked) is shown apart.
- frames: every mini-game's level played whole by its bot or checker in tools/, drawn in a
  540 x 960 window (their games get --stats through SQUEAKY_STATS_DIR, squeaky_driver.py); the
  median, p99 and worst frame per scene, every frame counted, and the scene's load, which runs
  behind the last frame of the scene before.
- memory: the peak resident memory of an ordinary window run (Game1, 600 frames) with and without
  --stats, of the bare program, and of each driven window level above.
- headless: the same levels played headless and recorded, their frames' p99, then each recording
  replayed (`--replay`): the level's game time over the frame loop's time and over the whole
  process's.
- lookups and allocation: scene_bench's lookups at 10 and 100,000 objects (when the build has
  the benchmarks) and the suite's steady-frame allocation tests.

The machine is shared: the load average is printed with each figure; read a figure taken under a
high load as an upper bound. Needs python3, a C++ compiler, pkg-config, SDL2 and GLES headers.
"""
import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
LIMIT_BYTES = 4_000_000
FRAME_BUDGET_MS = 16.7
WINDOW = "540x960"
START_FRAMES = 4  # the most frames a new scene holds unshown, and one more

# The first level of every mini-game, in a row from the title, as tools/squeaky_bot.py plays them
SCENES = ["Main", "Game1", "Game2", "Game3", "Game4", "Game5", "Game6", "Game7"]
PLAY = ["tools/squeaky_bot.py", "--levels", "7"]


def load_average():
    return os.getloadavg()[0]


def spread(values, unit="", digits=0):
    values = sorted(values)
    form = f"{{:.{digits}f}}"
    med = form.format(statistics.median(values))
    return f"{med}{unit} ({form.format(values[0])}-{form.format(values[-1])})" if len(values) > 1 else med + unit


def run_child(args, env=None, stdin=None):
    """Runs one process; (wall seconds, stdout, peak resident MiB of the child)."""
    began = time.time_ns()
    child = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             stdin=subprocess.DEVNULL if stdin is None else stdin, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    ended = time.time_ns()
    if child.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} exited with {child.returncode}")
    return began, ended, out, usage.ru_maxrss / 1024.0


def offscreen_env(**extra):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    env.update(extra)
    return env


def build_anchor(folder):
    source = os.path.join(ROOT, "bench", "startup", "bare_clear.cpp")
    target = os.path.join(folder, "bare_clear")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "glesv2"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run([os.environ.get("CXX", "c++"), "-O2", "-std=c++20", "-Wall", "-Wextra", "-Werror", source,
                    "-o", target] + flags, check=True)
    return target


# The goals

def measure_size(squeaky, content, scratch):
    stripped = os.path.join(scratch, "squeaky.stripped")
    subprocess.run(["strip", "-o", stripped, squeaky], check=True)
    binary = os.path.getsize(stripped)
    files = sum(os.path.getsize(p) for p in glob.glob(os.path.join(content, "**"), recursive=True)
                if os.path.isfile(p))
    total = binary + files
    return [{"goal": "stripped binary + content", "anchor": f"{LIMIT_BYTES / 1e6:.1f} MB",
             "figure": f"{total / 1e6:.2f} MB ({binary / 1e6:.2f} + {files / 1e6:.2f})",
             "met": total <= LIMIT_BYTES, "load": load_average()}]


def first_frame_ms(began, out):
    return (json.loads(out)["first_frame_unix_ns"] - began) / 1e6


def game_start(squeaky, content, data, scratch, scene="Game1"):
    stats = os.path.join(scratch, "start.json")
    began, ended, _, _ = run_child([squeaky, "--content", content, "--scene", scene, "--window", WINDOW,
                                    "--frames", str(START_FRAMES), "--seed", "1", "--data-dir", data, "--stats", stats],
                                   offscreen_env())
    with open(stats) as file:
        first = (json.load(file)["first_frame_unix_ns"] - began) / 1e6
    return first, (ended - began) / 1e6


def bare_start(anchor):
    began, ended, out, _ = run_child([anchor] + WINDOW.split("x"), offscreen_env())
    return first_frame_ms(began, out), (ended - began) / 1e6


def measure_start(squeaky, content, anchor, scratch, repeat):
    data = os.path.join(scratch, "start-data")
    fresh = os.path.join(scratch, "fresh-data")
    shutil.rmtree(fresh, ignore_errors=True)
    loads = [load_average()]
    bare_first, _ = bare_start(anchor)
    cold_first, _ = game_start(squeaky, content, fresh, scratch)
    game_start(squeaky, content, data, scratch)  # bakes the data folder's pictures and atlas
    ratios, whole_ratios, games, bares = [], [], [], []
    for i in range(repeat):
        order = [0, 1] if i % 2 == 0 else [1, 0]
        pair = {}
        for which in order:
            pair[which] = bare_start(anchor) if which == 0 else game_start(squeaky, content, data, scratch)
        bares.append(pair[0][0])
        games.append(pair[1][0])
        ratios.append(pair[1][0] / pair[0][0])
        whole_ratios.append(pair[1][1] / pair[0][1])
        loads.append(load_average())
    load = max(loads)
    return [
        {"goal": "start to the first drawn frame of Game1", "anchor": f"bare clear {spread(bares, ' ms')}",
         "figure": f"{spread(games, ' ms')}, {spread(ratios, 'x', 2)}", "met": statistics.median(ratios) <= 1.5,
         "load": load},
        {"goal": f"whole process (--frames {START_FRAMES}), game over bare", "anchor": "", "figure": spread(whole_ratios, "x", 2),
         "met": None, "load": load},
        {"goal": "first start ever (empty data folder: baking)", "anchor": f"bare clear {bare_first:.0f} ms",
         "figure": f"{cold_first:.0f} ms, {cold_first / bare_first:.2f}x", "met": None, "load": load},
    ]


def play_levels(content, squeaky, scratch, window):
    """Plays the levels with their game measured; {"ok", "games": [(path, stats)], "error"}."""
    folder = tempfile.mkdtemp(prefix="levels-", dir=scratch)
    env = offscreen_env(SQUEAKY_STATS_DIR=folder)
    if window:
        env["SQUEAKY_STATS_WINDOW"] = WINDOW
    args = [sys.executable, os.path.join(ROOT, PLAY[0]), "--squeaky", squeaky, "--content", content] + PLAY[1:]
    finished = subprocess.run(args, env=env, capture_output=True, text=True, cwd=ROOT)
    games = []
    for path in sorted(glob.glob(os.path.join(folder, "game-*.json"))):
        with open(path) as file:
            games.append((path, json.load(file)))
    said = (finished.stdout + finished.stderr).strip().splitlines()
    return {"ok": finished.returncode == 0, "games": games, "error": said[-1:] if finished.returncode else []}


def longest(games, scene):
    """The game that spent the most frames in SCENE (the whole level), with its figures there."""
    best = None
    for path, stats in games:
        for figures in stats.get("scenes", []):
            if figures["name"] == scene and (best is None or figures["frames"] > best[2]["frames"]):
                best = (path, stats, figures)
    return best


def measure_frames(content, squeaky, scratch):
    load = load_average()
    played = play_levels(content, squeaky, scratch, window=True)
    result = played
    rows = []
    for scene in SCENES:
        found = longest(result["games"], scene)
        if found is None:
            rows.append({"goal": f"{scene} frames in a {WINDOW} window", "anchor": "",
                         "figure": "not measured: " + " ".join(result["error"]), "met": False, "load": load})
            continue
        _, stats, figures = found
        note = "" if result["ok"] else " (its tool failed)"
        worst = figures["max_ms"]
        rows.append({"goal": f"{scene}: {figures['frames']} frames in a {WINDOW} window{note}",
                     "anchor": f"clear + present {stats['clear_and_present']['median_ms']:.2f} ms",
                     "figure": f"median {figures['median_ms']:.1f}, p99 {figures['p99_ms']:.1f}, worst {worst:.1f} ms"
                               f" (frame {figures['slowest'][0]['frame']}); load {figures.get('load_ms', 0):.0f} ms",
                     "met": worst <= FRAME_BUDGET_MS, "load": max(load, load_average())})
    memory = [(os.path.basename(path), stats["peak_resident_mib"]) for path, stats in result["games"]]
    return rows, memory


def measure_memory(squeaky, content, anchor, scratch, driven):
    data = os.path.join(scratch, "start-data")
    stats = os.path.join(scratch, "memory.json")
    base = [squeaky, "--content", content, "--scene", "Game1", "--window", WINDOW, "--frames", "600", "--seed",
            "1", "--data-dir", data]
    load = load_average()
    _, _, _, plain = run_child(base, offscreen_env())
    _, _, _, measured = run_child(base + ["--stats", stats], offscreen_env())
    with open(stats) as file:
        reported = json.load(file)["peak_resident_mib"]
    _, _, _, bare = run_child([anchor] + WINDOW.split("x"), offscreen_env())
    rows = [{"goal": "peak resident, window run (Game1, 600 frames)", "anchor": f"bare clear {bare:.0f} MiB",
             "figure": f"{plain:.0f} MiB; with --stats {measured:.0f} MiB (it reports {reported:.0f})",
             "met": plain * 1.048576 <= 150 and abs(measured - plain) <= 5, "load": load}]
    if driven:
        peaks = [peak for _, peak in driven]
        worst = max(driven, key=lambda item: item[1])
        rows.append({"goal": "peak resident, driven window levels", "anchor": "",
                     "figure": f"{spread(peaks, ' MiB')}, most {worst[1]:.0f} MiB in {worst[0]}",
                     "met": max(peaks) * 1.048576 <= 150, "load": load})
    return rows


def measure_headless(content, squeaky, scratch):
    """The levels played headless and recorded, then the recording replayed."""
    load = load_average()
    played = play_levels(content, squeaky, scratch, window=False)
    if not played["games"]:
        return [{"goal": "headless levels", "anchor": "", "figure": "not measured: " + " ".join(played["error"]),
                 "met": False, "load": load}]
    path, _ = max(played["games"], key=lambda game: game[1]["game"]["frames"])
    data = os.path.join(scratch, "start-data")
    replayed = os.path.join(scratch, "replay.json")
    began, ended, _, _ = run_child([squeaky, "--replay", path[:-len(".json")] + ".rec", "--content", content,
                                    "--data-dir", data, "--stats", replayed])
    with open(replayed) as file:
        replay = json.load(file)
    game_seconds = replay["game"]["frames"] / 60.0
    loop = replay["game"]["total_ms"] / 1000.0
    process = (ended - began) / 1e9
    load = max(load, load_average())
    rows = [{"goal": f"headless replay of the {len(replay['scenes'])} scenes ({replay['game']['frames']} frames, "
                     f"{game_seconds:.0f} s of play)",
             "anchor": "500x real time",
             "figure": f"{game_seconds / process:.0f}x whole process ({process * 1000:.0f} ms), "
                       f"{game_seconds / max(loop, 1e-9):.0f}x frame loop",
             "met": game_seconds / process >= 500, "load": load}]
    for figures in replay["scenes"]:
        rows.append({"goal": f"{figures['name']} headless frames ({figures['frames']})", "anchor": "p99 0.3 ms",
                     "figure": f"median {figures['median_ms']:.3f}, p99 {figures['p99_ms']:.3f}, "
                               f"worst {figures['max_ms']:.2f} ms; load {figures.get('load_ms', 0):.0f} ms",
                     "met": figures["p99_ms"] <= 0.3, "load": load})
    return rows


def measure_lookups(build):
    rows = []
    bench = os.path.join(build, "bench", "scene", "scene_bench")
    if os.access(bench, os.X_OK):
        out = subprocess.run([bench, "--benchmark_filter=BM_Find", "--benchmark_format=json"],
                             capture_output=True, text=True, check=True).stdout
        times = {b["name"]: b["real_time"] for b in json.loads(out)["benchmarks"]}
        for name in ("BM_FindByName", "BM_FindWithTag"):
            small, large = times.get(f"{name}/10"), times.get(f"{name}/100000")
            if small and large:
                rows.append({"goal": f"{name[3:]} at 100,000 objects", "anchor": f"10 objects {small:.0f} ns",
                             "figure": f"{large:.0f} ns ({large / small:.1f}x)", "met": large / small <= 3,
                             "load": load_average()})
    tests = subprocess.run(["ctest", "--test-dir", build, "-R", "Allocat|WithoutAllocating|AllocatesNothing"],
                           capture_output=True, text=True, env=offscreen_env())
    summary = [line for line in tests.stdout.splitlines() if "tests passed" in line]
    rows.append({"goal": "steady frames allocate nothing (the suite's allocation tests)", "anchor": "",
                 "figure": summary[0].strip() if summary else "not run", "met": tests.returncode == 0,
                 "load": load_average()})
    return rows


# The table

def table(rows):
    lines = ["| goal | anchor | figure | met | load |", "| --- | --- | --- | :-: | ---: |"]
    for row in rows:
        met = {True: "yes", False: "**no**", None: ""}[row["met"]]
        lines.append(f"| {row['goal']} | {row['anchor']} | {row['figure']} | {met} | {row['load']:.0f} |")
    return "\n".join(lines)


def write_table(path, text):
    begin, end = "<!-- perf_report table -->", "<!-- end of perf_report table -->"
    with open(path) as file:
        document = file.read()
    block = f"{begin}\n{text}\n{end}"
    if begin in document and end in document:
        document = document[:document.index(begin)] + block + document[document.index(end) + len(end):]
    else:
        document += "\n" + block + "\n"
    with open(path, "w") as file:
        file.write(document)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--repeat", type=int, default=5, help="paired start-ups")
    parser.add_argument("--only", nargs="+", choices=["size", "start", "frames", "memory", "headless", "lookups"])
    parser.add_argument("--write", help="put the table into this markdown file (docs/performance.md)")
    args = parser.parse_args()
    squeaky = os.path.join(args.build, "app", "squeaky")
    if not os.access(squeaky, os.X_OK):
        sys.exit(f"perf_report: no squeaky at {squeaky}; build the release preset first")
    content = os.path.abspath(args.content)
    wanted = set(args.only or ["size", "start", "frames", "memory", "headless", "lookups"])
    scratch = tempfile.mkdtemp(prefix="squeaky-perf-")
    try:
        anchor = build_anchor(scratch)
        rows, driven = [], []
        if "size" in wanted:
            rows += measure_size(squeaky, content, scratch)
        if "start" in wanted or "memory" in wanted:
            start = measure_start(squeaky, content, anchor, scratch, args.repeat)
            rows += start if "start" in wanted else []
        if "frames" in wanted:
            frames, driven = measure_frames(content, squeaky, scratch)
            rows += frames
        if "memory" in wanted:
            rows += measure_memory(squeaky, content, anchor, scratch, driven)
        if "headless" in wanted:
            rows += measure_headless(content, squeaky, scratch)
        if "lookups" in wanted:
            rows += measure_lookups(args.build)
        text = table(rows)
        print(text)
        if args.write:
            write_table(args.write, text)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
