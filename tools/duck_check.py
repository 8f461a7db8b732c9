#!/usr/bin/env python3
"""Proves that every course of the duck run (scene Game5) can be passed, then shows it in the game.

For each course the player can meet (courses 1 to 8: 1-8 in turn, 5-8 drawn from then on) and each
frame rate asked for (60 and 30 frames a second by default) it models the run from the content:
the duck steps 0.04 along z in every held frame, the boats follow their movement clips, and a
contact is looked for after every frame (the game looks only at its 0.02 s physics steps, which
see the state some frame left, so checking every frame is stricter than the game). A search over
all hold schedules (hold or not, frame by frame) finds the earliest frame at which the duck can
sit in the finish without a boat ever touching it; that schedule is the witness. The witness is
then replayed in the real squeaky through the driver, pressing and releasing on the touch area
only, and must end in the finish with no crash; on the way the boats and the duck must stand where
the model says.

    tools/duck_check.py                          # every course at 60 and 30 fps, with replays
    tools/duck_check.py --courses 3 8 --fps 30   # some of them
    tools/duck_check.py --no-replay              # the proof alone
    SDL_VIDEODRIVER=offscreen tools/duck_check.py --pictures docs/duck   # the run's pictures

The model reads what it needs from content: the duck (tag "Player") and its box in Game5, the
kit's courses, each course's boats (Boat_5, a box trigger, a looping movement clip with linear
keys on position.x, position.z and rotation.y) and its finish (Finish_5, a box). Anything else it
cannot model is reported as an error rather than guessed. Needs python3 and a built squeaky.
"""
import argparse
import json
import math
import os
import shutil
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError, Game  # noqa: E402

STEP = 0.04  # the duck's step in every held frame
MARGIN = 0.02  # boats grow and the finish shrinks by this much each way in the model
REACHABLE = range(1, 9)
LONGEST_RUN = 120.0  # seconds the search looks ahead


class ContentError(RuntimeError):
    """Content the model cannot read."""


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# --- Content --------------------------------------------------------------------------------

class Content:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def load(self, kind, name):
        key = (kind, name)
        if key not in self.cache:
            path = os.path.join(self.folder, kind, name + ".json")
            try:
                with open(path) as f:
                    self.cache[key] = json.load(f)
            except (OSError, ValueError) as error:
                raise ContentError(f"{path}: {error}") from error
        return self.cache[key]

    def template(self, name):
        """The template's root with variants applied to its root components (enough here)."""
        data = self.load("templates", name)
        if "base" in data:
            root = json.loads(json.dumps(self.template(data["base"])))
            apply_sets(root, data.get("set", {}))
            return root
        return data


def apply_sets(root, sets):
    """Applies "#Class.field" sets on the root; child paths are kept aside for the caller."""
    for key, value in sets.items():
        path, _, rest = key.partition("#")
        if path or "." not in rest:
            root.setdefault("childSets", {})[key] = value
            continue
        cls, field = rest.split(".", 1)
        component = find_component(root, cls)
        if component is None:
            root.setdefault("components", []).append({"class": cls, field: value})
        else:
            component[field] = value


def find_component(obj, cls):
    for component in obj.get("components", []):
        if component.get("class") == cls:
            return component
    return None


def instance(content, obj):
    """An object of a scene or template, with its template expanded at the root."""
    if "template" not in obj:
        return obj
    root = json.loads(json.dumps(content.template(obj["template"])))
    for key in ("name", "position", "rotation", "scale"):
        if key in obj:
            root[key] = obj[key]
    apply_sets(root, obj.get("set", {}))
    return root


def box_of(obj, where):
    box = find_component(obj, "BoxCollider")
    if box is None:
        raise ContentError(f"{where}: the model needs a BoxCollider")
    if obj.get("scale", [1, 1, 1]) != [1, 1, 1]:
        raise ContentError(f"{where}: the model needs a scale of 1")
    return box.get("center", [0, 0, 0]), box.get("size", [1, 1, 1])


