#!/usr/bin/env python3
"""Proves the broken pipe's layouts, from the content and in the real game.

For every layout a play can show (the counter's layouts 1 to 10, and 6 to 12 drawn from 11 plays
on), with the number of fitting pieces that play needs (its Amount: 1, 2 or 3):

  from the content (content/scenes/Game4.json and the layout templates)
  - the layout holds exactly Amount loose swivels (Pipe_4), so "solved" means every one fits;
  - each swivel can reach an orientation number it accepts, and none starts there: the layout is
    solvable and never solved at the start;
  - the pipe on the wall is one run from the inlet to the outlet once every swivel fits, every
    opening meeting another, and a swivel's accepted numbers are exactly the turns in which it
    meets its neighbours: what counts is what looks mended;

  in the real game (squeaky --headless --drive, started up from a stored record for each play)
  - the layout shown and the Amount are the ones above, and the swivels are those of the template;
  - every swivel has a tap point (a press there reaches its collider first), and its whole collider,
    as the camera sees it on the 1080 x 1920 screen, lies 120 px clear of the edges and clear of
    every interface button;

and then replays one solution with pointer input only (taps at tap points, 0.5 s apart), waits for
the level's ending and checks the save. With --screenshots DIR the replay runs drawn
(SDL_VIDEODRIVER=offscreen) and writes a picture of each step into DIR, then one of each layout.

    python3 tools/pipe_check.py [--squeaky build/release/app/squeaky] [--replay-counter 7]

Prints one line per layout and "pipe check OK"; exits 1 and names the fault otherwise.
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError, Game  # noqa: E402

SCREEN_W, SCREEN_H = 1080, 1920
EDGE_MARGIN = 120
FIELD_OF_VIEW = 60.0  # the scene's camera
TURN_FRAMES = 24  # a quarter turn; the pause after a release is as long
TAP_EVERY = 30

# What each piece template lets water through, in its own pose (W, E, N, S).
OPENINGS = {"PI4_Straight": {"W", "E"}, "PI4_TurnStraight": {"W", "E"},
            "PI4_Elbow": {"W", "N"}, "PI4_TurnElbow": {"W", "N"}}
CLOCKWISE = {"N": "E", "E": "S", "S": "W", "W": "N"}
STEP = {"E": (1, 0), "W": (-1, 0), "N": (0, 1), "S": (0, -1)}
OPPOSITE = {"E": "W", "W": "E", "N": "S", "S": "N"}


class CheckFailed(Exception):
    pass


def fail(message):
    raise CheckFailed(message)


def amount_for(counter):
    plays = max(counter, 1)
    return 1 if plays <= 1 else 2 if plays <= 5 else 3


def reachable_plays():
    """{layout: Amount} for every layout a play can show."""
    plays = {counter: amount_for(counter) for counter in range(1, 11)}
    for drawn in range(6, 13):
        plays.setdefault(drawn, 3)
        if plays[drawn] != 3:
            fail(f"layout {drawn} is played with two Amounts")
    return plays


# --- The orientation numbers, as Pipe_4 runs them ---

def after_frame(number):
    return 1 if number > 4 else number


def numbers_reachable(start):
    """The orientation numbers a swivel passes through from START, turn after turn."""
    seen, number = [], after_frame(start)
    for _ in range(8):
        if number not in seen:
            seen.append(number)
        number = after_frame(number + 1)
    return seen


def turned(openings, quarter_turns):
    for _ in range(quarter_turns % 4):
        openings = {CLOCKWISE[d] for d in openings}
    return openings


def quarter_turns_of(angle):
    """Clockwise quarter turns (as the camera sees them) of a turn of ANGLE degrees about z."""
    turns = round((-angle) / 90.0) % 4
    if abs(((-angle) / 90.0) - round((-angle) / 90.0)) > 1e-3:
        fail(f"a pipe turned {angle} degrees is not on the grid")
    return turns


# --- The content ---

def read_json(content, kind, name):
    path = os.path.join(content, kind, name + ".json")
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail(f"{path}: {e}")


def kit_layouts(content):
    scene = read_json(content, "scenes", "Game4")
    bindings = scene.get("assets", {}).get("templates", {})
    for obj in scene["objects"]:
        for component in obj.get("components", []):
            if component.get("class") == "SpawnKit_4":
                layouts = component.get("content", [])
                if len(layouts) < 13:
                    fail(f"SpawnKit_4.content lists {len(layouts)} layouts; 13 are needed (0 unused, 1-12)")
                return [bindings.get(name, name) if name else None for name in layouts]
    fail("Game4 has no SpawnKit_4")


class Piece:
    def __init__(self, name, template, cell, quarter_turns, pipe):
        self.name = name
        self.template = template
        self.cell = cell
        self.quarter_turns = quarter_turns  # of its pose at the start
        self.pipe = pipe  # {clickCount, checkNum, checkNum2} for a swivel, None when fixed

    def openings_at(self, number):
        """Its openings at orientation NUMBER (a swivel's number; a fixed piece ignores it)."""
        turns = self.quarter_turns
        if self.pipe is not None:
            turns += number - after_frame(self.pipe["clickCount"])
        return turned(OPENINGS[self.template], turns)

    def accepted(self):
        return {self.pipe["checkNum"], self.pipe["checkNum2"]}


def read_layout(content, template):
    """The pieces of a layout template by cell, and the inlet's and outlet's heights."""
    root = read_json(content, "templates", template)
    pieces, inlet_y, outlet_y, xs, ys = {}, None, None, set(), set()
    for child in root.get("children", []):
        name = child.get("name", "?")
        if child.get("name") == "Inlet":
            inlet_y = child["children"][0]["position"][1]
            continue
        if child.get("name") == "Outlet":
            outlet_y = child["children"][0]["position"][1]
            continue
        kind = child.get("template")
        if kind not in OPENINGS:
            fail(f"{template}: {name} is no pipe piece ({kind})")
        x, y, _ = child["position"]
        xs.add(x)
        ys.add(y)
        angle = child.get("rotation", [0, 0, 0])[2]
        pipe = None
        if kind.startswith("PI4_Turn"):
            s = child.get("set", {})
            pipe = {k: s.get(f"#Pipe_4.{k}", 0) for k in ("clickCount", "checkNum", "checkNum2")}
        pieces[(x, y)] = Piece(name, kind, (x, y), quarter_turns_of(angle), pipe)
    if inlet_y is None or outlet_y is None:
        fail(f"{template}: no Inlet or Outlet")
    return pieces, inlet_y, outlet_y


def grid_of(pieces):
    xs = sorted({x for x, _ in pieces})
    ys = sorted({y for _, y in pieces})
    step = min([b - a for a, b in zip(xs, xs[1:])] + [b - a for a, b in zip(ys, ys[1:])] or [1.0])
    return step


def connected(pieces, numbers, inlet_y, outlet_y, step):
    """Whether water runs from the inlet to the outlet with every opening met, at these numbers."""
    def key(x, y):
        return round(x / step * 2), round(y / step * 2)  # half cells: exact for centres on the grid

    by_cell = {key(x, y): piece.openings_at(numbers.get(piece.name, 0)) for (x, y), piece in pieces.items()}
    left = min(x for x, _ in pieces)
    right = max(x for x, _ in pieces)
    x, y, came_from, visited = left, inlet_y, "W", set()
    while True:
        cell = key(x, y)
        if cell not in by_cell or came_from not in by_cell[cell] or cell in visited:
            return False
        visited.add(cell)
        (way,) = by_cell[cell] - {came_from}
        if abs(x - right) < 1e-6 and way == "E":
            break
        dx, dy = STEP[way]
        x, y, came_from = x + dx * step, y + dy * step, OPPOSITE[way]
    if abs(y - outlet_y) > 1e-6:
        return False
    # No piece off the run: every pipe on the wall carries the water
    return visited == set(by_cell)


def witness(pieces):
    """Taps per swivel (by name) that make it fit, the fewest."""
    taps = {}
    for piece in pieces.values():
        if piece.pipe is None:
            continue
        numbers = numbers_reachable(piece.pipe["clickCount"])
        fits = [i for i, n in enumerate(numbers) if n in piece.accepted()]
        taps[piece.name] = fits[0]
    return taps


def check_layout(content, template, amount):
    pieces, inlet_y, outlet_y = read_layout(content, template)
    swivels = [p for p in pieces.values() if p.pipe is not None]
    if len(swivels) != amount:
        fail(f"{template}: {len(swivels)} swivels for an Amount of {amount}; solved must mean mended")
    at_start = 0
    for piece in swivels:
        start = after_frame(piece.pipe["clickCount"])
        reachable = numbers_reachable(piece.pipe["clickCount"])
        if not piece.accepted() & set(reachable):
            fail(f"{template}: {piece.name} never fits (numbers {reachable}, accepts {sorted(piece.accepted())})")
        at_start += start in piece.accepted()
    if at_start >= amount:
        fail(f"{template}: {at_start} swivels fit at the start, the level would solve itself")
    if any(after_frame(p.pipe["clickCount"]) in p.accepted() for p in swivels):
        fail(f"{template}: a swivel starts fitting, so the pipe would look mended where it is not")

    step = grid_of(pieces)
    solved = {name: numbers_reachable(pieces_by_name(pieces)[name].pipe["clickCount"])[taps]
              for name, taps in witness(pieces).items()}
    if not connected(pieces, solved, inlet_y, outlet_y, step):
        fail(f"{template}: with every swivel fitting the pipe is still not one run from inlet to outlet")
    for piece in swivels:
        looks_mended = {n for n in range(1, 5)
                        if connected(pieces, dict(solved, **{piece.name: n}), inlet_y, outlet_y, step)}
        if looks_mended != piece.accepted():
            fail(f"{template}: {piece.name} accepts {sorted(piece.accepted())} but meets its neighbours "
                 f"at {sorted(looks_mended)}")
    return pieces


def pieces_by_name(pieces):
    return {p.name: p for p in pieces.values()}


# --- The real game ---

def euler_rotate(v, angles):
    """V turned by Euler angles (degrees, about z, then x, then y)."""
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in angles)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return x, y, z


