"""Level 3, the sorting shelves: a first release on the floor starts the play, then bottles are
carried to free slots until enough rows of three hold one kind. The bottles, their kinds, the
slots and the number of rows needed are read from the scene; the moves come from the sorting
checker's solver. It cannot be lost."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from sorting_check import solve  # noqa: E402
from bots.level import Disturbed  # noqa: E402
from squeaky_driver import DriverError  # noqa: E402

SCREEN = (1080.0, 1920.0)
CAMERA_SETTLES = 65  # the camera's opening clip takes a second
BLOCK_FRAMES = 12  # presses pick nothing for 0.2 s after a drop
CARRY_FRAMES = 8
SETTLE_FRAMES = 60  # a bottle let go of is back on its slot well within a second
SETTLE_TRIES = 3


def on_slot(position, slots):
    for i, slot in enumerate(slots):
        if all(abs(a - b) < 1e-4 for a, b in zip(position, slot["position"])):
            return i
    return None


def standing(game, slots):
    """The bottles on the slots: {slot: find entry}."""
    out = {}
    for bottle in game.find(tag="Detergent"):
        i = on_slot(bottle["position"], slots)
        if i is not None:
            out[i] = bottle
    return out


def arrangement(game, slots):
    """The kind of bottle on each slot, 0 for a free one."""
    kinds = [0] * len(slots)
    for i, bottle in standing(game, slots).items():
        kinds[i] = game.get(bottle["id"], "Detergent_3", "id")
    return kinds


def carry(game, slots, a, b):
    """The bottle of slot A to slot B; the bottle keeps its offset to the pointer."""
    bottle = standing(game, slots).get(a)
    if bottle is None:
        raise DriverError(f"no bottle in slot {a}")
    pressed = game.point(bottle["id"])
    sa, sb = slots[a]["screen"], slots[b]["screen"]
    end = (pressed[0] + sb[0] - sa[0], pressed[1] + sb[1] - sa[1])
    game.pointer("down", pressed)
    game.step()
    for n in range(1, CARRY_FRAMES + 1):
        t = n / CARRY_FRAMES
        game.pointer("move", (pressed[0] + (end[0] - pressed[0]) * t, pressed[1] + (end[1] - pressed[1]) * t))
        game.step()
    game.step(3)
    game.pointer("up", end)
    game.step(1 + BLOCK_FRAMES)


def settle(level, slots, bottles, floor):
    """Every one of BOTTLES back on a slot before a plan. One a stray press let go of flies back by
    itself; one left hanging in the air (a settings panel that opened during its carry swallowed
    the release) drops with the next release, so the bot taps the floor."""
    game = level.game
    for _ in range(SETTLE_TRIES):
        for _ in range(SETTLE_FRAMES):
            if len(standing(game, slots)) == bottles:
                return
            game.step()
        level.say("a bottle is off the shelf; tapped the floor")
        game.pointer("down", floor)
        game.step()
        game.pointer("up", floor)
        game.step(1 + BLOCK_FRAMES)
    raise Disturbed(f"{bottles - len(standing(game, slots))} bottles off the shelf")


def play(level):
    game = level.game
    level.wait(lambda: bool(game.find(tag="Detergent")), "the bottles")
    floor = (SCREEN[0] * 0.15, SCREEN[1] * 0.2)  # left of the start button
    # A release the settings panel swallowed starts nothing: then again, once it is closed
    for _ in range(SETTLE_TRIES):
        game.pointer("down", floor)
        game.step()
        game.pointer("up", floor)
        game.step(CAMERA_SETTLES)
        level.say("released on the floor")
        if level.flag("gameIsStarted"):
            break
    ids = level.flag("sensor")
    amount = level.flag("LAmount")
    bottles = len(game.find(tag="Detergent"))
    while not level.flag("levelComplete"):
        # Where the slots are on screen once the camera has settled
        slots = [game.find_id(i) for i in ids]
        settle(level, slots, bottles, floor)
        kinds = arrangement(game, slots)
        moves = solve(kinds, amount)
        if moves is None:
            raise DriverError(f"no moves sort {amount} rows of {kinds}")
        for a, b in moves:
            if level.flag("levelComplete"):
                break
            carry(game, slots, a, b)
            level.say(f"carried the bottle of slot {a} to slot {b}; {level.flag('LCount')} of {amount} rows")
            kinds[b], kinds[a] = kinds[a], 0
            if arrangement(game, slots) != kinds:
                level.say("the bottles are not where they were carried; planning again")
                break
        else:
            break
    level.wait(lambda: level.flag("levelComplete"), f"{amount} sorted rows to count")
    return "won"
