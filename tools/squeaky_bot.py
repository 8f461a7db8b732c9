#!/usr/bin/env python3
"""One bot for every scene: plays levels of the real game in a row, as a player would.

It starts `squeaky --headless --drive` (a fresh store, or the one in --data-dir) and plays
whichever mini-game is loaded with pointer and key input only, at the points `tap_point` gives;
it reads the scene (find, get, store, trace) to decide where to press and never sets or calls
game state. Each mini-game has a small strategy in tools/bots/. Where a mini-game can be lost
(1, 5 and 7) it can be asked to lose first (--lose), then presses the lose panel's button and
plays the level again. After each win it waits for the hand-over: the next scene loaded and the
advert shown and closed (driven adverts close themselves; the bot waits for the `ad` trace
events). It prints one line a level and a summary:

    tools/squeaky_bot.py --levels 10
    tools/squeaky_bot.py --levels 30 --lose 0.5 --seed 4
    tools/squeaky_bot.py --levels 3 --data-dir /tmp/player --verbose

With --fumble RATE a fumbling hand adds RATE extra presses, drags and arrow keys a second of game
time on average (bots/fumbles.py, seeded by --seed): the bot closes a settings panel the extra
input opened, restarts a level it lost and picks a level up again from wherever the extra input
left it:

    tools/squeaky_bot.py --levels 30 --fumble 0.5 --seed 4

A level not done in its frame budget ends the run with the bot's last line; so does a scene the
game cannot load. Exit code 0 when every level was won. Needs python3 and a built squeaky.
"""
import argparse
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bots import RESTART, STRATEGIES  # noqa: E402
from bots.fumbles import Fumbles  # noqa: E402
from bots.level import BotGame, Level, LevelStuck  # noqa: E402
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError  # noqa: E402

FRAMES_PER_SECOND = 60
ATTEMPT_BUDGET = 90 * FRAMES_PER_SECOND  # frames for one attempt at a level, its hand-over included
FIRST_SCENE_FRAMES = 120
MOST_ATTEMPTS = 20  # attempts at one level before it counts as stuck


class SceneMissing(DriverError):
    """The game could not load the scene a level needs."""


class LevelResult:
    def __init__(self, level, scene, frames, outcomes, record, adverts, saves):
        self.level = level
        self.scene = scene
        self.frames = frames  # from the scene's load to the next one's
        self.outcomes = outcomes  # "lost" for each lost attempt, then "won"
        self.record = record  # the store after the hand-over
        self.adverts = adverts  # the adverts shown from the level's start to the next level
        self.saves = saves  # the values of each save of the store in that time

    def line(self):
        outcome = ", ".join(f"{o}, restarted" for o in self.outcomes[:-1])
        outcome = f"{outcome}, {self.outcomes[-1]}" if outcome else self.outcomes[-1]
        return f"level {self.level:3}  {self.scene}  frames {self.frames:5}  {outcome}"