def projector(game):
    """World to screen pixels through the game's main camera, on the game's screen."""
    camera = game.find(name="Main Camera")[0]
    width, height = game.request("hello")["screen"]
    position, rotation = camera["position"], camera["rotation"]
    right, up, forward = (euler_rotate(a, rotation) for a in ((1, 0, 0), (0, 1, 0), (0, 0, 1)))
    focal = (height / 2) / math.tan(math.radians(FIELD_OF_VIEW / 2))

    def project(p):
        v = [p[i] - position[i] for i in range(3)]
        depth = sum(v[i] * forward[i] for i in range(3))
        sx = sum(v[i] * right[i] for i in range(3))
        sy = sum(v[i] * up[i] for i in range(3))
        return width / 2 + focal * sx / depth, height / 2 + focal * sy / depth

    return project


def collider_rect(game, project, piece):
    center = game.get(piece["id"], "BoxCollider", "center")
    size = game.get(piece["id"], "BoxCollider", "size")
    corners = []
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                local = [center[0] + sx * size[0] / 2, center[1] + sy * size[1] / 2, center[2] + sz * size[2] / 2]
                turned_local = euler_rotate(local, piece["rotation"])
                corners.append(project([piece["position"][i] + turned_local[i] for i in range(3)]))
    return (min(c[0] for c in corners), min(c[1] for c in corners),
            max(c[0] for c in corners), max(c[1] for c in corners))


