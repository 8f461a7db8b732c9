#!/usr/bin/env python3
"""A soak of the whole game: the bot plays N levels in a row from a fresh store with a fumbling
hand's extra input (tools/squeaky_bot.py --fumble), best on a sanitizer build, and the game's
resident memory is watched.

    tools/soak.py --squeaky build/asan/app/squeaky --levels 1000
    tools/soak.py --levels 25 --every 5        (a release build, a short check)

Every --every levels it prints a sample: the level, frames, game and wall time, losses so far and
the game process's resident memory (VmRSS of /proc/PID/status). At the end a summary: levels,
frames, game time, wall time, losses and restarts, fumbles, crashes, stuck levels, sanitizer
reports, RSS first/last/max and the growth per 100 levels after the warm-up.

Memory is judged flat when the least-squares slope of the samples taken after --warm-up levels
is at most --max-growth MB per 100 levels. The warm-up is there because the first levels fill
caches that are kept (pictures painted, sounds, the font atlas, each scene's content read once)
and, under AddressSanitizer, its quarantine, which holds freed memory until quarantine_size_mb of
it is held; the slope is judged only with at least 4 samples after the warm-up.

The game runs with ASAN_OPTIONS and UBSAN_OPTIONS as below unless they are set (a release build
ignores them): every report stops the game (halt_on_error), leaks are looked for when it quits
(detect_leaks), and the quarantine is 64 MB, so it fills within the warm-up. The game's standard
error goes to a file, whose reports are printed. Exit code 0 when all levels were won, the game
quit cleanly with no report, and memory was flat; 1 otherwise.
"""
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bots.fumbles import Fumbles  # noqa: E402
from bots.level import BotGame, LevelStuck  # noqa: E402
from squeaky_bot import FRAMES_PER_SECOND, Bot, SceneMissing  # noqa: E402
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError  # noqa: E402

ASAN_OPTIONS = "halt_on_error=1:detect_leaks=1:quarantine_size_mb=64:malloc_context_size=20"
UBSAN_OPTIONS = "halt_on_error=1:print_stacktrace=1"
REPORT_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")
MIN_SAMPLES = 4


