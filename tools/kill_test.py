"""Kills squeaky at random moments while it saves its settings, and checks every restart.

Each round starts `squeaky --headless --drive` on the same data folder, has it save the record
again and again (`store` requests that set every key to the next number, each one a full save),
and SIGKILLs it a random time into those saves. Then a fresh squeaky loads the folder and says what
it holds. The record must be whole and must be the last one the killed game confirmed or the one it
was saving when it died: never a mix, never an older one, never a damaged copy set aside.

    python3 tools/kill_test.py --squeaky build/release/app/squeaky --rounds 300

Prints one line per failure and a summary; exits 1 when any round failed.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from squeaky_driver import launcher_words

DEFAULT_SQUEAKY = os.path.join(os.path.dirname(__file__), "..", "build", "release", "app", "squeaky")
# A small content folder: a start without mini-games, so that only these requests save
DEFAULT_CONTENT = os.path.join(os.path.dirname(__file__), "..", "tests", "content", "driver")
KEYS = ("Level", "GameID", "MG1", "MG2", "MG3")
SAVES_PER_ROUND = 100


def start(squeaky, content, data):
    return subprocess.Popen(launcher_words() + [squeaky, "--headless", "--drive", "--seed", "1", "--content", content,
                                                "--data-dir", data],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def stored_record(squeaky, content, data):
    """What a fresh start loads from DATA: (values, standard error)."""
    game = start(squeaky, content, data)
    out, err = game.communicate(b'{"op": "store"}\n', timeout=60)
    answer = json.loads(out.decode().splitlines()[0])
    if not answer.get("ok"):
        raise RuntimeError("store refused: " + answer.get("error", "?"))
    return answer["values"], err.decode()


def one_round(squeaky, content, data, last, longest_wait):
    """Saves from LAST + 1 on, kills the game; returns (failure or None, confirmed, killed mid-save)."""
    game = start(squeaky, content, data)
    # Up and answering first, so that the kill falls among the saves rather than the start
    game.stdin.write(b'{"op": "hello"}\n')
    game.stdin.flush()
    game.stdout.readline()
    lines = "".join(
        json.dumps({"op": "store", "set": {key: last + n for key in KEYS}}) + "\n"
        for n in range(1, SAVES_PER_ROUND + 1))
    game.stdin.write(lines.encode())
    game.stdin.flush()
    time.sleep(random.uniform(0.0, longest_wait))
    game.send_signal(signal.SIGKILL)
    out, _ = game.communicate()
    confirmed = last
    for line in out.decode(errors="replace").splitlines():
        try:
            answer = json.loads(line)
        except ValueError:
            break  # the last answer, cut by the kill
        if answer.get("ok"):
            confirmed = answer["values"]["Level"]
    mid_save = confirmed < last + SAVES_PER_ROUND

    values, err = stored_record(squeaky, content, data)
    found = {values.get(key) for key in KEYS}
    damaged = sorted(name for name in os.listdir(data) if ".damaged-" in name)
    if len(found) != 1:
        return "a mixed record: %s" % values, confirmed, mid_save
    loaded = found.pop()
    if loaded not in (confirmed, confirmed + 1):
        return ("loaded %s, but the game had confirmed %d (and may have been saving %d)"
                % (loaded, confirmed, confirmed + 1)), confirmed, mid_save
    if damaged or "damaged" in err:
        return "a damaged copy was set aside: %s %s" % (damaged, err.strip()), confirmed, mid_save
    return None, loaded, mid_save


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--squeaky", default=DEFAULT_SQUEAKY)
    parser.add_argument("--content", default=DEFAULT_CONTENT)
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None, help="of the kill times (random when absent)")
    parser.add_argument("--data-dir", default=None, help="the folder to save in (a fresh one when absent)")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 32)
    random.seed(seed)

    data = args.data_dir or tempfile.mkdtemp(prefix="squeaky-kill-")
    os.makedirs(data, exist_ok=True)
    try:
        # How long all of a round's saves take here: the kills fall within that time
        started = time.monotonic()
        game = start(args.squeaky, args.content, data)
        lines = "".join(json.dumps({"op": "store", "set": {key: n for key in KEYS}}) + "\n"
                        for n in range(1, SAVES_PER_ROUND + 1))
        game.communicate(lines.encode(), timeout=300)
        longest_wait = time.monotonic() - started
        last = SAVES_PER_ROUND

        failures = 0
        mid_saves = 0
        began = time.monotonic()
        for number in range(1, args.rounds + 1):
            failure, last, mid_save = one_round(args.squeaky, args.content, data, last, longest_wait)
            mid_saves += mid_save
            if failure:
                failures += 1
                print("round %d: %s" % (number, failure))
            if number % 1000 == 0:
                print("%d rounds, %d failed, %.0f s" % (number, failures, time.monotonic() - began),
                      file=sys.stderr, flush=True)
        print("kill test: %d rounds, %d killed in the middle of their saves, %d failed, %.1f s "
              "(seed %d, %d saves take %.3f s)" % (args.rounds, mid_saves, failures,
                                                   time.monotonic() - began, seed, SAVES_PER_ROUND,
                                                   longest_wait))
        return 1 if failures else 0
    finally:
        if args.data_dir is None:
            shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
