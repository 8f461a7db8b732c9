#!/usr/bin/env python3
"""Times a cold start: from launching squeaky on a fresh data folder to the first drawn frame of
scene 1 written as a PNG (start-up loads Game1 at the end of frame 2, so frame 3 by default).

    SDL_VIDEODRIVER=offscreen tools/cold_start.py [--runs 7] [--frame 3]
    DISPLAY=:N tools/cold_start.py             # a real (or Xvfb) window

Prints each run's milliseconds and the median. Needs python3 and a built squeaky.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from squeaky_driver import DEFAULT_CONTENT, DEFAULT_SQUEAKY  # noqa: E402


def one_run(squeaky, content, frame, window):
    folder = tempfile.mkdtemp(prefix="squeaky-cold-")
    shot = os.path.join(folder, "first.png")
    try:
        began = time.monotonic()
        game = subprocess.Popen([squeaky, "--content", content, "--data-dir", os.path.join(folder, "data"),
                                 "--seed", "1", "--window", window, "--screenshot-at", f"{frame}:{shot}",
                                 "--frames", str(frame + 30)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not os.path.exists(shot):
            if game.poll() is not None and not os.path.exists(shot):
                raise RuntimeError(f"squeaky ended ({game.returncode}) without drawing frame {frame}")
            time.sleep(0.001)
        took = time.monotonic() - began
        game.wait()
        return took
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--frame", type=int, default=3, help="the first drawn frame of scene 1")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--window", default="540x960")
    args = parser.parse_args()
    try:
        times = sorted(one_run(args.squeaky, args.content, args.frame, args.window) for _ in range(args.runs))
    except RuntimeError as error:
        sys.exit(f"cold_start: {error}")
    print(" ".join(f"{t * 1000:.0f}" for t in times), f"ms; median {times[len(times) // 2] * 1000:.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