class Clip:
    """A looping clip keyed linearly on the root's position.x / position.z / rotation.y."""

    MODELLED = {"position.x", "position.z", "rotation.y"}

    def __init__(self, data, where):
        self.name = data["name"]
        self.length = float(data.get("length", 0))
        if data.get("wrap") != "loop" or self.length <= 0:
            raise ContentError(f"{where}: clip {self.name} must loop with a length")
        self.curves = {}
        for curve in data.get("curves", []):
            prop = curve["property"]
            interp = {curve.get("interp", "linear")} | {k.get("interp", "linear") for k in curve["keys"]}
            if curve.get("path", "") or prop not in self.MODELLED or interp != {"linear"}:
                raise ContentError(f"{where}: clip {self.name} keys {curve.get('path', '')}:{prop} "
                                   f"({', '.join(sorted(interp))}); the model reads linear root "
                                   f"position.x, position.z and rotation.y only")
            self.curves[prop] = [(float(k["t"]), float(k["v"])) for k in curve["keys"]]

    def value(self, prop, t, default):
        keys = self.curves.get(prop)
        if not keys:
            return default
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
            if t <= t1:
                return v0 + (v1 - v0) * (t - t0) / (t1 - t0)
        return keys[-1][1]


class Boat:
    def __init__(self, content, obj, where):
        self.name = obj["name"]
        self.position = [float(v) for v in obj.get("position", [0, 0, 0])]
        rotation = obj.get("rotation", [0, 0, 0])
        if rotation[0] or rotation[2]:
            raise ContentError(f"{where}: the model turns boats about y only")
        self.yaw = float(rotation[1])
        self.center, self.size = box_of(obj, where)
        animation = find_component(obj, "Animation") or {}
        if not animation.get("clip") or not animation.get("playAutomatically"):
            raise ContentError(f"{where}: a boat needs a movement clip that plays at start")
        self.clip = Clip(content.load("clips", animation["clip"]), where)

    def pose(self, t):
        """x, z and yaw with the clip at time T; T None is the placement before the clip starts."""
        if t is None:
            return self.position[0], self.position[2], self.yaw
        return (self.clip.value("position.x", t, self.position[0]),
                self.clip.value("position.z", t, self.position[2]),
                self.clip.value("rotation.y", t, self.yaw))

    def bounds(self, t):
        """The world box around the trigger, turned: (x0, x1, z0, z1), grown by the margin."""
        x, z, yaw = self.pose(t)
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        cx, cz = self.center[0], self.center[2]
        # Left-handed, y up: a turn by yaw takes local +z towards +x
        wx = x + c * cx + s * cz
        wz = z - s * cx + c * cz
        hx = abs(c) * self.size[0] / 2 + abs(s) * self.size[2] / 2 + MARGIN
        hz = abs(s) * self.size[0] / 2 + abs(c) * self.size[2] / 2 + MARGIN
        return wx - hx, wx + hx, wz - hz, wz + hz


class Course:
    def __init__(self, content, number, name):
        self.number = number
        self.name = name
        root = content.template(name)
        self.boats = []
        self.finish = None
        for child in root.get("children", []):
            obj = instance(content, child)
            where = f"{name}/{obj.get('name')}"
            if find_component(obj, "Boat_5"):
                self.boats.append(Boat(content, obj, where))
            elif find_component(obj, "Finish_5"):
                center, size = box_of(obj, where)
                p = obj.get("position", [0, 0, 0])
                self.finish = (p[0] + center[0] - size[0] / 2 + MARGIN, p[0] + center[0] + size[0] / 2 - MARGIN,
                               p[2] + center[2] - size[2] / 2 + MARGIN, p[2] + center[2] + size[2] / 2 - MARGIN)
        if self.finish is None:
            raise ContentError(f"{name}: no finish (Finish_5)")


