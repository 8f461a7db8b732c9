"""Level 1, the washing machine: START, the bottle the cloud's symbol asks for, then the dial held
until the gauge's needle is in the green and let go. A retry opens at the step that failed, so the
strategy starts at whichever step is showing. To lose it picks a wrong bottle or over-washes."""

RESTART = "Retry"  # the lose panel's button that shows the advert, then loads Game1 again
LOSE_PANEL = "RetryPanel"
GREEN = (147, 201)  # turning frames whose release lands in the green range
OVER_WASH = 215
SETTLE_FRAMES = 6
SYMBOLS = {"detergent_coral": 1, "detergent_mint": 2, "detergent_sunflower": 3}


def detergent_step(game):
    """The bottles answer once the basket is in and the customer has gone."""
    return (game.has("Detergent3") and game.has("Symbol") and not game.find(tag="Basket")
            and not game.find(tag="Character"))


def wash_step(game):
    return bool(game.find(tag="Touch")) and game.has("WashUI")


def turned(game):
    """Turning frames the dial has had this attempt: the wash level climbs a fixed step a frame."""
    return round(game.class_field("Spinner_1", "washLevel") / game.class_field("Spinner_1", "_washSpeed"))


def play(level):
    game = level.game
    level.wait(lambda: game.has("TapToStart") or detergent_step(game) or wash_step(game),
               "the start button, the bottles or the dial")
    how = level.rng.choice(["bottle", "wash"]) if level.lose else None
    if game.has("TapToStart"):
        game.step()
        game.tap("TapToStart")
        level.say("pressed START")
        level.wait(lambda: detergent_step(game) or wash_step(game), "the detergent step")
    if not wash_step(game):
        level.wait(lambda: detergent_step(game), "the bottles and the cloud's symbol")
        # The cloud's symbol settles in the frame after it comes
        game.step(SETTLE_FRAMES)
        picture = game.get("Symbol", "Image", "picture")
        wanted = SYMBOLS.get(picture, 1)
        chosen = (wanted % 3) + 1 if how == "bottle" else wanted
        game.tap(f"Detergent{chosen}")
        level.say(f"the cloud shows {picture}; tapped Detergent{chosen}")
        if chosen != wanted:
            level.wait(lambda: game.has(LOSE_PANEL), "the lose panel after a wrong bottle")
            return "lost"
        level.wait(lambda: wash_step(game), "the wash step")
    # The dial answers once its hint has come (or a press has already begun the wash)
    level.wait(lambda: bool(game.find(tag="Tip")) or turned(game) > 0, "the hint at the dial")
    hold = OVER_WASH if level.lose else (GREEN[0] + GREEN[1]) // 2
    at = game.point(game.find(tag="Touch")[0]["id"])
    game.pointer("down", at)
    level.say(f"holding the dial for {hold} turning frames")
    level.wait(lambda: turned(game) >= hold or not game.find(tag="Touch"), f"{hold} turning frames")
    game.pointer("up", at)
    game.step()
    level.say(f"let go of the dial after {turned(game)} turning frames")
    if level.lose:
        level.wait(lambda: game.has(LOSE_PANEL), "the lose panel after an over-wash")
        return "lost"
    level.wait(lambda: level.flag("levelComplete"), "the wash to be judged complete")
    return "won"
