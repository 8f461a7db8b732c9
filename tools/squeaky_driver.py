"""The Python client of squeaky's driver, shared by every bot and checker in tools/.

It starts `squeaky --headless --drive` on a fresh data folder and talks the driver protocol: one
JSON request a line in, one answer a line out (docs/driver.md). Input goes in only as a player's
would: pointer events at the screen points `tap_point` gives, and arrow keys. A bot may read the
scene (`find`, `get`, `store`, `trace`) to decide where to press, never `set` or `call` game state.

    from squeaky_driver import Game
    with Game(squeaky, content, seed=7, scene="Game4") as game:
        game.tap("Pipe2")
        print(game.store())

A squeaky built for another machine runs under the launcher named in SQUEAKY_LAUNCHER:

    SQUEAKY_LAUNCHER=qemu-aarch64 tools/wash_bot.py --squeaky build/aarch64/app/squeaky
"""
import errno
import json
import os
import shutil
import subprocess
import tempfile

DEFAULT_SQUEAKY = os.path.join(os.path.dirname(__file__), "..", "build", "release", "app", "squeaky")
DEFAULT_CONTENT = os.path.join(os.path.dirname(__file__), "..", "content")


def measured(args):
    """tools/perf_report.py measures bots and checkers as they are: with SQUEAKY_STATS_DIR set,
    every game they start writes its frame figures (--stats) and, headless, its input (--record)
    to a file of its own there; with SQUEAKY_STATS_WINDOW=WxH as well it draws in a window of
    that size (SDL_VIDEODRIVER=offscreen for none on screen)."""
    folder = os.environ.get("SQUEAKY_STATS_DIR")
    if not folder:
        return args
    window = os.environ.get("SQUEAKY_STATS_WINDOW")
    if window:
        args = [a for a in args if a != "--headless"]
        if "--window" in args:
            at = args.index("--window")
            del args[at:at + 2]
        args += ["--window", window]
    base = tempfile.mkstemp(prefix="game-", dir=folder)[1]
    args += ["--stats", base + ".json"]
    if "--headless" in args:
        args += ["--record", base + ".rec"]
    return args


def launcher_words(launcher=None):
    """The command that runs squeaky: LAUNCHER, or by default SQUEAKY_LAUNCHER (a squeaky built for
    another machine, e.g. "qemu-aarch64"); none when both are empty."""
    text = os.environ.get("SQUEAKY_LAUNCHER", "") if launcher is None else launcher
    return text.split()


class DriverError(RuntimeError):
    """A request the game refused, or a game that stopped answering."""


class Game:
    """One driven squeaky process."""

    def __init__(self, squeaky=DEFAULT_SQUEAKY, content=DEFAULT_CONTENT, seed=1, scene=None,
                 data_dir=None, extra_args=(), headless=True, launcher=None, stderr=None):
        """HEADLESS False draws every frame (set SDL_VIDEODRIVER=offscreen for no window), so that
        `screenshot` works. LAUNCHER starts squeaky (see launcher_words). STDERR: a file the game's
        standard error goes to (a sanitizer's reports), discarded by default."""
        self.owns_data = data_dir is None
        self.data = data_dir or tempfile.mkdtemp(prefix="squeaky-bot-")
        args = launcher_words(launcher) + [squeaky] + (["--headless"] if headless else []) + [
            "--drive", "--content", content, "--data-dir", self.data, "--seed", str(seed)]
        if scene:
            args += ["--scene", scene]
        args += list(extra_args)
        args = measured(args)
        try:
            self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                            stderr=stderr or subprocess.DEVNULL, text=True)
        except OSError as error:
            if self.owns_data:
                shutil.rmtree(self.data, ignore_errors=True)
            hint = " (built for another machine? set SQUEAKY_LAUNCHER)" if error.errno == errno.ENOEXEC else ""
            raise DriverError(f"cannot start {args[0]}: {error.strerror}{hint}") from error
        self.frame = 0
        self.scene = None
        self.events = []
        self.next_id = 0

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The protocol

    def request(self, op, **fields):
        """The answer to one request; a refusal raises DriverError naming it. The request's `id` is
        the next number unless FIELDS give one (a `find` by object id is echoed by that id)."""
        self.next_id += 1
        fields.setdefault("id", self.next_id)
        fields["op"] = op
        try:
            self.process.stdin.write(json.dumps(fields) + "\n")
            self.process.stdin.flush()
        except BrokenPipeError as gone:
            raise DriverError(f"{op}: the game is gone") from gone
        line = self.process.stdout.readline()
        if not line:
            raise DriverError(f"{op}: the game is gone")
        answer = json.loads(line)
        if not answer.get("ok"):
            raise DriverError(f"{op}: {answer.get('error')}")
        return answer

    def step(self, frames=1):
        """Runs FRAMES frames, then collects the trace events they wrote."""
        answer = self.request("step", frames=frames)
        self.frame = answer["frame"]
        self.scene = answer["scene"]["name"]
        self.events += self.request("trace")["events"]
        return answer

    def wait_for(self, done, frames, what):
        """Steps until DONE() holds; DriverError after FRAMES frames."""
        for _ in range(frames):
            if done():
                return
            self.step()
        if not done():
            raise DriverError(f"waited {frames} frames for {what}")

    # Reading the scene

    def find(self, **what):
        """Active objects by name=, tag= or component=; [] when there are none."""
        try:
            return self.request("find", **what)["objects"]
        except DriverError:
            return []

    def find_id(self, object_id):
        """The object with this id (as `find` and `get` report ids), or None once it is gone."""
        objects = self.request("find", id=object_id)["objects"]
        return objects[0] if objects else None

    def has(self, name):
        return bool(self.find(name=name))

    def get(self, obj, component, field):
        return self.request("get", object=obj, component=component, field=field)["value"]

    def class_field(self, cls, field):
        return self.request("get", **{"class": cls, "field": field})["value"]

    def store(self, **values):
        """The settings store's values; with VALUES, those keys are written and saved first."""
        if values:
            return self.request("store", set=values)["values"]
        return self.request("store")["values"]

    def load_scene(self, name):
        self.request("load_scene", scene=name)

    def logged(self, part):
        return any(e.get("kind") == "log" and part in e.get("text", "") for e in self.events)

    # A player's input

    def point(self, obj):
        """Where a press reaches OBJ (a name, a path or an id) first: (x, y) in screen pixels."""
        answer = self.request("tap_point", object=obj)
        return answer["x"], answer["y"]

    def pointer(self, phase, at):
        self.request("pointer", phase=phase, x=at[0], y=at[1], finger=0)

    def tap(self, obj):
        """Down in one frame, up in the next, at OBJ's tap point. The frame of the press."""
        at = self.point(obj)
        self.pointer("down", at)
        self.step()
        pressed = self.frame
        self.pointer("up", at)
        self.step()
        return pressed

    def drag(self, start, end, frames):
        """Presses at START, moves to END over FRAMES frames and lets go there."""
        self.pointer("down", start)
        self.step()
        for i in range(1, frames + 1):
            t = i / frames
            self.pointer("move", (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
            self.step()
        self.pointer("up", end)
        self.step()

    def key(self, name, down):
        """An arrow key ("left", "right", "up", "down") held or let go from the next frame on."""
        self.request("key", key=name, down=down)

    def screenshot(self, path):
        """A picture of the next drawn frame (needs a rendering run, not --headless)."""
        self.request("screenshot", path=path)

    # The end

    def close(self):
        if self.process.poll() is None:
            try:
                self.request("quit")
            except DriverError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.owns_data:
            shutil.rmtree(self.data, ignore_errors=True)
