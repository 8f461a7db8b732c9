"""Level 7, the tunnel run: the arrow keys turn the tunnel so that the nearest obstacle piece's gap
comes to the capsule. To lose, the keys bring the wall opposite the gap to it instead."""
import math

KEY_DEGREES_PER_FRAME = 160.0 / 60.0  # how far a held key turns the tunnel in a frame


def steer(game, held, miss):
    """One frame: the key that brings the nearest gap ahead (or, to MISS, its opposite) to the
    capsule; the key held before is let go when another is wanted."""
    capsule = game.find(tag="Player")
    if not capsule:
        return held
    cx, cy, cz = capsule[0]["position"]
    want = math.degrees(math.atan2(cy, cx))
    ahead = [g for g in game.find(name="Gap") if g["position"][2] >= cz - 0.5]
    key = None
    if ahead:
        gx, gy, _ = min(ahead, key=lambda g: g["position"][2])["position"]
        aim = math.degrees(math.atan2(gy, gx)) + (180.0 if miss else 0.0)
        diff = (aim - want + 540.0) % 360.0 - 180.0
        if diff > KEY_DEGREES_PER_FRAME / 2:
            key = "right"
        elif diff < -KEY_DEGREES_PER_FRAME / 2:
            key = "left"
    if key != held:
        if held is not None:
            game.key(held, False)
        if key is not None:
            game.key(key, True)
    return key


def play(level):
    game = level.game
    level.wait(lambda: bool(game.find(tag="Player")), "the capsule")
    level.say("steering with the arrow keys" + (" into a wall" if level.lose else ""))
    held = None
    while not level.flag("levelComplete"):
        if level.flag("playerIsDead") and game.has("LosePanel"):
            break
        held = steer(game, held, level.lose)
        game.step()
    if held is not None:
        game.key(held, False)
        game.step()
    if level.flag("levelComplete"):
        return "won"
    level.say(f"crashed after {level.flag('Count')} pieces; the lose panel is up")
    return "lost"
