#!/usr/bin/env python3
"""The sorting level's checker: every arrangement it can place is solvable, and solved in the game.

It reads the scene "Game3" and its kit from the content folder (the thirteen slots, the fourteen
arrangements, the bottles' kinds), then for each arrangement:

1. checks it: every bottle stands on a slot, no slot holds two, at least one slot is free, and it
   starts with fewer sorted rows than the play needs (2 for arrangements 1-3, 3 for 4-14, which
   are also the ones drawn from the fifteenth play on);
2. solves it: a list of moves (a bottle to a free slot) after which exactly that many rows of
   three hold one kind 1-3, simulated slot by slot with the level's own rules (a carried bottle's
   slot is empty until it lands; the first moment the count equals the amount solves the level);
3. replays the moves in the real game with pointer input only: a record whose counter picks the
   arrangement, the first release on the floor, then each move pressed on the bottle's tap point
   and carried to the slot, and checks that the level is solved on the last move and not before.

    tools/sorting_check.py                  # all fourteen, in the game
    tools/sorting_check.py --no-replay      # only read, check and solve
    tools/sorting_check.py --squeaky build/debug/app/squeaky --only 4 9
    SDL_VIDEODRIVER=offscreen tools/sorting_check.py --only 1 5 --shots docs/sorting  # pictures

With --shots DIR the replays run drawn in a 540 x 960 window (offscreen with
SDL_VIDEODRIVER=offscreen) and save a picture of each step as DIR/<arrangement>_<step>.png.

Exit code 0 when every arrangement passes, 1 otherwise (each fault printed on its own line).
Needs python3 and a built squeaky (build/release/app/squeaky by default).
"""
import argparse
import itertools
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError, Game  # noqa: E402

SLOTS = 13
ROWS = [(1, 2, 3), (4, 5, 6), (7, 8, 9), (10, 11, 12)]
SORTABLE = (1, 2, 3)
FRAMES_PER_SECOND = 60
CAMERA_SETTLES = FRAMES_PER_SECOND + 5  # the camera's Start clip takes 1 s
BLOCK_FRAMES = FRAMES_PER_SECOND // 5  # presses pick nothing for 0.2 s after a drop


def rows_needed(arrangement):
    return 2 if arrangement <= 3 else 3


def sorted_rows(kinds):
    return sum(1 for row in ROWS if kinds[row[0]] in SORTABLE and
               kinds[row[0]] == kinds[row[1]] == kinds[row[2]])


# --- Reading the content ---------------------------------------------------------------------

class Content:
    def __init__(self, folder):
        self.folder = folder
        self.scene = self.read("scenes", "Game3")
        self.bindings = self.scene.get("assets", {}).get("templates", {})

    def read(self, kind, name):
        with open(os.path.join(self.folder, kind, name + ".json")) as f:
            return json.load(f)

    def template(self, name):
        return self.read("templates", self.bindings.get(name, name))

    def scene_object(self, path):
        objects = self.scene["objects"]
        found = None
        for part in path.strip("/").split("/"):
            found = next((o for o in objects if o.get("name") == part), None)
            if found is None:
                raise ValueError(f"Game3.json: no object {path}")
            objects = found.get("children", [])
        return found

    def controller(self, cls):
        for component in self.scene_object("/GameController").get("components", []):
            if component["class"] == cls:
                return component
        raise ValueError(f"Game3.json: /GameController has no {cls}")

    def slots(self):
        """The slots' world positions, in the controller's order (their parent sits at the origin)."""
        paths = self.controller("Logic_3")["sensor"]
        if len(paths) < SLOTS:
            raise ValueError(f"Game3.json: Logic_3.sensor holds {len(paths)} slots, not {SLOTS}")
        return [self.scene_object(p).get("position", [0, 0, 0]) for p in paths[:SLOTS]]

    def arrangements(self):
        return self.controller("SpawnKit_3")["content"]

    def kind(self, name, seen=()):
        """The Detergent_3 id of a bottle template (its own, its base's, or set over them)."""
        if name in seen:
            raise ValueError(f"template {name} contains itself")
        t = self.template(name)
        kind = None
        if "base" in t:
            kind = self.kind(t["base"], seen + (name,))
        for component in t.get("components", []):
            if component["class"] == "Detergent_3":
                kind = component.get("id", 0)
        if "#Detergent_3.id" in t.get("set", {}):
            kind = t["set"]["#Detergent_3.id"]
        if kind is None:
            raise ValueError(f"template {name} is no bottle (no Detergent_3)")
        return kind


def layout(content, slots, name):
    """Arrangement NAME as 13 kinds by slot (0 for a free slot), and its bottles by slot."""
    kinds = [0] * SLOTS
    bottles = [None] * SLOTS
    for child in content.template(name).get("children", []):
        if "template" not in child:
            continue
        at = child.get("position", [0, 0, 0])
        slot = next((i for i, s in enumerate(slots)
                     if all(abs(a - b) < 1e-4 for a, b in zip(at, s))), None)
        if slot is None:
            raise ValueError(f"{name}: bottle {child.get('name')} at {at} stands on no slot")
        if bottles[slot] is not None:
            raise ValueError(f"{name}: slot {slot} holds {bottles[slot]} and {child.get('name')}")
        kinds[slot] = content.kind(child["template"])
        bottles[slot] = child.get("name", child["template"])
    return kinds, bottles


