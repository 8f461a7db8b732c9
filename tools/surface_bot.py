#!/usr/bin/env python3
"""A bot that plays a surface-washing level (2, the tiled floor, or 6, the mirror) through the driver.

It starts `squeaky --drive` on a fresh data folder with the record set so that the level comes next,
then does what a player does with the mouse: presses on the floor (or the wall), drags the soap or
the spray over every patch of dirt, and after the praise drags the shower or the rag over them
again. The tool follows the finger's movement, so the bot moves the finger by the tool's distance
to the next patch (200 pixels a unit on the floor, 300 on the mirror) and takes a fresh grip in the
middle of the screen whenever the finger strays towards an edge. It prints what happened and the
store afterwards.

    tools/surface_bot.py --level 2                 # the first tiled floor
    tools/surface_bot.py --level 6 --counter 5     # a drawn wall and floor
    tools/surface_bot.py --level 6 --shots docs/surface_washing --window  # pictures of each step

Needs python3 and a built squeaky (build/release/app/squeaky by default). --window runs a real
(offscreen with SDL_VIDEODRIVER=offscreen) window so that screenshots can be taken.
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

LEVELS = {
    2: {"scene": "Game2", "counter": "MG2", "foam": "Soap(Clone)", "wash": "Shower(Clone)", "sensor": "Sensor_2",
        "pixels": 200.0, "vertical": False, "grip": "Backdrop"},
    6: {"scene": "Game6", "counter": "MG6", "foam": "Spray(Clone)", "wash": "Rag(Clone)", "sensor": "Sensor_6",
        "pixels": 300.0, "vertical": True, "grip": "Backdrop"},
}
STEP_PIXELS = 18.0  # finger movement per frame while dragging


class Game:
    """The driven game: one JSON request a line in, one answer a line out."""

    def __init__(self, squeaky, content, seed, window):
        self.data = tempfile.mkdtemp(prefix="squeaky-surface-bot-")
        args = [squeaky, "--drive", "--content", content, "--data-dir", self.data, "--seed", str(seed)]
        if not window:
            args.insert(1, "--headless")
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.frame = 0
        self.scene = ""
        self.screen = self.request(op="hello")["screen"]

    def request(self, **fields):
        self.process.stdin.write(json.dumps(fields) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{fields['op']}: {answer.get('error')}")
        return answer

    def step(self, frames=1):
        answer = self.request(op="step", frames=frames)
        self.frame = answer["frame"]
        self.scene = answer["scene"]["name"]

    def find(self, **what):
        try:
            return self.request(op="find", **what)["objects"]
        except RuntimeError:
            return []

    def get(self, obj, component, field):
        return self.request(op="get", object=obj, component=component, field=field)["value"]

    def pointer(self, phase, at):
        self.request(op="pointer", phase=phase, x=at[0], y=at[1], finger=0)

    def wait_for(self, done, frames, what):
        for _ in range(frames):
            if done():
                return
            self.step()
        if not done():
            raise RuntimeError(f"waited {frames} frames for {what}")

    def screenshot(self, path):
        self.request(op="screenshot", path=path)
        self.step()

    def quit(self):
        self.request(op="quit")
        self.process.wait(timeout=10)


class Finger:
    """The mouse: pressed at a grip point over the backdrop, moved a little each frame."""

    def __init__(self, game, grip):
        self.game = game
        self.grip = grip
        self.at = None

    def press(self):
        self.at = list(self.grip)
        self.game.pointer("down", self.at)
        self.game.step()

    def release(self):
        if self.at is not None:
            self.game.pointer("up", self.at)
            self.game.step()
            self.at = None

    def move(self, dx, dy):
        w, h = self.game.screen
        if self.at is None or not (0.25 * w < self.at[0] + dx < 0.75 * w and 0.25 * h < self.at[1] + dy < 0.75 * h):
            self.release()
            self.press()
        self.at = [self.at[0] + dx, self.at[1] + dy]
        self.game.pointer("move", self.at)
        self.game.step()


def tool_position(game, name):
    found = game.find(name=name)
    return found[0]["position"] if found else None


def drag_over(game, finger, level, tool, targets, still_running):
    """Drags TOOL over each target position while STILL_RUNNING() holds."""
    for target in targets:
        for _ in range(400):
            if not still_running():
                return
            at = tool_position(game, tool)
            if at is None:
                return
            along = 1 if level["vertical"] else 2
            ex, ey = target[0] - at[0], target[along] - at[along]
            if math.hypot(ex, ey) < 0.05:
                break
            px, py = ex * level["pixels"], ey * level["pixels"]
            scale = min(1.0, STEP_PIXELS / max(math.hypot(px, py), 1e-6))
            finger.move(px * scale, py * scale)
        # a little scrub on the spot, as a player does
        for dx in (STEP_PIXELS, -STEP_PIXELS):
            if still_running():
                finger.move(dx, 0)


def play(game, number, counter, shots):
    level = LEVELS[number]
    game.request(op="store", set={"Level": number, "GameID": number - 1, level["counter"]: counter})
    game.request(op="load_scene", scene=0)
    game.wait_for(lambda: game.scene == level["scene"] and bool(game.find(component=level["sensor"])), 120,
                  f"scene {level['scene']} and its dirt")
    logic = game.find(tag="GameController")[0]["id"]
    controller = f"Logic_{number}"
    sensors = game.find(component=level["sensor"])
    print(f"frame {game.frame}: {level['scene']} with {len(sensors)} patches of dirt")

    def shot(name):
        if shots:
            game.screenshot(os.path.join(shots, f"{number}_{name}.png"))

    game.step(100)
    shot("01_request")
    grip = game.request(op="tap_point", object=level["grip"])
    finger = Finger(game, (grip["x"], grip["y"]))
    finger.press()
    game.step(80)
    shot("02_foam_begins")
    targets = [s["position"] for s in sorted(sensors, key=lambda s: (-s["position"][1], s["position"][0]) if level["vertical"]
                                             else (s["position"][2], s["position"][0]))]
    half = max(1, len(targets) // 2)
    drag_over(game, finger, level, level["foam"], targets[:half], lambda: game.get(logic, controller, "step1"))
    shot("03_foaming")
    drag_over(game, finger, level, level["foam"], targets[half:], lambda: game.get(logic, controller, "step1"))
    finger.release()
    print(f"frame {game.frame}: the foam step is over")
    game.step(20)
    shot("04_praise")
    game.wait_for(lambda: game.get(logic, controller, "step2"), 200, "the wash step")
    game.step(40)
    shot("05_wash_begins")
    left = [s["position"] for s in game.find(component=level["sensor"])]
    left.sort(key=lambda p: (-p[1], p[0]) if level["vertical"] else (p[2], p[0]))
    half = max(1, len(left) // 2)
    drag_over(game, finger, level, level["wash"], left[:half], lambda: game.get(logic, controller, "step2"))
    shot("06_washing")
    drag_over(game, finger, level, level["wash"], left[half:], lambda: game.get(logic, controller, "step2"))
    finger.release()
    if not game.get(logic, controller, "levelComplete"):
        raise RuntimeError("every patch was washed and the level did not end")
    print(f"frame {game.frame}: the surface is clean")
    game.step(45)
    shot("07_clean")
    game.step(75)
    shot("08_done")
    game.wait_for(lambda: game.request(op="store")["values"].get("Level") == number + 1, 8 * 60, "the level's record")
    game.step()
    print(f"frame {game.frame}: the level is counted; scene {game.scene} runs")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default="build/release/app/squeaky")
    parser.add_argument("--content", default="content")
    parser.add_argument("--level", type=int, choices=sorted(LEVELS), default=2)
    parser.add_argument("--counter", type=int, default=1, help="the level's stored counter (MG2 or MG6)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--window", action="store_true", help="a real window (needed for --shots)")
    parser.add_argument("--shots", help="a folder for a screenshot of each step")
    args = parser.parse_args()
    if not os.access(args.squeaky, os.X_OK):
        sys.exit(f"surface_bot: no squeaky at {args.squeaky}; build it first or give --squeaky PATH")
    if args.shots and not args.window:
        sys.exit("surface_bot: --shots needs --window (with SDL_VIDEODRIVER=offscreen without a display)")
    game = Game(args.squeaky, args.content, args.seed, args.window)
    try:
        play(game, args.level, args.counter, args.shots)
        print("store:", json.dumps(game.request(op="store")["values"], sort_keys=True))
    except RuntimeError as error:
        print(f"surface_bot: {error}", file=sys.stderr)
        game.process.kill()
        sys.exit(1)
    game.quit()


if __name__ == "__main__":
    main()
