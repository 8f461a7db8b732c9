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
import sys

from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError, Game

LEVELS = {
    2: {"scene": "Game2", "counter": "MG2", "foam": "Soap(Clone)", "wash": "Shower(Clone)", "sensor": "Sensor_2",
        "pixels": 200.0, "vertical": False, "grip": "Backdrop"},
    6: {"scene": "Game6", "counter": "MG6", "foam": "Spray(Clone)", "wash": "Rag(Clone)", "sensor": "Sensor_6",
        "pixels": 300.0, "vertical": True, "grip": "Backdrop"},
}
STEP_PIXELS = 18.0  # finger movement per frame while dragging
SCREEN = (1080.0, 1920.0)  # the driven run's virtual screen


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
        w, h = SCREEN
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
        resting, last = 0, None
        for _ in range(400):
            if not still_running():
                return
            at = tool_position(game, tool)
            if at is None:
                return
            # Against a bound the tool rests while the finger pushes on: near enough
            resting = resting + 1 if at == last else 0
            last = at
            if resting >= 3:
                break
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


def open_level(game, number, counter):
    """Writes the record so that level NUMBER comes next with COUNTER, starts up from it and waits
    for the level's dirt."""
    level = LEVELS[number]
    game.store(**{"Level": number, "GameID": number - 1, level["counter"]: counter})
    game.load_scene("Main")
    game.wait_for(lambda: game.scene == level["scene"] and bool(game.find(component=level["sensor"])), 120,
                  f"scene {level['scene']} and its dirt")


def play(game, number, counter, shots, say=print):
    """Opens the level and cleans it; SHOTS, when given, is a folder for a picture of each step."""
    level = LEVELS[number]
    open_level(game, number, counter)
    logic = game.find(tag="GameController")[0]["id"]
    controller = f"Logic_{number}"
    sensors = game.find(component=level["sensor"])
    say(f"frame {game.frame}: {level['scene']} with {len(sensors)} patches of dirt")

    def shot(name):
        if shots:
            game.screenshot(os.path.join(shots, f"{number}_{name}.png"))
            game.step()

    game.step(100)
    shot("01_request")
    finger = Finger(game, game.point(level["grip"]))
    finger.press()
    game.step(80)
    shot("02_foam_begins")
    targets = [s["position"] for s in sorted(sensors, key=lambda s: (-s["position"][1], s["position"][0]) if level["vertical"]
                                             else (s["position"][2], s["position"][0]))]
    half = max(1, len(targets) // 3)
    drag_over(game, finger, level, level["foam"], targets[:half], lambda: game.get(logic, controller, "step1"))
    shot("03_foaming")
    drag_over(game, finger, level, level["foam"], targets[half:], lambda: game.get(logic, controller, "step1"))
    finger.release()
    say(f"frame {game.frame}: the foam step is over")
    game.step(20)
    shot("04_praise")
    game.wait_for(lambda: game.get(logic, controller, "step2"), 200, "the wash step")
    game.step(40)
    shot("05_wash_begins")
    left = [s["position"] for s in game.find(component=level["sensor"])]
    left.sort(key=lambda p: (-p[1], p[0]) if level["vertical"] else (p[2], p[0]))
    half = max(1, len(left) // 3)
    drag_over(game, finger, level, level["wash"], left[:half], lambda: game.get(logic, controller, "step2"))
    shot("06_washing")
    drag_over(game, finger, level, level["wash"], left[half:], lambda: game.get(logic, controller, "step2"))
    finger.release()
    if not game.get(logic, controller, "levelComplete"):
        raise DriverError("every patch was washed and the level did not end")
    say(f"frame {game.frame}: the surface is clean")
    game.step(45)
    shot("07_clean")
    game.step(75)
    shot("08_done")
    game.wait_for(lambda: game.store().get("Level") == number + 1, 8 * 60, "the level's record")
    game.step()
    say(f"frame {game.frame}: the level is counted; scene {game.scene} runs")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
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
    with Game(args.squeaky, args.content, seed=args.seed, headless=not args.window) as game:
        try:
            play(game, args.level, args.counter, args.shots)
            print("store:", json.dumps(game.store(), sort_keys=True))
        except DriverError as error:
            sys.exit(f"surface_bot: {error}")


if __name__ == "__main__":
    main()
