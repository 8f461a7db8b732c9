#!/usr/bin/env python3
"""Draws the pictures of docs/tunnel/: level 7 played in an offscreen rendering run (not
headless, SDL_VIDEODRIVER=offscreen, 540 x 960), with keys and drags only, and the driver's
screenshot request at each moment.

    tools/tunnel_shots.py [--squeaky build/release/app/squeaky] [--out docs/tunnel] [--seed 2]
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tunnel_check  # noqa: E402
from squeaky_driver import DEFAULT_CONTENT, Game  # noqa: E402


class OffscreenGame(Game):
    """A driven run that draws its frames offscreen, so that screenshots can be taken."""

    def __init__(self, squeaky, content, seed):
        self.owns_data = True
        self.data = tempfile.mkdtemp(prefix="squeaky-shots-")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        self.process = subprocess.Popen(
            [squeaky, "--drive", "--content", content, "--data-dir", self.data, "--seed", str(seed),
             "--window", "540x960"],
            env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.frame = 0
        self.scene = None
        self.events = []
        self.next_id = 0


def pilot_until(game, done, frames):
    held = None
    for _ in range(frames):
        if done():
            break
        held = tunnel_check.steer(game, held, miss=False)
        game.step()
    if held:
        game.key(held, False)


def front_z(game, **what):
    found = game.find(**what)
    return found[0]["position"][2] if found else 99.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default="build/release/app/squeaky")
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--out", default="docs/tunnel")
    parser.add_argument("--seed", type=int, default=2)
    args = parser.parse_args()

    def shot(game, name):
        game.screenshot(os.path.abspath(os.path.join(args.out, name)))
        game.step()

    with OffscreenGame(args.squeaky, args.content, args.seed) as game:
        tunnel_check.open_level(game, 1)
        game.step(40)
        shot(game, "01_start.png")
        # A drag to the right on the steering surface turns the tunnel
        at = game.point("SteeringSurface")
        game.pointer("down", at)
        game.step()
        for i in range(1, 11):
            game.pointer("move", (at[0] + 24 * i, at[1]))
            game.step()
        shot(game, "02_drag.png")
        game.pointer("up", (at[0] + 240, at[1]))
        game.step()
        pilot_until(game, lambda: front_z(game, tag="Content") < 1.2, 600)
        shot(game, "03_gap.png")
        pilot_until(game, lambda: front_z(game, name="TU7_Polo(Clone)") < 6.5, 3000)
        shot(game, "04_drain.png")
        pilot_until(game, lambda: tunnel_check.logic(game, "levelComplete"), 3000)
        game.step(40)
        shot(game, "05_flight.png")
        game.step(70)
        shot(game, "06_praise.png")
        game.step(130)
        shot(game, "07_done.png")

    with OffscreenGame(args.squeaky, args.content, args.seed + 1) as game:
        tunnel_check.open_level(game, 3)
        game.wait_for(lambda: tunnel_check.logic(game, "playerIsDead"), 600, "a crash")
        game.step(3)
        shot(game, "08_crash.png")


if __name__ == "__main__":
    main()
