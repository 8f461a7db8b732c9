#!/usr/bin/env python3
"""Proves every surface of levels 2 and 6 solvable in the real game, with pointer input only.

Every dirt layout of the tiled floor (1-11) and every pairing of the mirror's walls and floors
(1-3 each) is played to its end by the surface bot: the first three come with counters 1-3, the
drawn ones are found by trying seeds with a counter of 4 until each has come up once. For each it
prints the counter and seed that show it, how many patches of dirt it holds and the frame the
level was counted; it exits 1 when one cannot be shown or cleaned.

    tools/surface_check.py                  # both levels
    tools/surface_check.py --level 6

Needs python3 and a built squeaky (build/release/app/squeaky by default).
"""
import argparse
import os
import sys

import surface_bot
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError, Game

SEEDS_TRIED = 300  # seeds tried for the drawn surfaces before giving up


def surface(game, number):
    """What the level shows: the floor's layout number, or the mirror's (wall, floor)."""
    def element(prefix, last):
        found = [n for n in range(0, last + 2) if game.has(f"{prefix}{n}(Clone)")]
        return found[0] if len(found) == 1 else None
    if number == 2:
        return element("SW2_Layout", 11)
    return (element("SW6_Wall", 3), element("SW6_Floor", 3))


def wanted(number):
    if number == 2:
        return [(n, n if n <= 3 else None) for n in range(1, 12)]
    return [((w, f), w if w == f else None) for w in range(1, 4) for f in range(1, 4)]


def show(args, number, counter, seed):
    """What the level shows with COUNTER and SEED, and how many patches of dirt it holds."""
    with Game(args.squeaky, args.content, seed=seed) as game:
        surface_bot.open_level(game, number, counter)
        game.step(2)
        return surface(game, number), len(game.find(component=surface_bot.LEVELS[number]["sensor"]))


def solve(args, number, counter, seed):
    """Cleans the surface; the frame the level was counted."""
    with Game(args.squeaky, args.content, seed=seed) as game:
        surface_bot.play(game, number, counter, None, say=lambda _: None)
        values = game.store()
        if values.get("Level") != number + 1 or values.get(surface_bot.LEVELS[number]["counter"]) != counter + 1:
            raise DriverError(f"the record after the level is {values}")
        return game.frame


def check(args, number):
    failures = 0
    found = {}
    for target, counter in wanted(number):
        if counter is not None:
            found[target] = (counter, 1)
    for seed in range(1, SEEDS_TRIED + 1):
        if all(t in found for t, _ in wanted(number)):
            break
        shown, _ = show(args, number, 4, seed)
        found.setdefault(shown, (4, seed))
    for target, _ in wanted(number):
        if target not in found:
            print(f"level {number}: {target} never came up in {SEEDS_TRIED} seeds")
            failures += 1
            continue
        counter, seed = found[target]
        try:
            shown, patches = show(args, number, counter, seed)
            if shown != target:
                raise DriverError(f"counter {counter}, seed {seed} does not show {target}")
            frame = solve(args, number, counter, seed)
            print(f"level {number}: {target} (counter {counter}, seed {seed}): {patches} patches, cleaned, "
                  f"counted at frame {frame}")
        except DriverError as error:
            print(f"level {number}: {target} (counter {counter}, seed {seed}) FAILED: {error}")
            failures += 1
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--level", type=int, choices=sorted(surface_bot.LEVELS))
    args = parser.parse_args()
    if not os.access(args.squeaky, os.X_OK):
        sys.exit(f"surface_check: no squeaky at {args.squeaky}; build it first or give --squeaky PATH")
    levels = [args.level] if args.level else sorted(surface_bot.LEVELS)
    failures = sum(check(args, number) for number in levels)
    print("every surface is solvable" if failures == 0 else f"{failures} surfaces failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