class Bot:
    """Plays the running game's levels one after another."""

    def __init__(self, game, lose=0.0, seed=1, budget=ATTEMPT_BUDGET):
        """LOSE: the chance that a level that can be lost is lost first, or a function of the
        level number and scene that says whether to lose it. BUDGET: frames for an attempt."""
        self.game = game
        self.lose = lose if callable(lose) else (lambda level, scene: self.rng.random() < lose)
        self.rng = random.Random(seed)
        self.budget = budget

    def first_scene(self):
        """Waits for start-up to load the first mini-game; its scene event's index in the trace."""
        game = self.game
        game.step()
        game.wait_for(lambda: self.scene_event(0) is not None or self.missing(0), FIRST_SCENE_FRAMES,
                      "start-up to load a mini-game")
        self.check_missing(0, "start-up")
        return self.scene_event(0)

    def last_scene_event(self, mark):
        """The index in the trace of the last mini-game scene load from MARK on (MARK is one)."""
        last = mark
        while (following := self.scene_event(last + 1)) is not None:
            last = following
        return last

    def scene_event(self, mark):
        """The index in the trace of the first mini-game scene load from MARK on, or None."""
        for i in range(mark, len(self.game.events)):
            e = self.game.events[i]
            if e.get("kind") == "scene" and e.get("name") in STRATEGIES:
                return i
        return None

    def missing(self, mark):
        return any("cannot load scene" in e.get("text", "") for e in self.game.events_since(mark, "log"))

    def check_missing(self, mark, after):
        for e in self.game.events_since(mark, "log"):
            if "cannot load scene" in e.get("text", ""):
                raise SceneMissing(f"{after} done, but the game cannot go on: {e['text']}")

    def adverts_since(self, mark):
        """Each advert shown since MARK: its outcome ("completed", "skipped", "failed: ...", or
        "showing" while it is up)."""
        shown = []
        for e in self.game.events_since(mark, "ad"):
            if e["call"] == "show":
                shown.append("showing")
            elif e["call"] == "showComplete" and shown:
                shown[-1] = e.get("completion", "completed")
            elif e["call"] == "showFailed":
                if not shown:
                    shown.append("showing")
                shown[-1] = f"failed: {e.get('error')} - {e.get('message', '')}"
        return shown

    def hand_over(self, mark, what):
        """After the press or win at trace index MARK: waits for the next mini-game scene's load
        and for the advert shown on the way to close; the load's trace index."""
        game = self.game
        game.wait_for(lambda: self.scene_event(mark) is not None or self.missing(mark), self.budget,
                      f"the scene after {what}")
        self.check_missing(mark, what)
        loaded = self.scene_event(mark)
        game.wait_for(lambda: "showing" not in self.adverts_since(mark), self.budget,
                      f"the advert after {what} to close")
        return loaded

    def play_level(self, loaded):
        """Plays the level whose scene load is trace event LOADED; its result and the next load."""
        game = self.game
        began = loaded
        start = game.events[began]
        scene = start["name"]
        level = game.class_field("Achievement", "level")
        strategy = STRATEGIES[scene]
        lose = scene in RESTART and self.lose(level, scene)
        outcomes = []
        attempt_began = began
        while True:
            game.deadline = game.frame + self.budget
            game.say(f"level {level}: {scene} begins" + (", to be lost" if lose else ""))
            outcome, played_in = self.attempt(strategy, scene, lose, level, attempt_began)
            # Loads of the scene the strategy played through: stray presses on its reload button
            outcomes += ["reloaded"] * sum(1 for e in game.events[attempt_began + 1:played_in + 1]
                                           if e.get("kind") == "scene" and e.get("name") in STRATEGIES)
            attempt_began = played_in
            outcomes.append(outcome)
            if outcome == "won":
                loaded = self.hand_over(attempt_began + 1, f"level {level} ({scene})")
                if game.fumbles is None or game.class_field("Achievement", "level") > level:
                    break
                # A stray press on the reload button after the win, before the level ending
                # counted it: the level is played again
                outcomes[-1] = "reloaded"
                attempt_began = loaded
                continue
            if len(outcomes) >= MOST_ATTEMPTS:
                raise LevelStuck(f"not won in {len(outcomes)} attempts; the bot's last line: {game.last_line}")
            if outcome == "lost":
                panel, button = RESTART[scene]
                game.step()
                # A stray press may have pressed it already: then the scene is on its way
                if game.has(button):
                    game.tap(button)
                    game.say(f"pressed {button} on the {panel}")
            attempt_began = self.hand_over(attempt_began + 1, f"the restart of {scene}")
            lose = False
        game.deadline = None
        frames = game.events[loaded]["frame"] - start["frame"]
        adverts = self.adverts_since(began)
        saves = [e["values"] for e in game.events[began:loaded] if e.get("kind") == "store"]
        return LevelResult(level, scene, frames, outcomes, game.store(), adverts, saves), loaded

    def attempt(self, strategy, scene, lose, level, began):
        """One attempt at LEVEL, whose scene load is trace event BEGAN: "won" or "lost", or with
        fumbles "reloaded" (a stray press on a level's reload button), and the trace index of the
        scene load it ended in (BEGAN, or a reload's that the strategy played on through). A strategy
        that finds the level not where it expected (Disturbed, or a press refused) has the bot
        look: a level complete is won, a lose panel up (or a stray press on its button) is lost,
        the scene loading again is a reload, otherwise the strategy picks the level up again."""
        game = self.game
        panel = RESTART[scene][0] if scene in RESTART else None
        while True:
            try:
                outcome = strategy.play(Level(game, scene, lose, self.rng, panel))
                return outcome, self.last_scene_event(began)
            except LevelStuck:
                raise
            except DriverError as error:
                if game.fumbles is None or game.process.poll() is not None:
                    raise
                game.say(f"put off by the extra input ({error})")
            game.let_go()
            game.step()
            game.fumbles.close_settings(game)
            seen = self.look(scene, level, began, panel)
            if seen is not None:
                return seen, began

    def look(self, scene, level, began, panel):
        """After the extra input got in the way: "won", "lost", "reloaded", or None while the
        level goes on."""
        game = self.game
        for _ in range(FIRST_SCENE_FRAMES):
            loaded = self.scene_event(began + 1)
            if loaded is not None:
                # A scene is loading: the next level's after a win; this one's after a stray press
                # on its lose panel's button or on its reload button
                if game.class_field("Achievement", "level") > level:
                    return "won"
                return "lost" if self.pressed_since(began, RESTART.get(scene, (None, None))[1]) else "reloaded"
            try:
                look = Level(game, scene, False, self.rng, panel)
                if look.flag("levelComplete"):
                    return "won"
                return "lost" if panel is not None and look.lose_panel_up(panel) else None
            except DriverError:
                if game.process.poll() is not None:
                    raise
            game.step()
        return None

    def pressed_since(self, began, button):
        """Whether the interface button named BUTTON was clicked since trace event BEGAN."""
        return any(e.get("name") == button for e in self.game.events_since(began + 1, "button"))

    def run(self, levels, report=print):
        """Plays LEVELS levels; REPORT gets each LevelResult as it ends."""
        results = []
        loaded = self.first_scene()
        for _ in range(levels):
            result, loaded = self.play_level(loaded)
            results.append(result)
            report(result)
        return results