def button_rects(game):
    rects = []
    for button in game.find(component="Button"):
        w, h = game.get(button["id"], "UIRect", "size")
        x, y = button["screen"][0], button["screen"][1]
        rects.append((button["name"], (x - w / 2, y - h / 2, x + w / 2, y + h / 2)))
    return rects


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def open_play(game, counter):
    """Starts the game up from a record that plays Game4 with this counter; the layout shown."""
    game.store(Level=4, GameID=3, MG4=counter)
    game.load_scene("Main")
    game.step()
    game.wait_for(lambda: game.scene == "Game4", 30, "start-up to lead to Game4")
    game.step(3)
    shown = [n for n in range(13) if game.has(f"PI4_Layout{n}(Clone)")]
    if len(shown) != 1:
        fail(f"MG4 {counter}: {len(shown)} layouts on the wall")
    return shown[0]


def check_in_game(game, counter, layout, amount, pieces):
    got = game.get("GameController", "Logic_4", "Amount")
    if got != amount:
        fail(f"MG4 {counter}: Amount {got}, expected {amount}")
    if game.get("GameController", "Logic_4", "levelComplete"):
        fail(f"MG4 {counter}: layout {layout} solved itself")
    project = projector(game)
    buttons = button_rects(game)
    swivels = game.find(component="Pipe_4")
    expected = {p.name for p in pieces.values() if p.pipe is not None}
    if {s["name"] for s in swivels} != expected:
        fail(f"layout {layout}: the game shows swivels {sorted(s['name'] for s in swivels)}, the template {sorted(expected)}")
    for swivel in swivels:
        where = f"layout {layout} {swivel['name']}"
        try:
            game.point(swivel["id"])
        except DriverError as e:
            fail(f"{where}: not tappable from the camera ({e})")
        cx, cy = project(swivel["position"])
        if abs(cx - swivel["screen"][0]) > 1 or abs(cy - swivel["screen"][1]) > 1:
            fail(f"{where}: the checker's camera sees it at ({cx:.0f}, {cy:.0f}), the game at {swivel['screen'][:2]}")
        rect = collider_rect(game, project, swivel)
        if rect[0] < EDGE_MARGIN or rect[1] < EDGE_MARGIN or rect[2] > SCREEN_W - EDGE_MARGIN or \
                rect[3] > SCREEN_H - EDGE_MARGIN:
            fail(f"{where}: within {EDGE_MARGIN} px of the screen's edge ({rect})")
        for name, button in buttons:
            if overlaps(rect, button):
                fail(f"{where}: lies under the button {name}")


