#!/usr/bin/env python3
"""A bot that plays level 1 (the washing machine) through the driver, with pointer input only.

It starts `squeaky --headless --drive` on a fresh data folder, presses START, taps a bottle, holds
the programme dial for a number of turning frames and lets go, then prints what happened and what
the store holds. Handy for checking a content change by hand:

    tools/wash_bot.py                      # the wanted bottle, let go after 160 turning frames
    tools/wash_bot.py --hold 210           # an over-wash (red range)
    tools/wash_bot.py --bottle wrong       # a wrong detergent
    tools/wash_bot.py --squeaky build/debug/app/squeaky --seed 7

Needs python3 and a built squeaky (build/release/app/squeaky by default).
"""
import argparse
import json
import math
import os
import sys

from squeaky_driver import DriverError, Game

NEEDLE_STEP = 0.284  # degrees the gauge's needle turns per turning frame of the dial
SYMBOLS = {"detergent_coral": 1, "detergent_mint": 2, "detergent_sunflower": 3}


def needle(game, rest):
    found = game.find(name="WashUI")
    return found[0]["rotation"][2] if found else rest


def play(game, bottle, hold):
    game.wait_for(lambda: bool(game.find(name="TapToStart")), 120, "the start button of level 1")
    game.step()
    game.tap("TapToStart")
    print(f"frame {game.frame}: pressed START")
    game.wait_for(lambda: not game.find(tag="Basket"), 120, "the basket to slide into the machine")
    game.wait_for(lambda: not game.find(tag="Character"), 300, "the customer to leave")
    game.wait_for(lambda: bool(game.find(name="Detergent3")) and bool(game.find(name="Symbol")), 600,
                  "the detergent step")
    picture = game.get("Symbol", "Image", "picture")
    wanted = SYMBOLS.get(picture, 1)
    chosen = wanted if bottle == "wanted" else (wanted % 3) + 1
    game.tap(f"Detergent{chosen}")
    print(f"frame {game.frame}: the cloud shows {picture}; tapped Detergent{chosen}")
    if chosen != wanted:
        game.wait_for(lambda: bool(game.find(name="RetryPanel")), 300, "the lose panel")
        print(f"frame {game.frame}: the lose panel is up")
        return
    game.wait_for(lambda: bool(game.find(tag="Touch")) and bool(game.find(name="WashUI")), 600, "the wash step")
    rest = needle(game, 0.0)
    game.wait_for(lambda: bool(game.find(tag="Tip")), 240, "the hint at the dial")
    at = game.point(game.find(tag="Touch")[0]["id"])
    game.pointer("down", at)

    def turned():
        return round(math.fmod(needle(game, rest) - rest + 720.0, 360.0) / NEEDLE_STEP)

    game.wait_for(lambda: turned() >= hold or not game.find(tag="Touch"), 900, f"{hold} turning frames")
    game.pointer("up", at)
    game.step()
    print(f"frame {game.frame}: let go of the dial after {turned()} turning frames")
    game.step(8 * 60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default="build/release/app/squeaky")
    parser.add_argument("--content", default="content")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--bottle", choices=["wanted", "wrong"], default="wanted")
    parser.add_argument("--hold", type=int, default=160, help="turning frames before letting go")
    args = parser.parse_args()
    if not os.access(args.squeaky, os.X_OK):
        sys.exit(f"wash_bot: no squeaky at {args.squeaky}; build it first or give --squeaky PATH")
    try:
        with Game(args.squeaky, args.content, args.seed) as game:
            play(game, args.bottle, args.hold)
            print("store:", json.dumps(game.store(), sort_keys=True))
    except DriverError as error:
        sys.exit(f"wash_bot: {error}")


if __name__ == "__main__":
    main()
