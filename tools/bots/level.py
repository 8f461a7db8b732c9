"""What every level's strategy is handed: the driven game, a frame budget and the bot's last line.

A strategy plays the level loaded now, with pointer and key input only, and returns "won" once the
level controller says the level is complete, or "lost" once the lose panel is up. It reads the
scene (find, get, tap_point, trace) to decide where to press; it never sets or calls game state.
Every frame it runs goes through the budget: a level still running when its frames are used up
raises LevelStuck with the last thing the bot said.
"""
import random

from squeaky_driver import DriverError, Game


class LevelStuck(DriverError):
    """A level not done in its frame budget."""


class BotGame(Game):
    """The driven game with a frame budget: `step` raises LevelStuck past `deadline`."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.deadline = None
        self.last_line = "nothing yet"
        self.verbose = False

    def say(self, text):
        self.last_line = f"frame {self.frame}: {text}"
        if self.verbose:
            print("   ", self.last_line, flush=True)

    def step(self, frames=1):
        if self.deadline is not None and self.frame + frames > self.deadline:
            raise LevelStuck(f"not done in its frame budget; the bot's last line: {self.last_line}")
        return super().step(frames)

    def events_since(self, mark, kind=None):
        """Trace events collected since index MARK of `events`, of KIND when given."""
        return [e for e in self.events[mark:] if kind is None or e.get("kind") == kind]


class Level:
    """One attempt at the level that runs now."""

    def __init__(self, game, scene, lose, rng):
        self.game = game
        self.scene = scene
        self.number = int(scene[len("Game"):])
        self.controller = f"Logic_{self.number}"
        self.lose = lose
        self.rng = rng or random.Random(0)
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
        self.game.wait_for(done, frames, what)

    def lose_panel_up(self, name="LosePanel"):
        return bool(self.game.find(name=name))