# --- Solving ---------------------------------------------------------------------------------

def targets(kinds, amount):
    """The rows to sort and their kinds: AMOUNT different rows, each kind used no more often than
    its bottles allow, with the most bottles already in place."""
    counts = {k: kinds.count(k) for k in SORTABLE}
    best = None
    for rows in itertools.combinations(range(4), amount):
        for chosen in itertools.product(SORTABLE, repeat=amount):
            if any(3 * chosen.count(k) > counts[k] for k in SORTABLE):
                continue
            placed = sum(1 for r, k in zip(rows, chosen) for s in ROWS[r] if kinds[s] == k)
            if best is None or placed > best[0]:
                best = (placed, dict(zip(rows, chosen)))
    return None if best is None else best[1]


def solve(kinds, amount):
    """Moves (from, to) that sort AMOUNT rows, or None. Each move takes a bottle to a free slot."""
    plan = targets(kinds, amount)
    if plan is None:
        return None
    need = {s: k for r, k in plan.items() for s in ROWS[r]}
    kinds = list(kinds)
    moves = []
    for _ in range(4 * SLOTS):
        done = {s for s, k in need.items() if kinds[s] == k}
        if len(done) == len(need):
            return moves
        open_targets = [s for s in need if s not in done]
        empty = [s for s in open_targets if kinds[s] == 0]
        if empty:
            # A target slot is free: bring it a bottle of its kind from outside the finished slots
            to = empty[0]
            sources = [s for s in range(SLOTS) if kinds[s] == need[to] and s not in done]
            if not sources:
                return None
            source = min(sources, key=lambda s: s in need)
            moves.append((source, to))
        else:
            # Every open target slot holds a wrong bottle: move one to a free slot outside them
            free = [s for s in range(SLOTS) if kinds[s] == 0 and s not in need]
            if not free:
                return None
            moves.append((open_targets[0], free[0]))
        a, b = moves[-1]
        kinds[b], kinds[a] = kinds[a], 0
    return None


def simulate(kinds, moves, amount):
    """The move on which the level is solved (its index), or None; the count passes through every
    value, so the first time it reaches the amount it equals it."""
    kinds = list(kinds)
    for n, (a, b) in enumerate(moves):
        if kinds[a] == 0 or kinds[b] != 0:
            raise ValueError(f"move {n + 1} ({a} -> {b}) is no move")
        carried, kinds[a] = kinds[a], 0
        if sorted_rows(kinds) >= amount:
            return None  # never: taking a bottle away sorts nothing
        kinds[b] = carried
        if sorted_rows(kinds) == amount:
            return n
    return None


# --- Playing ---------------------------------------------------------------------------------

def record(counter):
    return {"Level": 3, "GameID": 2, "MG1": 2, "MG2": 2, "MG3": counter, "MG4": 1, "MG5": 1,
            "MG6": 1, "MG7": 1, "Review": 0}


class Shelves:
    def __init__(self, game, slots, shots=None, arrangement=0):
        self.game = game
        self.slots = slots
        self.last_drop = -BLOCK_FRAMES - 1
        self.shots = shots
        self.arrangement = arrangement

    def shot(self, step):
        """A picture of the next frame, when pictures are asked for."""
        if self.shots:
            self.game.screenshot(os.path.join(self.shots, f"{self.arrangement}_{step}.png"))
            self.game.step()

    def open(self, counter):
        self.game.store(**record(counter))
        self.game.load_scene("Main")
        self.game.wait_for(lambda: self.game.scene == "Game3", 30, "Game3")
        self.game.step(2)

    def start(self):
        width, height = self.game.request("hello")["screen"]
        floor = (width * 0.15, height * 0.2)  # the floor, left of the start button
        self.game.pointer("down", floor)
        self.game.step()
        self.game.pointer("up", floor)
        self.game.step(CAMERA_SETTLES)

    def standing(self):
        """The bottles in the slots: {slot: find entry}."""
        out = {}
        for bottle in self.game.find(tag="Detergent"):
            for i, s in enumerate(self.slots):
                if all(abs(a - b) < 1e-4 for a, b in zip(bottle["position"], s)):
                    out[i] = bottle
        return out

    def screen(self, i):
        return self.game.find(name=f"Slot{i}")[0]["screen"]

    def move(self, a, b, shot=None):
        """Carries the bottle of slot A to slot B; the carried bottle keeps its offset to the
        pointer, so the pointer goes from the press point by the screen step from A to B."""
        game = self.game
        while game.frame <= self.last_drop + BLOCK_FRAMES:
            game.step()
        bottle = self.standing().get(a)
        if bottle is None:
            raise DriverError(f"no bottle in slot {a}")
        pressed = game.point(bottle["id"])
        sa, sb = self.screen(a), self.screen(b)
        end = (pressed[0] + sb[0] - sa[0], pressed[1] + sb[1] - sa[1])
        game.pointer("down", pressed)
        game.step()
        steps = 8
        for n in range(1, steps + 1):
            t = n / steps
            game.pointer("move", (pressed[0] + (end[0] - pressed[0]) * t, pressed[1] + (end[1] - pressed[1]) * t))
            game.step()
            if shot and n == steps // 2 + 1:
                self.shot(shot)
        game.step(3)
        game.pointer("up", end)
        game.step()
        self.last_drop = game.frame
        game.step(4)  # the slot reports its bottle, the controller counts the row
        landed = self.standing().get(b)
        if landed is None or landed["id"] != bottle["id"]:
            raise DriverError(f"the bottle of slot {a} did not land in slot {b}")


