"""Level 5, the duck run: holding on the touch area swims the duck up its lane, letting go stops
it; boats cross the lane to and fro. The bot watches the boats as a player would and learns each
one's round trip; each frame it holds only when, with the boats where they will be, the duck can
go on and still dodge every boat for the next few seconds. Until a boat's round trip is known it
is taken to be anywhere it could reach at the fastest speed seen. To lose, it waits until swimming
straight on meets a boat, then holds."""
STEP = 0.04  # the duck's swim in a held frame
HORIZON = 150  # frames looked ahead
MARGIN = 0.08  # room kept round boats, for the physics steps between frames
SHORTEST_TRIP = 40  # frames: a shorter repeat is no boat's round trip
LEARN_EVERY = 15
WAIT_FOR_A_HIT = 1800  # frames a losing bot waits for a boat to meet


class Boat:
    """A boat seen every frame: its x along the crossing, its round trip once known."""

    def __init__(self, found, size):
        self.id = found["id"]
        self.z = found["position"][2]
        self.half_across = size[0] / 2 + MARGIN  # crossing the lane sideways: its width along z
        self.half_along = size[2] / 2 + MARGIN
        self.xs = []
        self.speed = 0.0
        self.trip = None

    def see(self, x):
        if self.xs:
            self.speed = max(self.speed, abs(x - self.xs[-1]))
        self.xs.append(x)

    def learn(self):
        """The round trip in frames: the shortest lag over which the last lag's frames repeat."""
        n = len(self.xs)
        tolerance = self.speed * 1.01 + 1e-4
        for lag in range(SHORTEST_TRIP, n // 2 + 1):
            if all(abs(self.xs[n - 1 - j] - self.xs[n - 1 - j - lag]) <= tolerance for j in range(lag)):
                moved = max(self.xs[n - lag:]) - min(self.xs[n - lag:])
                if moved > 10 * tolerance:
                    self.trip = lag
                    return

    def in_lane(self, t, lane):
        """Whether the boat may overlap the duck's lane (x within LANE of 0) T frames from now."""
        reach = lane + self.half_along
        if len(self.xs) < 3:
            return True
        if self.trip is None:
            return abs(self.xs[-1]) - self.speed * 1.1 * t < reach
        index = len(self.xs) - 1 + t
        while index >= len(self.xs):
            index -= self.trip
        return abs(self.xs[index]) < reach


class Pond:
    def __init__(self, game, level):
        self.game = game
        self.level = level
        duck = game.find(tag="Player")[0]
        self.duck = duck["id"]
        center = game.get(self.duck, "BoxCollider", "center")
        size = game.get(self.duck, "BoxCollider", "size")
        self.lane = size[0] / 2 + abs(duck["position"][0] + center[0])
        self.back = center[2] - size[2] / 2
        self.front = center[2] + size[2] / 2
        self.boats = [Boat(b, game.get(b["id"], "BoxCollider", "size")) for b in game.find(component="Boat_5")]
        self.z = duck["position"][2]

    def look(self):
        at = {b["id"]: b["position"] for b in self.game.find(component="Boat_5")}
        for boat in self.boats:
            if boat.id in at:
                boat.see(at[boat.id][0])
        if len(self.boats[0].xs) % LEARN_EVERY == 0:
            for boat in self.boats:
                if boat.trip is None:
                    boat.learn()
        self.z = self.game.find_id(self.duck)["position"][2]

    def blocked(self, t):
        """The duck's offsets (steps from where it is) that a boat may touch T frames from now,
        as a bit mask."""
        mask = 0
        for boat in self.boats:
            if not boat.in_lane(t, self.lane):
                continue
            lo = (boat.z - boat.half_across - self.front - self.z) / STEP
            hi = (boat.z + boat.half_across - self.back - self.z) / STEP
            first, last = max(int(lo) - 1, 0), min(int(hi) + 1, HORIZON)
            if last >= first:
                mask |= ((1 << (last + 1)) - 1) ^ ((1 << first) - 1)
        return mask

    def choices(self):
        """(hold, stay): whether the duck can dodge every boat for the horizon after swimming one
        step now, and after standing still now."""
        full = (1 << (HORIZON + 2)) - 1
        alive = full & ~self.blocked(HORIZON)
        for t in range(HORIZON - 1, 0, -1):
            alive = full & ~self.blocked(t) & (alive | (alive >> 1))
        return bool(alive & 2), bool(alive & 1)

    def straight_on_meets_a_boat(self):
        return any(self.blocked(t) >> t & 1 for t in range(1, HORIZON))


def play(level):
    game = level.game
    level.wait(lambda: bool(game.find(component="Boat_5")) and bool(game.find(tag="Touch")), "the boats")
    pond = Pond(game, level)
    touch = game.point(game.find(tag="Touch")[0]["id"])
    held = False
    waited = 0
    while not level.flag("levelComplete"):
        if level.flag("playerIsDead"):
            if held:
                game.pointer("up", touch)
            level.say("a boat met the duck")
            level.wait(lambda: game.has("LosePanel"), "the lose panel")
            return "lost"
        pond.look()
        if level.lose:
            learned = all(b.trip is not None for b in pond.boats)
            hold = held or (learned and pond.straight_on_meets_a_boat()) or waited > WAIT_FOR_A_HIT
            waited += 1
        else:
            can_hold, can_stay = pond.choices()
            hold = can_hold or not can_stay
        if hold != held:
            game.pointer("down" if hold else "up", touch)
            level.say(("holding" if hold else "let go") + f" at z {pond.z:.2f}")
            held = hold
        game.step()
    if held:
        game.pointer("up", touch)
        game.step()
    if level.lose:
        level.say("the duck reached the finish: no boat met it")
    return "won"