class Duck:
    def __init__(self, content):
        scene = content.load("scenes", "Game5")
        duck = next((o for o in scene["objects"] if o.get("tag") == "Player"), None)
        if duck is None:
            raise ContentError("Game5: no object tagged Player")
        rotation = duck.get("rotation", [0, 0, 0])
        if any(rotation):
            raise ContentError("Game5: the model needs the duck facing +z")
        self.start = [float(v) for v in duck.get("position", [0, 0, 0])]
        center, size = box_of(duck, "Game5/" + duck["name"])
        self.x = (self.start[0] + center[0] - size[0] / 2, self.start[0] + center[0] + size[0] / 2)
        self.back = center[2] - size[2] / 2  # from the duck's z
        self.front = center[2] + size[2] / 2
        kit = next((find_component(o, "SpawnKit_5") for o in scene["objects"] if find_component(o, "SpawnKit_5")),
                   None)
        if kit is None:
            raise ContentError("Game5: no SpawnKit_5")
        self.courses = kit.get("content", [])


# --- The proof ------------------------------------------------------------------------------

def n_range(duck, z0, z1):
    """The step counts n at which the duck's box overlaps z0..z1 along z (maybe empty)."""
    lo = math.ceil((z0 - duck.front - duck.start[2]) / STEP - 1e-9)
    hi = math.floor((z1 - duck.back - duck.start[2]) / STEP + 1e-9)
    return max(lo, 0), hi


def span_mask(lo, hi):
    if hi < lo:
        return 0
    return ((1 << (hi + 1)) - 1) ^ ((1 << lo) - 1)


class Search:
    """Frame 0 is the scene's first frame: the course is laid out and the steering reads input;
    the boats' clips start in frame 1 and have run k frames after frame k."""

    def __init__(self, duck, course, fps):
        self.duck, self.course, self.fps = duck, course, fps
        self.dt = f32(1.0 / fps)
        self.frames = int(LONGEST_RUN * fps)
        self.clip_times = [None]
        times = [f32(0.0)] * len(course.boats)
        for _ in range(1, self.frames + 3):
            times = [f32(math.fmod(f32(t + self.dt), f32(b.clip.length))) for t, b in zip(times, course.boats)]
            self.clip_times.append(list(times))
        self.n_max = n_range(duck, course.finish[3] + 1.0, course.finish[3] + 1.0)[1] + 2

    def safe(self, k):
        """The step counts at which the duck stands clear of every boat as frame K leaves them."""
        blocked = 0
        for i, boat in enumerate(self.course.boats):
            t = None if self.clip_times[k] is None else self.clip_times[k][i]
            x0, x1, z0, z1 = boat.bounds(t)
            if x1 < self.duck.x[0] - MARGIN or x0 > self.duck.x[1] + MARGIN:
                continue
            blocked |= span_mask(*n_range(self.duck, z0, z1))
        return ((1 << (self.n_max + 1)) - 1) & ~blocked

    def run(self):
        """A witness: the list of frames in which the duck moves, and the frame of the finish."""
        x0, x1, z0, z1 = self.course.finish
        if x1 < self.duck.x[1] or x0 > self.duck.x[0]:
            raise ContentError(f"{self.course.name}: the finish does not span the duck's lane")
        lo, hi = n_range(self.duck, z0, z1)
        finish = span_mask(lo, hi)
        safe = [self.safe(k) for k in range(self.frames + 3)]
        # reach[k]: the step counts the duck may have after frame k's steering with every contact
        # check passed so far; frame k+1's physics sees it with the boats where frame k left them.
        # Frame 0's physics sees the duck at its start among the boats as placed.
        start = 1 & safe[0]
        reach = [(start | (start << 1)) & safe[0]]
        for k in range(1, self.frames):
            # frame k's steering moves the duck or not from where frame k-1 left it
            previous = reach[k - 1]
            now = (previous | (previous << 1)) & safe[k]
            reach.append(now)
            # In the finish, and clear for two more frames standing still: a physics step sees it
            done = now & finish & safe[k + 1] & safe[k + 2]
            if done:
                n = (done & -done).bit_length() - 1
                return self.back_track(reach, k, n), k + 1
        return None, None

    def back_track(self, reach, k, n):
        moves = []
        moving_next = False
        for j in range(k, 0, -1):
            stay = (reach[j - 1] >> n) & 1
            step = n > 0 and (reach[j - 1] >> (n - 1)) & 1
            # Keep the hold as it is where both would do: fewer presses
            if step and (moving_next or not stay):
                moves.append(j)
                n -= 1
                moving_next = True
            else:
                if not stay:
                    raise AssertionError("the search lost its way back")
                moving_next = False
        if n == 1:
            moves.append(0)
            n = 0
        assert n == 0, "the witness does not start at the start"
        return sorted(moves)


