"""Levels 2 (the tiled floor) and 6 (the mirror): press on the surface, drag the soap (the spray)
over every patch of dirt until the foam step ends, then the shower (the rag) over them again.

The tool follows the finger's movement, so the finger moves by the tool's distance to the next
patch (200 pixels a unit on the floor, 300 on the mirror), and takes a fresh grip in the middle of
the screen whenever it strays towards an edge. Neither level can be lost."""
import math

VARIANTS = {
    "Game2": {"foam": "Soap(Clone)", "wash": "Shower(Clone)", "sensor": "Sensor_2", "pixels": 200.0,
              "vertical": False},
    "Game6": {"foam": "Spray(Clone)", "wash": "Rag(Clone)", "sensor": "Sensor_6", "pixels": 300.0,
              "vertical": True},
}
GRIP = "Backdrop"
SCREEN = (1080.0, 1920.0)  # the driven run's screen
STEP_PIXELS = 18.0  # finger movement per frame while dragging
TRIES_PER_PATCH = 400


class Finger:
    """The mouse: pressed at a grip point over the backdrop, moved a little each frame."""

    def __init__(self, game, grip):
        self.game = game
        self.grip = grip
        self.at = None

    def press(self):
        self.at = list(self.grip)
        self.game.pointer("down", self.at)
        self.game.step()

    def release(self):
        if self.at is not None:
            self.game.pointer("up", self.at)
            self.game.step()
            self.at = None

    def move(self, dx, dy):
        w, h = SCREEN
        if self.at is None or not (0.25 * w < self.at[0] + dx < 0.75 * w and 0.25 * h < self.at[1] + dy < 0.75 * h):
            self.release()
            self.press()
        self.at = [self.at[0] + dx, self.at[1] + dy]
        self.game.pointer("move", self.at)
        self.game.step()


def drag_over(game, finger, variant, tool, targets, still_running):
    """Drags TOOL over each target position while STILL_RUNNING() holds."""
    along = 1 if variant["vertical"] else 2
    for target in targets:
        resting, last = 0, None
        for _ in range(TRIES_PER_PATCH):
            if not still_running():
                return
            found = game.find(name=tool)
            if not found:
                return
            at = found[0]["position"]
            # Against a bound the tool rests while the finger pushes on: near enough
            resting = resting + 1 if at == last else 0
            last = at
            if resting >= 3:
                break
            ex, ey = target[0] - at[0], target[along] - at[along]
            if math.hypot(ex, ey) < 0.05:
                break
            px, py = ex * variant["pixels"], ey * variant["pixels"]
            scale = min(1.0, STEP_PIXELS / max(math.hypot(px, py), 1e-6))
            finger.move(px * scale, py * scale)
        # a little scrub on the spot, as a player does
        for dx in (STEP_PIXELS, -STEP_PIXELS):
            if still_running():
                finger.move(dx, 0)


def patches(game, variant):
    """The dirt left, in reading order of the surface."""
    found = [s["position"] for s in game.find(component=variant["sensor"])]
    found.sort(key=lambda p: (-p[1], p[0]) if variant["vertical"] else (p[2], p[0]))
    return found


def play(level):
    game = level.game
    variant = VARIANTS[level.scene]
    level.wait(lambda: bool(game.find(component=variant["sensor"])), "the dirt")
    finger = Finger(game, game.point(GRIP))
    finger.press()
    level.say(f"pressed on the surface; {len(patches(game, variant))} patches of dirt")
    for step, tool in (("step1", variant["foam"]), ("step2", variant["wash"])):
        # A level picked up again may be past the foam step already
        level.wait(lambda: level.flag(step) or level.flag("step2") or level.flag("levelComplete"),
                   f"the {step} of the level")
        for _ in range(4):
            if not level.flag(step):
                break
            level.say(f"dragging {tool} over the dirt")
            drag_over(game, finger, variant, tool, patches(game, variant), lambda: level.flag(step))
        finger.release()
    level.wait(lambda: level.flag("levelComplete"), "the clean surface to count")
    return "won"