def resident_mb(pid):
    """VmRSS of process PID in MB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        return None
    return None


def growth_per_100(samples, warm_up):
    """The least-squares slope of (level, MB) samples after WARM_UP levels, MB per 100 levels;
    None with fewer than MIN_SAMPLES of them."""
    after = [(x, y) for x, y in samples if x > warm_up]
    if len(after) < MIN_SAMPLES:
        return None
    n = len(after)
    mx = sum(x for x, _ in after) / n
    my = sum(y for _, y in after) / n
    sxx = sum((x - mx) ** 2 for x, _ in after)
    return 100.0 * sum((x - mx) * (y - my) for x, y in after) / sxx


def reports_in(path):
    """The sanitizer report lines the game wrote to its standard error."""
    with open(path, errors="replace") as text:
        lines = text.read().splitlines()
    return [line for line in lines if any(mark in line for mark in REPORT_MARKS)], lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1, help="the game's, the bot's and the fumbles' seed")
    parser.add_argument("--fumble", type=float, default=0.25, metavar="RATE",
                        help="extra presses, drags and keys a second of game time (0.25)")
    parser.add_argument("--lose", type=float, default=0.2, metavar="P",
                        help="the chance that a level that can be lost is lost first on purpose (0.2)")
    parser.add_argument("--every", type=int, default=25, metavar="LEVELS", help="levels between samples (25)")
    parser.add_argument("--warm-up", type=int, default=200, metavar="LEVELS",
                        help="levels before memory is judged (200)")
    parser.add_argument("--max-growth", type=float, default=2.0, metavar="MB",
                        help="resident memory growth allowed per 100 levels after the warm-up (2.0)")
    args = parser.parse_args()
    if args.levels < 1 or args.every < 1 or args.warm_up < 0 or not 0.0 <= args.fumble <= 10.0:
        parser.error("--levels and --every are 1 or more, --warm-up 0 or more, --fumble from 0 to 10")
    if not os.access(args.squeaky, os.X_OK):
        sys.exit(f"soak: no squeaky at {args.squeaky}; build it first or give --squeaky PATH")
    os.environ.setdefault("ASAN_OPTIONS", ASAN_OPTIONS)
    os.environ.setdefault("UBSAN_OPTIONS", UBSAN_OPTIONS)
    print(f"soak: {args.squeaky}, {args.levels} levels, seed {args.seed}, {args.fumble} fumbles a second; "
          f"ASAN_OPTIONS={os.environ['ASAN_OPTIONS']} UBSAN_OPTIONS={os.environ['UBSAN_OPTIONS']}", flush=True)

    began = time.monotonic()
    faults = []
    results, samples = [], []
    fumbles = Fumbles(args.fumble, args.seed)
    with tempfile.NamedTemporaryFile("w+", prefix="squeaky-soak-", suffix=".stderr") as stderr:
        game = BotGame(args.squeaky, args.content, seed=args.seed, fumbles=fumbles, stderr=stderr)
        pid = game.process.pid

        def report(result):
            results.append(result)
            if len(results) % args.every == 0 or len(results) == 1:
                rss = resident_mb(pid)
                samples.append((len(results), rss))
                frames = sum(r.frames for r in results)
                print(f"level {len(results):5}  frames {frames:8}  game {frames / FRAMES_PER_SECOND / 60:6.1f} min  "
                      f"wall {time.monotonic() - began:6.0f} s  lost {lost(results):4}  RSS {rss:7.1f} MB", flush=True)

        try:
            Bot(game, args.lose, args.seed).run(args.levels, report)
        except LevelStuck as stuck:
            faults.append(f"stuck: level {len(results) + 1}: {stuck}")
        except (SceneMissing, DriverError) as error:
            if game.process.poll() is not None:
                faults.append(f"crash: level {len(results) + 1}: the game stopped "
                              f"(exit code {game.process.returncode}): {error}")
            else:
                faults.append(f"level {len(results) + 1}: {error}")
        game.close()
        if game.process.returncode not in (0, None):
            faults.append(f"the game's exit code at the end: {game.process.returncode}")
        reports, lines = reports_in(stderr.name)
        if reports:
            faults.append(f"{len(reports)} sanitizer report lines; the game's standard error:")
            faults += [f"  {line}" for line in lines[-60:]]

    seconds = time.monotonic() - began
    frames = sum(r.frames for r in results)
    rss = [mb for _, mb in samples if mb is not None]
    growth = growth_per_100(samples, args.warm_up)
    print(f"levels {len(results)} of {args.levels}; frames {frames} ({frames / FRAMES_PER_SECOND / 60:.1f} min of "
          f"game time); wall {seconds:.0f} s; lost and restarted {lost(results)}, reloaded "
          f"{sum(r.outcomes.count('reloaded') for r in results)}; fumbles {fumbles.total()} "
          f"({', '.join(f'{k} x{n}' for k, n in sorted(fumbles.counts.items()))})")
    crashes = sum(1 for f in faults if f.startswith("crash"))
    stuck = sum(1 for f in faults if f.startswith("stuck"))
    print(f"crashes {crashes}; stuck levels {stuck}; sanitizer reports {'yes' if reports else 'none'}")
    if rss:
        print(f"RSS first {rss[0]:.1f} MB, last {rss[-1]:.1f} MB, max {max(rss):.1f} MB; growth after "
              f"{args.warm_up} levels: " + (f"{growth:+.2f} MB per 100 levels (bound {args.max_growth})"
                                           if growth is not None else "not judged (too few samples)"))
    if growth is not None and growth > args.max_growth:
        faults.append(f"memory grows {growth:.2f} MB per 100 levels after the warm-up, over {args.max_growth}")
    for fault in faults:
        print(f"soak: {fault}")
    print("soak: passed" if not faults else "soak: FAILED")
    return 1 if faults else 0


def lost(results):
    return sum(r.outcomes.count("lost") for r in results)


if __name__ == "__main__":
    sys.exit(main())