def replay(args, slots, arrangement, kinds, moves, solved_on):
    """In a fresh game of its own, whose record's counter places ARRANGEMENT."""
    drawn = {"headless": False, "extra_args": ["--window", "540x960"]} if args.shots else {}
    with Game(args.squeaky, args.content, seed=args.seed + arrangement, **drawn) as game:
        play(game, Shelves(game, slots, args.shots, arrangement), kinds, moves, solved_on)


def play(game, shelves, kinds, moves, solved_on):
    arrangement = shelves.arrangement
    shelves.open(arrangement)
    game.step(120)  # the hint comes 1.5 s in and fades in
    shelves.shot("1_request")
    if not game.has(f"SO3_Arrangement{arrangement}(Clone)"):
        raise DriverError(f"counter {arrangement} did not place arrangement {arrangement}")
    seen = [0] * SLOTS
    for i, bottle in shelves.standing().items():
        seen[i] = game.get(bottle["id"], "Detergent_3", "id")
    if seen != kinds:
        raise DriverError(f"the game shows the kinds {seen}, the content {kinds}")
    amount = game.get("GameController", "Logic_3", "LAmount")
    if amount != rows_needed(arrangement):
        raise DriverError(f"LAmount is {amount}, not {rows_needed(arrangement)}")
    shelves.start()
    shelves.shot("2_play")
    rows = 0
    for n, (a, b) in enumerate(moves[:solved_on + 1]):
        if game.get("GameController", "Logic_3", "levelComplete"):
            raise DriverError(f"solved before move {n + 1}")
        shelves.move(a, b, shot="3_carry" if n == 0 else None)
        counted = game.get("GameController", "Logic_3", "LCount")
        if counted > rows and n < solved_on:
            shelves.shot("4_row")
        rows = counted
    if not game.get("GameController", "Logic_3", "levelComplete"):
        raise DriverError("not solved after the last move")
    game.step(20)
    shelves.shot("5_praise")
    game.step(FRAMES_PER_SECOND + 40)
    shelves.shot("6_done")
    count = game.get("GameController", "Logic_3", "LCount")
    if count != amount:
        raise DriverError(f"solved with {count} rows, not {amount}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--no-replay", action="store_true", help="read, check and solve only")
    parser.add_argument("--only", type=int, nargs="*", help="these arrangements only")
    parser.add_argument("--shots", help="a folder for a picture of each step (drawn replays)")
    args = parser.parse_args()
    if args.shots and args.no_replay:
        parser.error("--shots needs the replays")

    try:
        content = Content(args.content)
        slots = content.slots()
        names = content.arrangements()
    except (OSError, ValueError, KeyError) as fault:
        print(f"cannot read the sorting level: {fault}")
        return 1
    if len(names) < 15:
        print(f"SpawnKit_3.content holds {len(names)} elements; plays choose 1 to 14")
        return 1

    faults = 0
    passed = 0
    for n in args.only or range(1, 15):
        name = names[n]
        amount = rows_needed(n)
        try:
            kinds, _ = layout(content, slots, name)
            if 0 not in kinds:
                raise ValueError("no slot is free")
            if sorted_rows(kinds) >= amount:
                raise ValueError(f"starts with {sorted_rows(kinds)} sorted rows of {amount}")
            moves = solve(kinds, amount)
            if moves is None:
                raise ValueError(f"cannot be solved with {amount} rows")
            solved_on = simulate(kinds, moves, amount)
            if solved_on is None:
                raise ValueError("the moves found do not solve it")
            if not args.no_replay:
                replay(args, slots, n, kinds, moves, solved_on)
        except (ValueError, KeyError, OSError, DriverError) as fault:
            print(f"arrangement {n} ({name}): {fault}")
            faults += 1
            continue
        passed += 1
        shown = " ".join(f"{a}->{b}" for a, b in moves[:solved_on + 1])
        where = "not replayed" if args.no_replay else "replayed in the game"
        print(f"arrangement {n} ({name}): {amount} rows in {solved_on + 1} moves, {where}: {shown}")
    print(f"{passed} of {passed + faults} arrangements solved")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
