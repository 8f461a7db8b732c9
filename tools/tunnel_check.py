#!/usr/bin/env python3
"""Proves the tunnel run (level 7) can be won with the arrow keys alone.

Two checks, both on by default:

  pairs  reads the obstacle pieces from the content (their "Obstacle" boxes and "Gap" child), the
         capsule and the boxes from scene Game7, and proves that every pair of consecutive pieces
         can be passed with the keys at the highest speed: wherever the capsule went through the
         first piece, and whatever random turn the second piece came with, the keys turn the
         tunnel far enough in the time between them to bring one of its gaps to the capsule.
  pilot  plays the real game (squeaky --headless --drive) with the left and right keys only, for
         the counters MG7 = 1 to 5 over several seeds, and checks that each run is won and saved.

    tools/tunnel_check.py                    # both
    tools/tunnel_check.py --only pairs
    tools/tunnel_check.py --only pilot --seeds 1 2 3 --squeaky build/debug/app/squeaky

Exits 1 with one line per fault. Needs python3 and, for the pilot, a built squeaky.
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The pilot steers the way the whole-game bot does
from bots.tunnel import steer  # noqa: E402
from squeaky_driver import Game  # noqa: E402

# The game's own constants (games/tunnel): keep in step with Logic_7, Emission_7 and Joystick_7.
HIGHEST_SPEED = 2.0        # units a second, the last row of the difficulty table
KEY_DEGREES_PER_SECOND = 160.0
FRAMES_PER_SECOND = 60
PIECE_MADE_AT_Z = 6.0      # where the making box puts the next piece
MADE_PIECES = (0, 1, 2)    # what the making box draws from
FIRST_ONLY_PIECES = (3,)   # may come first, never made later
TOUCH = 1e-4               # contacts count within 0.1 mm
ANGLE_STEP = 0.25          # degrees between the angles tried


def load(content, kind, name):
    with open(os.path.join(content, kind, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def component(obj, cls):
    for c in obj.get("components", []):
        if c.get("class") == cls:
            return c
    return None


def descendants(obj, offset):
    """Every object below OBJ with the summed position of its parents (unturned, unscaled ones)."""
    for child in obj.get("children", []):
        yield child, offset
        position = child.get("position", [0, 0, 0])
        yield from descendants(child, tuple(a + b for a, b in zip(offset, position)))


class Piece:
    """An obstacle piece in its own frame: the rectangles its obstacles fill across the tunnel."""

    def __init__(self, content, name, faults):
        data = load(content, "templates", name)
        self.name = name
        self.rects = []
        self.half_depth = 0.0
        for child, (ox, oy, oz) in descendants(data, (0.0, 0.0, 0.0)):
            if child.get("tag") != "Obstacle":
                continue
            box = component(child, "BoxCollider")
            if box is None:
                faults.append(f"{name}/{child['name']}: an obstacle without a box collider")
                continue
            rot = child.get("rotation", [0, 0, 0])
            if any(abs(a) > 1e-6 for a in rot):
                faults.append(f"{name}/{child['name']}: the checker reads unturned boxes only")
            px, py, pz = (a + b for a, b in zip(child.get("position", [0, 0, 0]), (ox, oy, oz)))
            sx, sy, sz = child.get("scale", [1, 1, 1])
            bx, by, bz = box.get("size", [1, 1, 1])
            cx, cy, cz = box.get("center", [0, 0, 0])
            hx, hy, hz = abs(bx * sx) / 2, abs(by * sy) / 2, abs(bz * sz) / 2
            x, y, z = px + cx * sx, py + cy * sy, pz + cz * sz
            self.rects.append((x - hx, x + hx, y - hy, y + hy))
            self.half_depth = max(self.half_depth, abs(z) + hz)
        gap = None
        for child, (ox, oy, _) in descendants(data, (0.0, 0.0, 0.0)):
            if child.get("name") == "Gap":
                gap = child
                gap_position = (child.get("position", [0, 0, 0])[0] + ox, child.get("position", [0, 0, 0])[1] + oy)
        if gap is None or component(gap, "BoxCollider") is not None:
            faults.append(f"{name}: needs a collider-free child \"Gap\"")
            self.gap = None
        else:
            gx, gy = gap_position
            self.gap = math.degrees(math.atan2(gy, gx)) % 360.0
        if not self.rects:
            faults.append(f"{name}: no obstacles")

    def open_at(self, angle, radius, sphere):
        """True when the capsule at ANGLE (degrees, in the piece's frame) touches no obstacle."""
        x = radius * math.cos(math.radians(angle))
        y = radius * math.sin(math.radians(angle))
        for x0, x1, y0, y1 in self.rects:
            dx = max(x0 - x, 0.0, x - x1)
            dy = max(y0 - y, 0.0, y - y1)
            if dx * dx + dy * dy <= (sphere + TOUCH) ** 2:
                return False
        return True


def angles():
    n = int(round(360.0 / ANGLE_STEP))
    return [i * ANGLE_STEP for i in range(n)]


def distance_to_open(open_angles, cells):
    """For each angle cell, how many cells away the nearest open one is, either way round."""
    far = cells
    dist = [far] * cells
    for a in open_angles:
        dist[int(round(a / ANGLE_STEP)) % cells] = 0
    for _ in range(2):  # twice round, so that the distance wraps over 0 degrees
        for i in range(cells):
            dist[i] = min(dist[i], dist[i - 1] + 1)
        for i in reversed(range(cells)):
            dist[i] = min(dist[i], dist[(i + 1) % cells] + 1)
    return dist


def check_pairs(content):
    faults = []
    scene = load(content, "scenes", "Game7")
    kit = component(next(o for o in scene["objects"] if o.get("tag") == "GameController"), "SpawnKit_7")
    player = next(o for o in scene["objects"] if o.get("tag") == "Player")
    sphere = component(player, "SphereCollider")
    radius = math.hypot(player["position"][0], player["position"][1])
    sphere_radius = sphere.get("radius", 0.5) * max(abs(s) for s in player.get("scale", [1, 1, 1]))
    boxes = next(o for o in scene["objects"] if o.get("name") == "Boxes")
    making = [b for b in boxes["children"] if (component(b, "Emission_7") or {}).get("content")]
    if len(making) != 1:
        return [f"Game7: expected one box that makes obstacle pieces, found {len(making)}"]
    making_box = making[0]
    making_z = making_box["position"][2] + component(making_box, "BoxCollider")["size"][2] / 2

    pieces = [Piece(content, name, faults) for name in kit["content"]]
    if faults:
        return faults
    all_angles = angles()

    # Where the capsule can be while a piece passes it, in the piece's own frame
    open_sets = []
    for piece in pieces:
        open_angles = [a for a in all_angles if piece.open_at(a, radius, sphere_radius)]
        open_sets.append(open_angles)
        if not open_angles:
            faults.append(f"{piece.name}: no way through for a capsule of radius {sphere_radius}")
        elif piece.gap is None or not piece.open_at(piece.gap, radius, sphere_radius):
            faults.append(f"{piece.name}: its Gap child is not on an open stretch of the capsule's path")
        width = len(open_angles) * ANGLE_STEP
        print(f"  {piece.name}: open over {width:.1f} degrees of the capsule's path")
    if faults:
        return faults

    # Time between the capsule leaving piece A and meeting piece B at the highest speed: B is made
    # at z = 6 when A's root reaches the making box; both are dangerous while within their half
    # depth plus the capsule's radius of it. One frame is kept back for the key's reaction.
    spacing = PIECE_MADE_AT_Z - making_z
    danger = max(p.half_depth for p in pieces) + sphere_radius
    free_seconds = (spacing - 2 * danger) / HIGHEST_SPEED
    free_frames = int(math.floor(free_seconds * FRAMES_PER_SECOND)) - 1
    reach = free_frames * KEY_DEGREES_PER_SECOND / FRAMES_PER_SECOND
    print(f"  pieces {spacing:.2f} apart: {free_frames} frames between them at speed {HIGHEST_SPEED}, "
          f"the keys turn up to {reach:.1f} degrees")

    # For every pair, every exit angle through A and every turn of B: the turn to B's nearest open
    # angle. B's frame is turned by OFFSET against A's, so the capsule at angle e of A's frame is at
    # e - OFFSET in B's.
    cells = len(all_angles)
    worst = 0.0
    for a_index in list(MADE_PIECES) + list(FIRST_ONLY_PIECES):
        exits = [int(round(e / ANGLE_STEP)) for e in open_sets[a_index]]
        for b_index in MADE_PIECES:
            to_open = distance_to_open(open_sets[b_index], cells)
            for shift in range(cells):
                need = max(to_open[(e - shift) % cells] for e in exits) * ANGLE_STEP
                worst = max(worst, need)
                if need > reach:
                    faults.append(f"{pieces[a_index].name} then {pieces[b_index].name} turned by "
                                  f"{shift * ANGLE_STEP} degrees: needs {need:.1f}, the keys give {reach:.1f}")
                    break
    print(f"  the hardest pair needs {worst:.1f} of {reach:.1f} degrees")

    # The first piece comes unturned at z = 6 while the tunnel stands at no turn: the capsule sits at
    # its own angle in the piece's frame and has the piece's whole way in to reach a gap
    capsule = int(round((math.degrees(math.atan2(player["position"][1], player["position"][0])) % 360.0)
                        / ANGLE_STEP)) % cells
    first_frames = int(math.floor((PIECE_MADE_AT_Z - danger) / HIGHEST_SPEED * FRAMES_PER_SECOND)) - 1
    first_reach = first_frames * KEY_DEGREES_PER_SECOND / FRAMES_PER_SECOND
    for index in list(MADE_PIECES) + list(FIRST_ONLY_PIECES):
        need = distance_to_open(open_sets[index], cells)[capsule] * ANGLE_STEP
        if need > first_reach:
            faults.append(f"{pieces[index].name} as the first piece: needs {need:.1f} degrees, "
                          f"the keys give {first_reach:.1f}")
    print(f"  the first piece is reached with up to {first_reach:.1f} degrees of turn")
    return faults


# --- The pilot ------------------------------------------------------------------------------------

def logic(game, field):
    return game.get("GameController", "Logic_7", field)


def open_level(game, counter):
    """A record of a player at level 7 with counter COUNTER, then scene 7."""
    game.store(Level=7, GameID=6, MG7=counter)
    game.load_scene(0)
    game.step(3)
    game.load_scene(7)
    for _ in range(10):
        game.step()
        if game.scene == "Game7":
            return
    raise RuntimeError("scene 7 did not load")


def pilot_run(squeaky, content, counter, seed):
    """Plays one run; the fault, or None when it was won and saved."""
    with Game(squeaky, content, seed=seed) as game:
        open_level(game, counter)
        held = None
        for _ in range(120 * FRAMES_PER_SECOND):
            held = steer(game, held, miss=False)
            game.step()
            if logic(game, "playerIsDead") and not logic(game, "levelComplete"):
                if game.find(name="LosePanel"):
                    return f"MG7 = {counter}, seed {seed}: crashed after {logic(game, 'Count')} pieces"
            if logic(game, "levelComplete"):
                break
        else:
            return f"MG7 = {counter}, seed {seed}: not won in two minutes"
        # The level ending counts and saves the run
        for _ in range(8 * FRAMES_PER_SECOND):
            values = game.store()
            if values.get("MG7") == counter + 1:
                if values.get("Level") != 8 or values.get("GameID") != 7:
                    return f"MG7 = {counter}, seed {seed}: saved {values}"
                return None
            game.step()
        return f"MG7 = {counter}, seed {seed}: won but never saved"


def check_pilot(squeaky, content, seeds):
    faults = []
    for counter in range(1, 6):
        for seed in seeds:
            fault = pilot_run(squeaky, content, counter, seed)
            print(f"  MG7 = {counter}, seed {seed}: {'won and saved' if fault is None else fault}")
            if fault is not None:
                faults.append(fault)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default="build/release/app/squeaky")
    parser.add_argument("--content", default="content")
    parser.add_argument("--only", choices=["pairs", "pilot"])
    parser.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    args = parser.parse_args()
    faults = []
    if args.only in (None, "pairs"):
        print("pairs of pieces at the highest speed:")
        faults += check_pairs(args.content)
    if args.only in (None, "pilot"):
        if not os.access(args.squeaky, os.X_OK):
            sys.exit(f"tunnel_check: no squeaky at {args.squeaky}; build it first or give --squeaky PATH")
        print("keys-only pilot:")
        faults += check_pilot(args.squeaky, args.content, args.seeds)
    for fault in faults:
        print(f"tunnel_check: {fault}", file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
