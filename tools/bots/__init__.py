"""One small strategy per mini-game scene, each in its own module (see level.py for the shape)."""
from bots import duck, pipe, sorting, surface, tunnel, washing_machine

STRATEGIES = {
    "Game1": washing_machine,
    "Game2": surface,
    "Game3": sorting,
    "Game4": pipe,
    "Game5": duck,
    "Game6": surface,
    "Game7": tunnel,
}
# The mini-games that can be lost, and the lose panel's button that starts the level again
RESTART = {"Game1": ("RetryPanel", "Retry"), "Game5": ("LosePanel", "Restart"), "Game7": ("LosePanel", "Restart")}
