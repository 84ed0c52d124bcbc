"""A pupil who cannot see the screen nor hold a mouse, guided only by what
is said of the focus: Tab until a piece is said; then the way to its place
in the target square, across first, then up or down, by large steps (Shift
and an arrow, which stop level with a place), until the piece is said to lie
in it; then Tab to the next piece. A piece that falls into another place on
the way goes on the same way.

    pupil = Pupil("FUSE")
    key = pupil.next_key("pièce jaune (carré), à 8,21 de sa place dans FUSE, vers la gauche et vers le haut")

or the whole walk, over a screen reader's lines: lay(press, understood, done).
"""

# The ways a place is said to lie, across first, and the key that goes there.
WAYS = (("vers la gauche", "shift+Left"), ("vers la droite", "shift+Right"),
        ("vers le haut", "shift+Up"), ("vers le bas", "shift+Down"))


class Lost(Exception):
    """What was said does not tell the way to the target."""


class Pupil:
    def __init__(self, target):
        self.target = target
        self.way = None

    def next_key(self, said):
        """The key to press after hearing `said`: an object's name, a comma,
        then its state."""
        name, _, state = said.partition(", ")
        if not name.startswith("pièce"):
            return "Tab"
        if state.startswith("à sa place dans " + self.target):
            self.way = None
            return "Tab"
        if state.startswith("à sa place"):
            if self.way is None:
                raise Lost(said)
            return self.way
        to_target = [c for c in state.split(" ; ") if "dans " + self.target in c]
        if not to_target:
            raise Lost(said)
        for way, key in WAYS:
            if way in to_target[0]:
                self.way = key
                return key
        raise Lost(said)


def lay(press, understood, done, target="FUSE", most=150):
    """Lays the pieces into `target`: press(key) presses a key and returns
    the lines then heard, understood(lines) what they say of the focus; ends
    once a line holds `done`. Prints each line heard with its key; returns
    the keys pressed, or raises Lost."""
    pupil, said = Pupil(target), ""
    for keys in range(1, most + 1):
        key = pupil.next_key(said)
        heard = press(key)
        for line in heard:
            print("%3d %-12s %s" % (keys, key, line), flush=True)
        if any(done in line for line in heard):
            return keys
        if heard:
            said = understood(heard)
    raise Lost("no %r after %d keys" % (done, most))