def holds(moves):
    """Moving frames as (press frame, release frame) pairs."""
    out = []
    for frame in moves:
        if out and out[-1][1] == frame:
            out[-1][1] = frame + 1
        else:
            out.append([frame, frame + 1])
    return [tuple(h) for h in out]


# --- The replay -----------------------------------------------------------------------------

def content_at(content, fps, scratch):
    """CONTENT itself at 60 fps; otherwise a copy whose start-up asks for FPS frames a second."""
    if fps == 60:
        return content
    folder = os.path.join(scratch, f"content-{fps}")
    if not os.path.isdir(folder):
        shutil.copytree(content, folder)
        path = os.path.join(folder, "scenes", "Main.json")
        with open(path) as f:
            main = json.load(f)
        for obj in main["objects"]:
            fps_component = find_component(obj, "iOSFPS")
            if fps_component is not None:
                fps_component["targetFrameRate"] = fps
        with open(path, "w") as f:
            json.dump(main, f)
    return folder


def replay(squeaky, content, course, search, moves, finish_frame, seed):
    """Plays MOVES in the real game; a message on failure, None when the duck finished."""
    pressed_frames = {a for a, _ in holds(moves)}
    released_frames = {b for _, b in holds(moves)}
    with Game(squeaky, content, seed=seed) as game:
        touch = open_course(game, course.number)
        first = game.frame + 1  # the model's frame 0
        for k in range(finish_frame + 3):
            if k in pressed_frames:
                game.pointer("down", game.point(touch))
            if k in released_frames:
                game.pointer("up", game.point(touch))
            game.step()
            if k > 0 and k % 17 == 0:
                problem = compare(game, course, search, moves, k)
                if problem:
                    return f"frame {k}: {problem}"
        pulses = [e["pulse"] for e in game.events if e.get("kind") == "haptic" and e.get("frame", 0) >= first]
        if "heavy" in pulses:
            return "the duck crashed"
        if "warning" not in pulses:
            return "the duck did not reach the finish"
        finished = next(e["frame"] for e in game.events if e.get("kind") == "haptic" and e["pulse"] == "warning")
        # A frame without a physics step (one in six at 60 fps) may put it off by a frame
        if finished - first > finish_frame + 1:
            return f"the finish came at frame {finished - first}, after the model's {finish_frame}"
    return None


def compare(game, course, search, moves, k):
    """Where the model puts the duck and the boats after frame K, against the game."""
    n = sum(1 for m in moves if m <= k)
    duck = game.find(tag="Player")[0]["position"][2]
    expected = search.duck.start[2] + STEP * n
    if abs(duck - expected) > 1e-3:
        return f"the duck is at z {duck:.4f}, the model says {expected:.4f}"
    for i, boat in enumerate(course.boats):
        found = [o for o in game.find(name=boat.name) if "/" + course.name + "(Clone)/" in o["path"]]
        if not found:
            return f"no boat {boat.name}"
        x, z, _ = boat.pose(search.clip_times[k][i])
        at = found[0]["position"]
        if abs(at[0] - x) > 1e-3 or abs(at[2] - z) > 1e-3:
            return f"{boat.name} is at ({at[0]:.4f}, {at[2]:.4f}), the model says ({x:.4f}, {z:.4f})"
    return None


def open_course(game, number):
    """Start-up with a record whose next scene is the duck run on course NUMBER; the model's frame
    0 is the next frame."""
    game.store(Level=5, GameID=4, MG1=2, MG2=2, MG3=2, MG4=2, MG5=number, MG6=1, MG7=1)
    game.load_scene("Main")
    game.wait_for(lambda: game.scene == "Game5", 60, "scene Game5")
    return game.find(tag="Touch")[0]["id"]


