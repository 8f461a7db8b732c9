"""What every level's strategy is handed: the driven game, a frame budget and the bot's last line.

A strategy plays the level loaded now, with pointer and key input only, and returns "won" once the
level controller says the level is complete, or "lost" once the lose panel is up. It reads the
scene (find, get, tap_point, trace) to decide where to press; it never sets or calls game state.
Every frame it runs goes through the budget: a level still running when its frames are used up
raises LevelStuck with the last thing the bot said.

With fumbles (bots/fumbles.py) the game gets extra input before frames, and a strategy's waits
are short-sighted on purpose: a wait that sees the level lost, complete or not moving towards
what it waits for raises Disturbed, and the bot picks the level up again from where it is
(squeaky_bot.py). Without fumbles the waits are as patient as their frame counts.
"""
import random

from squeaky_driver import DriverError, Game


PATIENCE = 900  # frames a wait holds out with fumbles before it takes the level to have moved on


class LevelStuck(DriverError):
    """A level not done in its frame budget."""


class Disturbed(DriverError):
    """With fumbles: the level is not where the strategy expected it (lost, complete, or moved)."""


class BotGame(Game):
    """The driven game with a frame budget: `step` raises LevelStuck past `deadline`. With
    `fumbles` set, each frame `step` runs is preceded by a chance of extra input; the bot's own
    presses and keys are tracked so that the extra input knows what the bot's hand is doing."""

    def __init__(self, *args, fumbles=None, **kwargs):
        super().__init__(*args, **kwargs)
        self.deadline = None
        self.last_line = "nothing yet"
        self.verbose = False
        self.fumbles = fumbles
        self.finger_held = False  # the bot's primary finger is down (or queued down)
        self.finger_at = (0.0, 0.0)
        self.keys_held = set()

    def say(self, text):
        self.last_line = f"frame {self.frame}: {text}"
        if self.verbose:
            print("   ", self.last_line, flush=True)

    def step(self, frames=1):
        if self.fumbles is None:
            self.check_deadline(frames)
            return super().step(frames)
        answer = None
        for _ in range(frames):
            self.fumbles.before_frame(self)
            answer = self.raw_step()
        return answer

    def check_deadline(self, frames):
        if self.deadline is not None and self.frame + frames > self.deadline:
            raise LevelStuck(f"not done in its frame budget; the bot's last line: {self.last_line}")

    # The bot's hand

    def pointer(self, phase, at):
        self.finger_held = phase != "up"
        self.finger_at = tuple(at)
        super().pointer(phase, at)

    def key(self, name, down):
        if down:
            self.keys_held.add(name)
        else:
            self.keys_held.discard(name)
        super().key(name, down)

    def let_go(self):
        """Lifts the bot's finger and keys (from the next frame on), as when it starts over."""
        if self.finger_held:
            self.pointer("up", self.finger_at)
        for key in sorted(self.keys_held):
            self.key(key, False)

    # Extra input (bots/fumbles.py): frames and events that leave the bot's hand as it is

    def raw_step(self, frames=1):
        self.check_deadline(frames)
        return super().step(frames)

    def raw_pointer(self, phase, at, finger):
        self.request("pointer", phase=phase, x=at[0], y=at[1], finger=finger)

    def raw_key(self, name, down):
        self.request("key", key=name, down=down)

    def events_since(self, mark, kind=None):
        """Trace events collected since index MARK of `events`, of KIND when given."""
        return [e for e in self.events[mark:] if kind is None or e.get("kind") == kind]


class Level:
    """One attempt at the level that runs now."""

    def __init__(self, game, scene, lose, rng, lose_panel=None):
        """LOSE_PANEL: the name of the panel that shows when this level is lost, if it can be."""
        self.game = game
        self.scene = scene
        self.number = int(scene[len("Game"):])
        self.controller = f"Logic_{self.number}"
        self.lose = lose
        self.rng = rng or random.Random(0)
        self.lose_panel = lose_panel
        self._controller_id = None

    def say(self, text):
        self.game.say(text)

    def flag(self, field):
        """A field of the level controller (on the object tagged "GameController")."""
        if self._controller_id is None:
            found = self.game.find(tag="GameController")
            if not found:
                raise DriverError(f"{self.scene} has no object tagged GameController")
            self._controller_id = found[0]["id"]
        return self.game.get(self._controller_id, self.controller, field)

    def wait(self, done, what, frames=100000):
        """Steps until DONE() holds. With fumbles, Disturbed once the level is lost or complete
        while DONE() does not hold, or after PATIENCE frames."""
        game = self.game
        if game.fumbles is None:
            game.wait_for(done, frames, what)
            return
        for _ in range(min(frames, PATIENCE)):
            if done():
                return
            if self.over():
                raise Disturbed(f"the level ended while the bot waited for {what}")
            game.step()
        if not done():
            raise Disturbed(f"waited {min(frames, PATIENCE)} frames for {what}")

    def over(self):
        """The level is complete, or lost with its lose panel up."""
        return self.flag("levelComplete") or (self.lose_panel is not None and self.lose_panel_up(self.lose_panel))

    def lose_panel_up(self, name="LosePanel"):
        return bool(self.game.find(name=name))