def replay(game, counter, pieces, shots):
    """Taps one solution with pointer input only and follows the ending to the save."""
    def shot(name):
        if shots:
            game.screenshot(os.path.join(shots, name))
            game.step()

    layout = open_play(game, counter)
    game.step(100)
    shot("01_request.png")
    hint = game.find(name="Point")
    swivel11 = game.find(name="Piece11")
    if not hint or not swivel11:
        fail("the hint did not come, or layout has no Piece11")
    project = projector(game)
    x0, y0, x1, y1 = collider_rect(game, project, swivel11[0])
    hx, hy = hint[0]["screen"][:2]
    if not (x0 <= hx <= x1 and y0 <= hy <= y1):
        fail(f"the hint points at ({hx:.0f}, {hy:.0f}), not at the swivel Piece11 ({x0:.0f}-{x1:.0f}, {y0:.0f}-{y1:.0f})")

    taps = witness(pieces)
    first = True
    for name, count in sorted(taps.items()):
        for _ in range(count):
            pressed = game.tap(name)
            if first:
                game.step(12)
                shot("02_turning.png")
                first = False
            game.step(max(0, pressed + TAP_EVERY - game.frame))
    game.wait_for(lambda: game.get("GameController", "Logic_4", "levelComplete"), 10, "the solve")
    solved = game.frame
    game.step(20)
    shot("03_mended.png")
    game.step(solved + 90 + 88 - game.frame)
    shot("04_shower.png")
    game.step(solved + 90 + 150 - game.frame)
    shot("05_done.png")
    game.wait_for(lambda: any(e.get("kind") == "store" and e.get("frame", 0) > solved for e in game.events),
                  400, "the save")
    values = game.store()
    if (values.get("Level"), values.get("MG4"), values.get("GameID")) != (5, counter + 1, 4):
        fail(f"the save after layout {layout}: {values}")
    return layout, sum(taps.values())


def shoot_layouts(game, folder):
    """A picture of every layout as its play opens (the hint not yet shown)."""
    shot = set()
    for counter in list(range(1, 11)) + [11] * 200:
        layout = open_play(game, counter)
        if layout in shot:
            continue
        game.step(20)
        game.screenshot(os.path.join(folder, f"layout_{layout:02}.png"))
        game.step()
        shot.add(layout)
        if len(shot) == 12:
            return
    fail(f"no play showed the layouts {sorted(set(range(1, 13)) - shot)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--replay-counter", type=int, default=7, help="the MG4 of the replayed play (1-10)")
    parser.add_argument("--screenshots", help="run the replay drawn and write its pictures here")
    args = parser.parse_args()

    try:
        layouts = kit_layouts(args.content)
        if layouts[0] is not None:
            fail("SpawnKit_4.content element 0 is never played and stays null")
        proven = {}
        for layout, amount in sorted(reachable_plays().items()):
            proven[layout] = check_layout(args.content, layouts[layout], amount)
            taps = witness(proven[layout])
            print(f"layout {layout:2} ({layouts[layout]}): Amount {amount}, solvable in {sum(taps.values())} taps "
                  f"({', '.join(f'{n} x{t}' for n, t in sorted(taps.items()))})")

        with Game(args.squeaky, args.content, seed=1) as game:
            for counter in range(1, 11):
                layout = open_play(game, counter)
                if layout != counter:
                    fail(f"MG4 {counter} shows layout {layout}")
                check_in_game(game, counter, layout, amount_for(counter), proven[layout])
            drawn = set()
            for _ in range(200):
                layout = open_play(game, 11)
                if layout not in range(6, 13):
                    fail(f"MG4 11 shows layout {layout}, not one drawn from 6 to 12")
                check_in_game(game, 11, layout, 3, proven[layout])
                drawn.add(layout)
                if drawn == set(range(6, 13)):
                    break
            if drawn != set(range(6, 13)):
                fail(f"200 plays from MG4 11 drew only the layouts {sorted(drawn)}")
        print("in the game: every layout shown at its counter, every swivel tappable and clear of buttons")

        if args.screenshots:
            os.makedirs(args.screenshots, exist_ok=True)
            os.environ["SDL_VIDEODRIVER"] = "offscreen"
        with Game(args.squeaky, args.content, seed=2, headless=not args.screenshots) as game:
            layout, taps = replay(game, args.replay_counter, proven[args.replay_counter], args.screenshots)
            if args.screenshots:
                shoot_layouts(game, args.screenshots)
        print(f"replayed layout {layout} in {taps} taps: solved, ending run, saved")
    except (CheckFailed, DriverError) as e:
        print(f"pipe check FAILED: {e}")
        return 1
    print("pipe check OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