def pictures(squeaky, content, duck, folder, seed):
    """Pictures of drawn runs (540 x 960): course 4 passed by its witness at 60 fps, and course 8
    waited on until the hint shows, then held straight into a boat."""
    os.makedirs(folder, exist_ok=True)
    course = Course(Content(content), 4, duck.courses[4])
    search = Search(duck, course, 60)
    moves, finish = search.run()
    presses = holds(moves)
    gap = (presses[0][1] + presses[1][0]) // 2
    moments = {presses[0][0] + 40: "02_swim", gap: "03_wait", finish + 20: "04_finish",
               finish + 75: "05_praise", finish + 200: "06_done"}
    with Game(squeaky, content, seed=seed, headless=False) as game:
        touch = open_course(game, 4)
        for k in range(max(moments) + 1):
            if k in {a for a, _ in presses}:
                game.pointer("down", game.point(touch))
            if k in {b for _, b in presses}:
                game.pointer("up", game.point(touch))
            if k in moments:
                game.screenshot(os.path.join(folder, moments[k] + ".png"))
            game.step()
    with Game(squeaky, content, seed=seed, headless=False) as game:
        touch = open_course(game, 8)
        game.step(100)
        game.screenshot(os.path.join(folder, "01_request.png"))
        game.step()
        game.pointer("down", game.point(touch))
        game.wait_for(lambda: any(e.get("pulse") == "heavy" for e in game.events), 600, "the crash")
        game.step(12)
        game.screenshot(os.path.join(folder, "07_crash.png"))
        game.step(60)
        game.screenshot(os.path.join(folder, "08_lose.png"))
        game.step()
    print(f"pictures in {folder}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--courses", type=int, nargs="+", default=list(REACHABLE))
    parser.add_argument("--fps", type=int, nargs="+", default=[60, 30])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-replay", action="store_true", help="the proof only, without the game")
    parser.add_argument("--pictures", metavar="DIR",
                        help="only draw pictures of a run into DIR (a rendering run: set SDL_VIDEODRIVER=offscreen)")
    args = parser.parse_args()
    if args.pictures:
        pictures(args.squeaky, args.content, Duck(Content(args.content)), args.pictures, args.seed)
        return
    if not args.no_replay and not os.access(args.squeaky, os.X_OK):
        sys.exit(f"duck_check: no squeaky at {args.squeaky}; build it first or give --squeaky PATH")
    failures = 0
    scratch = tempfile.mkdtemp(prefix="duck-check-")
    try:
        content = Content(args.content)
        duck = Duck(content)
        for number in args.courses:
            if number not in REACHABLE:
                sys.exit(f"duck_check: course {number} is never played (the counter picks 1 to 8)")
            if number >= len(duck.courses) or not duck.courses[number]:
                print(f"course {number}: FAIL, the kit has no such course")
                failures += 1
                continue
            course = Course(content, number, duck.courses[number])
            for fps in args.fps:
                search = Search(duck, course, fps)
                moves, finish = search.run()
                label = f"course {number} ({course.name}, {len(course.boats)} boats) at {fps} fps"
                if moves is None:
                    print(f"{label}: FAIL, no hold schedule reaches the finish in {LONGEST_RUN:.0f} s")
                    failures += 1
                    continue
                presses = holds(moves)
                line = (f"{label}: passable, finish at frame {finish} ({finish / fps:.2f} s), "
                        f"{len(moves)} held frames in {len(presses)} holds {presses}")
                if not args.no_replay:
                    problem = replay(args.squeaky, content_at(args.content, fps, scratch), course, search, moves,
                                     finish, args.seed)
                    line += "; replayed: " + ("finished" if problem is None else "FAIL, " + problem)
                    failures += problem is not None
                print(line, flush=True)
    except (ContentError, DriverError) as error:
        print(f"duck_check: {error}", file=sys.stderr)
        failures += 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("every course passable" if failures == 0 else f"{failures} failure(s)")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
