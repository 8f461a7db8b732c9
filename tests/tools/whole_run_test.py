#!/usr/bin/env python3
"""The whole game, levels 1 to 100 from a fresh store, played headless by tools/squeaky_bot.py.

After every level it checks what a player's save must hold and what they must have seen:
  - the saved record: Level one past the level, GameID the level's mini-game, each counter 1 + the
    completions of its mini-game so far, Review untouched; one save a level, at its hand-over, and
    none for a lost attempt;
  - the order: scenes 1 to 7 for levels 1 to 7, then cycles of seven draws (levels 8-14, 15-21,
    ...) in which each mini-game comes once. The shell does not keep a mini-game from following
    itself where one cycle ends and the next begins (the pool is refilled and drawn from whole), so
    a scene twice in a row is allowed there only, and the run says how often it happened;
  - losses: on a seed, about a third of the levels that can be lost (mini-games 1, 5 and 7) are
    lost first, restarted from the lose panel and then won;
  - the advert: shown and closed at every hand-over and at every restart.
A level not done in its frame budget fails the run with the bot's last line.

    tests/tools/whole_run_test.py --squeaky build/release/app/squeaky --content content

A scene of the build list not made yet (no file in the content) ends the run as skipped (exit 77)
with the level it was needed at; any other fault exits 1.
"""
import argparse
import os
import random
import sys
import time

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
from squeaky_bot import Bot, SceneMissing  # noqa: E402
from bots.level import BotGame, LevelStuck  # noqa: E402
from squeaky_driver import DriverError  # noqa: E402

LEVELS = 100
MINI_GAMES = 7
IN_ORDER = 7  # levels 1-7 are scenes 1-7
SKIPPED = 77
LOSE_SHARE = 0.35


def cycle_of(level):
    """Which cycle of draws a level belongs to: 0 for the first seven, then 1, 2, ..."""
    return 0 if level <= IN_ORDER else (level - IN_ORDER - 1) // MINI_GAMES + 1


class Checks:
    def __init__(self):
        self.faults = []
        self.completions = {n: 0 for n in range(1, MINI_GAMES + 1)}
        self.cycles = {}
        self.previous = None
        self.repeats = []
        self.lost = 0

    def fault(self, result, text):
        self.faults.append(f"level {result.level} ({result.scene}): {text}")
        print(f"FAULT level {result.level} ({result.scene}): {text}", flush=True)

    def level(self, result, expected_level, planned_loss):
        scene = int(result.scene[len("Game"):])
        if result.level != expected_level:
            self.fault(result, f"the game counts this as level {result.level}, not {expected_level}")
        # The order
        if expected_level <= IN_ORDER and scene != expected_level:
            self.fault(result, f"levels 1-7 come in order, this is scene {scene}")
        cycle = self.cycles.setdefault(cycle_of(expected_level), [])
        if scene in cycle:
            self.fault(result, f"scene {scene} twice in the cycle {sorted(cycle)}")
        cycle.append(scene)
        if self.previous == scene:
            first_of_cycle = expected_level > IN_ORDER and (expected_level - IN_ORDER - 1) % MINI_GAMES == 0
            if not first_of_cycle:
                self.fault(result, "the same scene as the level before inside a cycle")
            self.repeats.append(expected_level)
        self.previous = scene
        # Losses and restarts
        expected_outcomes = ["lost", "won"] if planned_loss else ["won"]
        if result.outcomes != expected_outcomes:
            self.fault(result, f"played {result.outcomes}, planned {expected_outcomes}")
        self.lost += result.outcomes.count("lost")
        # The adverts: one at each restart and one at the hand-over, each closed
        if result.adverts != ["completed"] * len(result.outcomes):
            self.fault(result, f"adverts {result.adverts} for {len(result.outcomes)} hand-overs")
        # The record
        self.completions[scene] += 1
        expected = {"Level": expected_level + 1, "GameID": scene, "Review": 0}
        expected.update({f"MG{n}": 1 + c for n, c in self.completions.items()})
        if result.record != expected:
            self.fault(result, f"the store holds {result.record}, expected {expected}")
        if result.saves != [expected]:
            self.fault(result, f"saved {result.saves}; one save of {expected} was expected")


def plan_losses(seed):
    """Which levels are lost first: a seeded share of those whose scene can be lost."""
    rng = random.Random(seed)
    chosen = set()

    def lose(level, scene):
        if level not in chosen and rng.random() < LOSE_SHARE:
            chosen.add(level)
        return level in chosen

    return lose, chosen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--levels", type=int, default=LEVELS)
    args = parser.parse_args()
    began = time.monotonic()
    checks = Checks()
    lose, lost_levels = plan_losses(args.seed)
    played = []

    def report(result):
        played.append(result)
        print(result.line(), flush=True)
        checks.level(result, len(played), result.level in lost_levels)

    with BotGame(args.squeaky, args.content, seed=args.seed) as game:
        try:
            Bot(game, lose, args.seed).run(args.levels, report)
        except SceneMissing as missing:
            needed = len(played) + 2  # the level after the one just won
            made = os.path.join(args.content, "scenes")
            print(f"level {needed}: {missing}")
            if any(not os.path.exists(os.path.join(made, f"Game{n}.json")) for n in range(1, MINI_GAMES + 1)):
                print(f"skipped: a scene of the build list is not made yet ({len(played)} levels played)")
                return SKIPPED
            return 1
        except (LevelStuck, DriverError) as error:
            print(f"level {len(played) + 1}: {error}")
            return 1
    frames = sum(r.frames for r in played)
    print(f"{len(played)} levels, {checks.lost} lost first and restarted, {frames} frames "
          f"({frames / 3600:.1f} min of game time) in {time.monotonic() - began:.0f} s; the same scene twice "
          f"in a row where a cycle began: {', '.join(f'level {n}' for n in checks.repeats) or 'never'}")
    if checks.lost == 0:
        checks.faults.append("no level was lost: the seed plans no losses")
    for fault in checks.faults:
        print(f"whole run: {fault}")
    return 1 if checks.faults else 0


if __name__ == "__main__":
    sys.exit(main())
