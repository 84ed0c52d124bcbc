# Tabs into the construction box and the figure, then lays the five pieces on the squares of the legs with the mouse, reading
# where everything is through AT-SPI: the positions the figure tells (in the
# frame) and the places of its points on the screen.
import re
import subprocess
import time

import pyatspi


def walk(n):
    yield n
    for i in range(n.childCount):
        c = n.getChildAtIndex(i)
        if c is not None:
            yield from walk(c)


app = next(a for a in pyatspi.Registry.getDesktop(0) if a and a.name and "lavoisette" in a.name.lower())
fig = next(n for n in walk(app) if n.getRoleName() == "canvas")
children = [fig.getChildAtIndex(i) for i in range(fig.childCount)]


def named(name):
    return next(c for c in children if c.name == name)


def frame(n):
    m = re.match(r"abscisse (-?[\d,]+), ordonnée (-?[\d,]+)", n.description)
    return float(m.group(1).replace(",", ".")), float(m.group(2).replace(",", "."))


def screen(n):
    e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width / 2, e.y + e.height / 2


(ox, oy), (ux, uy), (_, fy) = frame(named("point O")), frame(named("point U")), frame(named("point F"))
(sx, sy), (su, _) = screen(named("point O")), screen(named("point U"))
scale = (su - sx) / (ux - ox)


def to_screen(p):
    return sx + (p[0] - ox) * scale, sy - (p[1] - oy) * scale


# The places of the pieces on FORT and LOUP, from O, OU = b and OF = h.
b, h = ux - ox, fy - oy
s = b * h / (h * h + b * b)
O, U = (ox, oy), (ux, uy)
K = (ox + s * b, oy - s * h)
L, N, P, M, T = (ox, oy - b), (ox + h, oy), (ux, uy - b), (ux, uy - h), (ox - h, oy + h)


def mid(p, q):
    return ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)


def centroid(p, q, r):
    return ((p[0] + q[0] + r[0]) / 3, (p[1] + q[1] + r[1]) / 3)


# Two Tabs, slowly: into the construction box, then into the figure.
for _ in range(2):
    subprocess.run(["xdotool", "key", "Tab"])
    time.sleep(4)

places = [centroid(O, K, L), centroid(O, K, N), mid(mid(K, U), mid(N, M)), mid(mid(K, P), mid(L, M)), mid(T, O)]
for piece, place in zip([c for c in children if c.name.startswith("pièce")], places):
    fx, fy_ = screen(piece)
    tx, ty = to_screen(place)
    subprocess.run(["xdotool", "mousemove", str(round(fx)), str(round(fy_)), "mousedown", "1"])
    time.sleep(0.3)
    subprocess.run(["xdotool", "mousemove", str(round((fx + tx) / 2)), str(round((fy_ + ty) / 2))])
    time.sleep(0.3)
    subprocess.run(["xdotool", "mousemove", str(round(tx)), str(round(ty)), "mouseup", "1"])
    time.sleep(2)
    print(piece.name, "->", piece.description, flush=True)
