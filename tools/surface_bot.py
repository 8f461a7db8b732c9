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
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bots.surface import GRIP, VARIANTS, Finger, drag_over, patches  # noqa: E402
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY, DriverError, Game  # noqa: E402

# The level's scene, its counter and its dirt sensors' class; the tools are in bots.surface.
LEVELS = {
    2: {"scene": "Game2", "counter": "MG2", "sensor": "Sensor_2"},
    6: {"scene": "Game6", "counter": "MG6", "sensor": "Sensor_6"},
}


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
    variant = VARIANTS[level["scene"]]
    open_level(game, number, counter)
    logic = game.find(tag="GameController")[0]["id"]
    controller = f"Logic_{number}"
    say(f"frame {game.frame}: {level['scene']} with {len(patches(game, variant))} patches of dirt")

    def shot(name):
        if shots:
            game.screenshot(os.path.join(shots, f"{number}_{name}.png"))
            game.step()

    def running(step):
        return lambda: game.get(logic, controller, step)

    game.step(100)
    shot("01_request")
    finger = Finger(game, game.point(GRIP))
    finger.press()
    game.step(80)
    shot("02_foam_begins")
    for step, tool, picture in (("step1", variant["foam"], "03_foaming"), ("step2", variant["wash"], "06_washing")):
        if step == "step2":
            game.wait_for(running("step2"), 200, "the wash step")
            game.step(40)
            shot("05_wash_begins")
        # A third of the dirt, a picture, then the rest (again while any is left and the step runs)
        targets = patches(game, variant)
        third = max(1, len(targets) // 3)
        drag_over(game, finger, variant, tool, targets[:third], running(step))
        shot(picture)
        for _ in range(4):
            if not game.get(logic, controller, step):
                break
            drag_over(game, finger, variant, tool, patches(game, variant), running(step))
        finger.release()
        if step == "step1":
            say(f"frame {game.frame}: the foam step is over")
            game.step(20)
            shot("04_praise")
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
