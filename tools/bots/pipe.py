"""Level 4, the broken pipe: each loose swivel is tapped, a quarter turn a tap, until it sits in an
orientation it accepts (where it meets its neighbours). It cannot be lost."""

TAP_EVERY = 30  # a quarter turn takes 24 frames, and taps pause as long after a release
MAX_TURNS = 8


def wrapped(number):
    return 1 if number > 4 else number


def fits(game, swivel):
    number = wrapped(game.get(swivel, "Pipe_4", "clickCount"))
    return number in (game.get(swivel, "Pipe_4", "checkNum"), game.get(swivel, "Pipe_4", "checkNum2"))


def play(level):
    game = level.game
    level.wait(lambda: bool(game.find(component="Pipe_4")), "the swivels")
    game.step(2)
    swivels = game.find(component="Pipe_4")
    while not level.flag("levelComplete"):
        for swivel in swivels:
            for _ in range(MAX_TURNS):
                if fits(game, swivel["id"]) or level.flag("levelComplete"):
                    break
                pressed = game.tap(swivel["id"])
                level.say(f"tapped {swivel['name']}")
                game.step(max(0, pressed + TAP_EVERY - game.frame))
        # A stray tap may turn a swivel that fitted: then round again
        level.wait(lambda: level.flag("levelComplete") or not all(fits(game, s["id"]) for s in swivels),
                   "the mended pipe to count")
    return "won"
