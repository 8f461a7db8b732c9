#!/usr/bin/env python3
"""Draws the pictures of docs/whole_game: the bot plays levels 1-7 from a fresh store in an
offscreen 540 x 960 window and a picture is taken at set moments of each level (a number of
frames after a line the bot says), then the strip of level 1 is put together with ImageMagick.

    SDL_VIDEODRIVER=offscreen tools/whole_game_shots.py [--out docs/whole_game]

Needs python3, a built squeaky and ImageMagick's `montage` for the strip.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from squeaky_bot import Bot  # noqa: E402
from bots.level import BotGame  # noqa: E402
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY  # noqa: E402

# (what the bot says, frames after it, picture): the moment that shows what to do in each
# mini-game, and the steps of level 1 from the request to the check mark. A level's first line
# comes before the bot's first press: there the bot waits the frames, as a player who reads the
# request first would, and the picture is taken before it goes on.
MOMENTS = [
    (r"level 1: Game1 begins", 110, "strip_1_request"),
    (r"pressed START", 60, "strip_2_basket"),
    (r"the cloud shows", -1, "strip_3_detergent"),
    (r"holding the dial", 100, "game1_dial"),
    (r"let go of the dial", 30, "strip_5_praise"),
    (r"let go of the dial", 200, "strip_6_done"),
    (r"dragging Soap", 60, "game2_floor"),
    (r"carried the bottle of slot .* 0 of", 2, "game3_shelves"),
    (r"level 4: Game4 begins", 100, "game4_pipe"),
    (r"level 5: Game5 begins", 150, "game5_duck"),
    (r"level 6: Game6 begins", 200, "game6_mirror"),
    (r"level 7: Game7 begins", 110, "game7_tunnel"),
]
STRIP = ["strip_1_request", "strip_2_basket", "strip_3_detergent", "game1_dial", "strip_5_praise", "strip_6_done"]


class ShotGame(BotGame):
    """The bot's game, taking a picture a set number of frames after a line the bot says."""

    def __init__(self, folder, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.folder = folder
        self.pending = []
        self.taken = set()

    def say(self, text):
        super().say(text)
        for pattern, after, name in MOMENTS:
            if name not in self.taken and re.search(pattern, text):
                self.taken.add(name)
                if after < 0:
                    self.screenshot(os.path.join(self.folder, name + ".png"))
                elif " begins" in text:
                    super().step(after - 1)
                    self.screenshot(os.path.join(self.folder, name + ".png"))
                    super().step()
                else:
                    self.pending.append((self.frame + after, name))

    def step(self, frames=1):
        answer = None
        while frames > 0:
            due = [p for p in self.pending if p[0] <= self.frame + frames]
            if not due:
                return super().step(frames)
            at, name = min(due)
            self.pending.remove((at, name))
            before = max(0, at - self.frame - 1)
            if before:
                answer = super().step(before)
                frames -= before
            self.screenshot(os.path.join(self.folder, name + ".png"))
            answer = super().step(1)
            frames -= 1
        return answer


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "docs", "whole_game"))
    parser.add_argument("--seed", type=int, default=5)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with ShotGame(args.out, args.squeaky, args.content, seed=args.seed, headless=False,
                  extra_args=["--window", "540x960"]) as game:
        Bot(game).run(7, report=lambda r: print(r.line(), flush=True))
    strip = [os.path.join(args.out, n + ".png") for n in STRIP]
    subprocess.run(["montage", *strip, "-tile", f"{len(strip)}x1", "-geometry", "270x480+4+0",
                    "-background", "white", os.path.join(args.out, "level1_strip.png")], check=True)
    for name in STRIP:
        if not name.startswith("game"):
            os.remove(os.path.join(args.out, name + ".png"))
    print(f"pictures in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