def summary(results, seconds, fumbles=None):
    frames = sum(r.frames for r in results)
    lost = sum(r.outcomes.count("lost") for r in results)
    reloaded = sum(r.outcomes.count("reloaded") for r in results)
    by_scene = {}
    for r in results:
        by_scene[r.scene] = by_scene.get(r.scene, 0) + 1
    scenes = ", ".join(f"{s} x{n}" for s, n in sorted(by_scene.items()))
    last = results[-1].record if results else {}
    restarts = f"{lost} lost on the way and restarted" + (f", {reloaded} reloaded" if reloaded else "")
    return (f"{len(results)} levels won ({restarts}) in {frames} frames "
            f"({frames / FRAMES_PER_SECOND / 60:.1f} min of game time, {seconds:.0f} s on the clock); "
            f"{scenes}; the store: {' '.join(f'{k}={v}' for k, v in sorted(last.items()))}"
            + (f"; {fumbles.total()} fumbles ({fumble_counts(fumbles)})" if fumbles is not None else ""))


def fumble_counts(fumbles):
    return ", ".join(f"{kind} x{n}" for kind, n in sorted(fumbles.counts.items())) or "none"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--levels", type=int, default=1, help="levels to play in a row")
    parser.add_argument("--data-dir", help="play on from this store (default: a fresh one)")
    parser.add_argument("--seed", type=int, default=1, help="the game's seed and the bot's")
    parser.add_argument("--lose", type=float, default=0.0, metavar="P",
                        help="the chance that a level that can be lost is lost first (0 to 1)")
    parser.add_argument("--budget", type=int, default=ATTEMPT_BUDGET, metavar="FRAMES",
                        help=f"frames for one attempt at a level, its hand-over included ({ATTEMPT_BUDGET})")
    parser.add_argument("--fumble", type=float, default=0.0, metavar="RATE",
                        help="extra presses, drags and keys a second of game time, on average (0 to 10)")
    parser.add_argument("--verbose", action="store_true", help="print what the bot does")
    args = parser.parse_args()
    if args.levels < 1 or args.budget < 1 or not 0.0 <= args.lose <= 1.0 or not 0.0 <= args.fumble <= 10.0:
        parser.error("--levels and --budget are 1 or more, --lose from 0 to 1, --fumble from 0 to 10")
    if not os.access(args.squeaky, os.X_OK):
        sys.exit(f"squeaky_bot: no squeaky at {args.squeaky}; build it first or give --squeaky PATH")
    began = time.monotonic()
    results = []
    fumbles = Fumbles(args.fumble, args.seed) if args.fumble > 0.0 else None
    with BotGame(args.squeaky, args.content, seed=args.seed, data_dir=args.data_dir, fumbles=fumbles) as game:
        game.verbose = args.verbose
        bot = Bot(game, args.lose, args.seed, args.budget)
        try:
            bot.run(args.levels, report=lambda r: (results.append(r), print(r.line(), flush=True)))
        except SceneMissing as error:
            print(error)
            print(summary(results, time.monotonic() - began, fumbles))
            return 1
        except (LevelStuck, DriverError) as error:
            print(f"level {len(results) + 1}: {error}")
            print(summary(results, time.monotonic() - began, fumbles))
            return 1
    print(summary(results, time.monotonic() - began, fumbles))
    return 0


if __name__ == "__main__":
    sys.exit(main())
