"""A fumbling player's extra input, mixed into the bot's own: taps, presses held a while, drags and
arrow keys at random points of the screen, on the interface's buttons (the settings button, the
panels' buttons, Retry and Restart, where a test advert's close button sits) and on the scene's
objects, so that the bot meets what a clumsy hand brings about: a settings panel opened, a wrong
bottle, a moved bottle, a turned swivel, a duck or capsule steered into trouble.

BotGame asks `before_frame` before each frame it steps; with chance RATE / 60 a fumble runs there,
whole, in frames of its own, so the bot's strategy never sees a finger half way through one. While
the bot holds the primary finger down the fumble is a short tap of a second finger or an arrow key;
otherwise it uses the primary finger as well. A key the bot holds stays held. After each fumble the
bot looks at what it did: a settings panel it opened is closed again with its Close button, a
moment later, as a player would. Everything else (a lost level, a level moved on) is left to the
strategy and the bot (bots/level.py, squeaky_bot.py).
"""
import random

from squeaky_driver import DriverError

FRAMES_PER_SECOND = 60
KEYS = ("left", "right", "up", "down")
SCREEN = (1080.0, 1920.0)  # the driven run's screen
ADVERT_CLOSE = (SCREEN[0] - 130.0, SCREEN[1] - 350.0)  # the desktop test advert's close button
COLLIDERS = ("BoxCollider", "SphereCollider")
NOTICE_FRAMES = (5, 40)  # how long a player takes to notice a panel they opened by mistake
CLOSE_TRIES = 3


class Fumbles:
    """Seeded extra input at RATE fumbles a second of game time on average."""

    def __init__(self, rate, seed):
        self.rng = random.Random(seed)
        self.chance = rate / FRAMES_PER_SECOND
        self.counts = {}
        self.busy = False

    def before_frame(self, game):
        """Maybe one fumble, in frames of its own (GAME.raw_step), then a look at what it did."""
        if self.busy or self.rng.random() >= self.chance:
            return
        self.busy = True
        try:
            if game.finger_held:
                kind = self.rng.choice(("second finger", "key"))
            else:
                kind = self.rng.choice(("tap", "tap", "hold", "drag", "key"))
            began = game.frame
            where = getattr(self, "_" + kind.replace(" ", "_"))(game)
            self.counts[kind] = self.counts.get(kind, 0) + 1
            if game.verbose:
                print(f"    frame {began}: fumble: {kind} {where}", flush=True)
            self.close_settings(game)
        finally:
            self.busy = False

    def total(self):
        return sum(self.counts.values())

    # Where a fumble lands

    def _point(self, game):
        """A random screen point: anywhere, on an interface button, or on an object of the scene."""
        r = self.rng.random()
        if r < 0.35:
            buttons = [b["screen"] for b in game.find(component="Button")] + [list(ADVERT_CLOSE)]
            return self._jitter(self.rng.choice(buttons))
        if r < 0.55:
            objects = [o["screen"] for c in COLLIDERS for o in game.find(component=c)]
            objects = [s for s in objects if s is not None and s[2] > 0.0]
            if objects:
                return self._jitter(self.rng.choice(objects))
        return (self.rng.uniform(0.0, SCREEN[0]), self.rng.uniform(0.0, SCREEN[1]))

    def _jitter(self, screen):
        x = min(max(screen[0] + self.rng.uniform(-25.0, 25.0), 0.0), SCREEN[0])
        y = min(max(screen[1] + self.rng.uniform(-25.0, 25.0), 0.0), SCREEN[1])
        return (x, y)

    # The fumbles

    @staticmethod
    def _press(game, at, frames):
        """The primary finger down at AT for FRAMES frames, then up for one."""
        game.raw_pointer("down", at, 0)
        game.raw_step(frames)
        game.raw_pointer("up", at, 0)
        game.raw_step()

    def _tap(self, game):
        at = self._point(game)
        self._press(game, at, 1)
        return f"at ({at[0]:.0f}, {at[1]:.0f})"

    def _hold(self, game):
        at = self._point(game)
        frames = self.rng.randint(3, 40)
        self._press(game, at, frames)
        return f"at ({at[0]:.0f}, {at[1]:.0f}) for {frames} frames"

    def _drag(self, game):
        start, end = self._point(game), self._point(game)
        frames = self.rng.randint(4, 24)
        game.raw_pointer("down", start, 0)
        game.raw_step()
        for i in range(1, frames + 1):
            t = i / frames
            game.raw_pointer("move", (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t), 0)
            game.raw_step()
        game.raw_pointer("up", end, 0)
        game.raw_step()
        return f"from ({start[0]:.0f}, {start[1]:.0f}) to ({end[0]:.0f}, {end[1]:.0f}) in {frames} frames"

    def _second_finger(self, game):
        at = self._point(game)
        game.raw_pointer("down", at, 1)
        game.raw_step(self.rng.randint(1, 6))
        game.raw_pointer("up", at, 1)
        game.raw_step()
        return f"at ({at[0]:.0f}, {at[1]:.0f})"

    def _key(self, game):
        key = self.rng.choice(KEYS)
        held_by_bot = key in game.keys_held
        game.raw_key(key, True)
        game.raw_step(self.rng.randint(1, 6 if game.finger_held else 30))
        if not held_by_bot:
            game.raw_key(key, False)
            game.raw_step()
        return key

    # What the bot notices afterwards

    def close_settings(self, game):
        """A settings panel the fumble opened: noticed a moment later and closed with Close."""
        for _ in range(CLOSE_TRIES):
            # Only the primary finger opens it, so the bot's own is up whenever it is open
            if game.finger_held or not game.has("SettingsPanel"):
                return
            game.raw_step(self.rng.randint(*NOTICE_FRAMES))
            close = [c for c in game.find(name="Close") if "SettingsPanel" in c["path"]]
            if not close or not game.has("SettingsPanel"):
                continue
            try:
                at = game.point(close[0]["id"])
            except DriverError:
                return  # a lose panel over it: its button is what the bot presses next
            game.raw_pointer("down", at, 0)
            game.raw_step()
            game.raw_pointer("up", at, 0)
            game.raw_step()
            game.say("closed the settings panel a fumble opened")
