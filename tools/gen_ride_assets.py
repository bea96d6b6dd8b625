#!/usr/bin/env python3
"""Draws the ride scene's large families of pictures and templates.

    python3 tools/gen_ride_assets.py            # writes assets/ride/gen_*.json
    python3 tools/gen_ride_assets.py --check    # fails if the committed files differ

Everything the game shows is made of flat shapes (src/platform/Picture.h), so the
trains, the landscape tiles, the placeholder ride buttons and the ride's pop-up
pictures are drawn here, in code, and written out as assets. The output is
committed; the build never runs this. It uses no randomness of the machine: every
variation comes from the item's own index, so the same tool writes the same bytes.

Units: trains, tiles and the station are drawn at 64 picture units per world unit
(their templates scale by 1/64); user-interface pictures are drawn in the canvas's
reference pixels (1280 x 720, origin at the centre, y up).
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets", "ride")

UNITS = 64  # picture units per world unit for the world's pictures
TRAIN_SCALE = [0.01562, 0.01562, 0]
TILE_SCALE = [1 / 64, 1 / 64, 1]
TRAIN_PLACE = [0.9, -0.8, 32.5]

# ---------------------------------------------------------------------------
# Shapes and colours
# ---------------------------------------------------------------------------


def num(v):
    """Numbers as short as they can be written, the same on every run."""
    r = round(float(v), 2)
    if r == int(r):
        return int(r)
    return r


def pts(points):
    return [[num(x), num(y)] for x, y in points]


def styled(shape, fill=None, outline=None, width=None):
    if fill:
        shape["fill"] = fill
    if outline:
        shape["outline"] = outline
        if width is not None:
            shape["width"] = num(width)
    return shape


def rect(x, y, w, h, fill, radius=0, outline=None, width=None):
    s = {"rect": [num(x), num(y), num(w), num(h)]}
    if radius:
        s["radius"] = num(radius)
    return styled(s, fill, outline, width)


def circle(cx, cy, r, fill, outline=None, width=None):
    return styled({"circle": [num(cx), num(cy), num(r)]}, fill, outline, width)


def ellipse(cx, cy, rx, ry, fill, outline=None, width=None):
    return styled({"ellipse": [num(cx), num(cy), num(rx), num(ry)]}, fill, outline, width)


def poly(points, fill, outline=None, width=None):
    return styled({"polygon": pts(points)}, fill, outline, width)


def line(points, fill, width):
    return {"line": pts(points), "fill": fill, "width": num(width)}


def text(t, x, y, size, color, align="center", outline=None):
    s = {"text": t, "at": [num(x), num(y)], "size": num(size), "color": color}
    if align != "center":
        s["align"] = align
    if outline:
        s["outline"] = outline
    return s


def pic(name, x=0, y=0, scale=1):
    s = {"picture": name, "at": [num(x), num(y)]}
    if scale != 1:
        s["scale"] = num(scale)
    return s


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    """a moved toward b by t (0..1)."""
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def dark(c, t=0.45):
    return mix(c, "#1A1A2E", t)


def light(c, t=0.5):
    return mix(c, "#FFFFFF", t)


def with_alpha(c, a):
    return c + "%02X" % int(round(a * 255))


class Dice:
    """A small deterministic generator: the same seed gives the same numbers
    on every machine and every Python."""

    def __init__(self, *seed):
        h = 2166136261
        for part in seed:
            for ch in str(part) + "|":
                h = ((h ^ ord(ch)) * 16777619) & 0xFFFFFFFF
        self.state = h or 1

    def next(self):
        # xorshift32
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x & 0xFFFFFFFF
        return self.state

    def unit(self):
        return self.next() / 4294967296.0

    def between(self, lo, hi):
        return lo + (hi - lo) * self.unit()

    def pick(self, items):
        return items[self.next() % len(items)]


def bezier(p0, p1, p2, steps=8):
    """A quadratic curve from p0 to p2 pulled toward p1, as points (p0 excluded)."""
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        a = (1 - t) ** 2
        b = 2 * (1 - t) * t
        c = t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


class Library:
    """Pictures, templates and animators of one output file, in the order made."""

    def __init__(self, comment):
        self.comment = comment
        self.pictures = {}
        self.templates = {}
        self.animators = {}

    def picture(self, name, shapes, size=None):
        assert name not in self.pictures, name
        p = {"shapes": shapes}
        if size:
            p["size"] = [num(size[0]), num(size[1])]
        self.pictures[name] = p
        return name

    def template(self, name, obj):
        assert name not in self.templates, name
        self.templates[name] = obj
        return name

    def animator(self, name, desc):
        assert name not in self.animators, name
        self.animators[name] = desc
        return name

    def text(self):
        # One entry per line: small diffs, and still readable.
        lines = ["{", '  "comment": %s,' % json.dumps(self.comment, ensure_ascii=False)]
        sections = [(k, v) for k, v in (("templates", self.templates), ("animators", self.animators),
                                         ("pictures", self.pictures)) if v]
        for si, (key, entries) in enumerate(sections):
            lines.append('  "%s": {' % key)
            names = list(entries)
            for i, name in enumerate(names):
                body = json.dumps(entries[name], ensure_ascii=False, separators=(",", ":"))
                lines.append("    %s: %s%s" % (json.dumps(name), body, "," if i + 1 < len(names) else ""))
            lines.append("  }" + ("," if si + 1 < len(sections) else ""))
        lines.append("}")
        return "\n".join(lines) + "\n"


GENERATED = "Generated by tools/gen_ride_assets.py: change the tool and run it again rather than editing this file."

# ---------------------------------------------------------------------------
# Trains. The origin is the train's centre (world y -0.8); the rail top lies
# at y -56 (world -1.675). Trains travel toward -x, so the front is on the
# left. A side view, each car a body outline with its ends shaped by a
# profile: a list of (setback from the end, y) from the roof down.
# ---------------------------------------------------------------------------

RAIL_TOP = -56
OUTLINE = "#2B2B3A"
GLASS = "#CDEBFA"
GLASS_EDGE = "#5B7C99"
WINDSCREEN = "#2F4A66"


def setback(profile, y):
    """How far the outline stands in from the car's end at height y."""
    for (d0, y0), (d1, y1) in zip(profile, profile[1:]):
        if (y0 >= y >= y1) or (y1 >= y >= y0):
            if y0 == y1:
                return min(d0, d1)
            return d0 + (d1 - d0) * (y - y0) / (y1 - y0)
    return profile[0][0] if y > profile[0][1] else profile[-1][0]


def body_outline(x0, x1, left, right):
    """The outline of a car between x0 and x1 with end profiles (top to bottom)."""
    out = [(x0 + d, y) for d, y in reversed(left)]  # from the bottom left up to the top left
    out += [(x1 - d, y) for d, y in right]          # from the top right down to the bottom right
    return out


def band(x0, x1, left, right, y_low, y_high):
    """A horizontal band between two heights, cut to the car's outline."""
    inner = lambda prof: [p for p in prof if y_low < p[1] < y_high]
    pts_ = [(x0 + setback(left, y_high), y_high)]
    pts_ += [(x0 + d, y) for d, y in inner(left)]
    pts_ += [(x0 + setback(left, y_low), y_low), (x1 - setback(right, y_low), y_low)]
    pts_ += [(x1 - d, y) for d, y in reversed(inner(right))]
    pts_ += [(x1 - setback(right, y_high), y_high)]
    return pts_


def flat_end(top, bottom):
    return [(4, top), (0, top - 4), (0, bottom + 3), (3, bottom)]


def wheel(cx, cy, r, fill="#3A3A44", hub="#C9CED6"):
    return [circle(cx, cy, r, fill, OUTLINE, 1.5), circle(cx, cy, r * 0.36, hub)]


BOGIE = "ride_part_bogie"


def bogie_shapes(spread=16, wheel_r=10):
    shapes = [rect(-spread - 14, -50, 2 * spread + 28, 10, "#4A4A55", 3)]
    for dx in (-spread, spread):
        shapes += wheel(dx, RAIL_TOP + wheel_r, wheel_r)
    return shapes


def bogie(cx):
    # Every car runs on the same bogie, drawn once (build_trains) and placed.
    return [pic(BOGIE, cx, 0)]


def pantograph(cx, roof):
    ink = "#4B4F58"
    return [rect(cx - 10, roof, 20, 4, ink, 1),
            line([(cx - 13, roof + 3), (cx, roof + 20), (cx + 13, roof + 3)], ink, 2.2),
            line([(cx - 17, roof + 20), (cx + 17, roof + 20)], ink, 2.5)]


def windscreen(x_end, profile, facing_left, y_low, y_high, depth):
    """The cab's front window, following the slope of the front."""
    sign = 1 if facing_left else -1
    a = setback(profile, y_high) + 5
    b = setback(profile, y_low) + 5
    quad = [(x_end + sign * a, y_high), (x_end + sign * (a + depth), y_high),
            (x_end + sign * (b + depth), y_low), (x_end + sign * b, y_low)]
    glint = [(x_end + sign * (a + depth * 0.55), y_high - 3), (x_end + sign * (b + depth * 0.35), y_low + 3)]
    return [poly(quad, WINDSCREEN, OUTLINE, 1.5), line(glint, with_alpha("#FFFFFF", 0.55), 2)]


TRAIN_PARTS = {}  # picture name -> shapes, shared by every train that uses them


def glass(x, y, w, h):
    """A window pane, drawn once per size and placed wherever it is needed."""
    name = "ride_part_window_%sx%s" % (num(w), num(h))
    TRAIN_PARTS.setdefault(name, [rect(-w / 2, -h / 2, w, h, GLASS, 4, GLASS_EDGE, 1.5)])
    return pic(name, x + w / 2, y + h / 2)


def window_row(x_from, x_to, y_low, y_high, width, gap, ribbon):
    if x_to - x_from < width:
        return []
    if ribbon:
        return [rect(x_from, y_low, x_to - x_from, y_high - y_low, GLASS, 5, GLASS_EDGE, 1.5)]
    count = max(1, int((x_to - x_from + gap) // (width + gap)))
    used = count * width + (count - 1) * gap
    start = x_from + (x_to - x_from - used) / 2
    return [glass(start + i * (width + gap), y_low, width, y_high - y_low) for i in range(count)]


# --- conventional line --------------------------------------------------------

CONV_TOP, CONV_BOTTOM = 44, -36
CONV_CAR = 216
CAR_GAP = 8

CONV_FRONTS = {
    "flat": [(3, CONV_TOP), (0, CONV_TOP - 4), (0, CONV_BOTTOM + 3), (3, CONV_BOTTOM)],
    "slant": [(30, CONV_TOP), (0, 4), (0, CONV_BOTTOM + 3), (3, CONV_BOTTOM)],
    "round": [(36 * (1 - math.sin(a)), CONV_TOP - 40 * (1 - math.cos(a)))
              for a in [i * math.pi / 16 for i in range(9)]] + [(0, CONV_BOTTOM + 8), (6, CONV_BOTTOM)],
    "nose": [(46, CONV_TOP), (42, 16), (16, 10), (3, 0), (0, -16), (4, CONV_BOTTOM)],
}

CONV_COLOURS = [
    ("#F5F5F0", "#2E9E44"), ("#F5F5F0", "#1E63C8"), ("#F5F5F0", "#EF6C00"), ("#F5F5F0", "#D32F2F"),
    ("#C9CED6", "#00897B"), ("#C9CED6", "#F9A825"), ("#C9CED6", "#7B3FA0"), ("#C9CED6", "#E0407A"),
    ("#FFD54F", "#6D4C41"), ("#FF8A3D", "#2E7D32"), ("#5EC8F2", "#FFFFFF"), ("#6CC070", "#FFF59D"),
    ("#EF5350", "#FFFFFF"), ("#FFF3D6", "#C62828"), ("#FFF3D6", "#1A4C9C"), ("#2B7BD6", "#FFE04A"),
    ("#8E44AD", "#F8BBD0"), ("#F27AA6", "#FFFFFF"), ("#26A69A", "#FFFFFF"), ("#FFB300", "#1E63C8"),
    ("#8BC34A", "#2E6B1F"), ("#B0BEC5", "#FF7043"), ("#3F51B5", "#FFFFFF"), ("#A1887F", "#FFF8E1"),
]
STRIPE_STYLES = ("window", "low", "double")


def conventional_design(i):
    # Every train a different mix of colours, front and stripe: walk those
    # combinations with a stride that shares no factor with their number. The
    # length goes round by itself, so that neighbours differ in length too.
    fronts = list(CONV_FRONTS)
    combos = len(CONV_COLOURS) * len(fronts) * len(STRIPE_STYLES)
    k = (i * 71) % combos
    body, stripe = CONV_COLOURS[k % len(CONV_COLOURS)]
    k //= len(CONV_COLOURS)
    return {
        "body": body, "stripe": stripe,
        "cars": 2 + i % 3,
        "front": fronts[k % len(fronts)],
        "stripe_style": STRIPE_STYLES[(k // len(fronts)) % len(STRIPE_STYLES)],
        "ribbon": (i // 7) % 2 == 1,
        "electric": i % 5 != 4,
    }


def stripe_bands(style):
    if style == "window":
        return [(0, 33, 1.0), (-8, -4, 1.0)]
    if style == "low":
        return [(-26, -12, 1.0), (-7, -4, 1.0)]
    return [(-22, -15, 1.0), (35, 39, 1.0)]


def conventional_car(x0, d, left, right, cab_left, cab_right, pantograph_on):
    x1 = x0 + CONV_CAR
    body_dark = dark(d["body"], 0.5)
    shapes = []
    # Under-floor boxes and the bogies first, so the body covers their tops.
    shapes.append(rect(x0 + 62, -44, CONV_CAR - 124, 10, "#50505C", 2))
    shapes += bogie(x0 + 40) + bogie(x1 - 40)
    shapes.append(poly(body_outline(x0, x1, left, right), d["body"], body_dark, 2.5))
    for y_low, y_high, _ in stripe_bands(d["stripe_style"]):
        shapes.append(poly(band(x0, x1, left, right, y_low, y_high), d["stripe"]))
    # Roof line.
    shapes.append(poly(band(x0, x1, left, right, CONV_TOP - 6, CONV_TOP), light(d["body"], 0.35)))
    inner_left = x0 + (46 if cab_left else 12)
    inner_right = x1 - (46 if cab_right else 12)
    # Two doors, windows between them.
    door_w = 22
    doors = [x0 + CONV_CAR * 0.3 - door_w / 2, x0 + CONV_CAR * 0.7 - door_w / 2]
    for dx in doors:
        shapes.append(rect(dx, CONV_BOTTOM + 4, door_w, 30 - CONV_BOTTOM, mix(d["body"], "#000000", 0.08), 3,
                           body_dark, 1.5))
        shapes.append(glass(dx + 4, 8, door_w - 8, 20))
    spans = [(inner_left, doors[0] - 6), (doors[0] + door_w + 6, doors[1] - 6), (doors[1] + door_w + 6, inner_right)]
    for a, b in spans:
        shapes += window_row(a, b, 6, 28, 20, 8, d["ribbon"])
    if cab_left:
        shapes += windscreen(x0, left, True, 6, 32 if d["front"] != "nose" else 38, 26)
        hy = -18 if d["front"] != "nose" else -6
        shapes.append(circle(x0 + setback(left, hy) + 9, hy, 5, "#FFF59D", OUTLINE, 1.2))
    if cab_right:
        shapes += windscreen(x1, right, False, 6, 32 if d["front"] != "nose" else 38, 26)
        hy = -18 if d["front"] != "nose" else -6
        shapes.append(circle(x1 - setback(right, hy) - 9, hy, 4.5, "#FF6B6B", OUTLINE, 1.2))
    if pantograph_on:
        shapes += pantograph(x0 + CONV_CAR / 2, CONV_TOP)
    return shapes


def coupler(x, y_low=-30, y_high=30):
    return rect(x - 1, y_low, CAR_GAP + 2, y_high - y_low, "#3C3C46", 2)


def conventional_train(d):
    cars = d["cars"]
    length = cars * CONV_CAR + (cars - 1) * CAR_GAP
    x = -length / 2
    front = CONV_FRONTS[d["front"]]
    shapes = []
    for c in range(cars):
        if c:
            shapes.append(coupler(x - CAR_GAP))
        left = front if c == 0 else flat_end(CONV_TOP, CONV_BOTTOM)
        right = front if c == cars - 1 else flat_end(CONV_TOP, CONV_BOTTOM)
        panto = d["electric"] and (c == 1 or cars == 2 and c == 0)
        shapes += conventional_car(x, d, left, right, c == 0, c == cars - 1, panto)
        x += CONV_CAR + CAR_GAP
    return shapes


# --- bullet trains ------------------------------------------------------------

BULLET_TOP, BULLET_BOTTOM = 40, -38
BULLET_NOSES = {
    "long": 150, "point": 120, "round": 84, "duck": 176,
}


def bullet_nose(kind, top=BULLET_TOP, bottom=BULLET_BOTTOM):
    n = BULLET_NOSES[kind]
    if kind == "long":
        upper = [(n, top)] + bezier((n, top), (n * 0.42, top - 2), (8, -8), 10) + [(0, -16)]
        lower = [(3, -26), (16, bottom)]
    elif kind == "point":
        upper = [(n, top)] + bezier((n, top), (n * 0.5, top * 0.55), (0, -10), 10)
        lower = [(8, -28), (22, bottom)]
    elif kind == "round":
        upper = [(n, top)] + bezier((n, top), (6, top - 4), (0, -8), 10)
        lower = bezier((0, -8), (0, bottom), (22, bottom), 5)
    else:  # duck: a long flat bill
        upper = [(n, top)] + bezier((n, top), (n * 0.5, 10), (28, -6), 10) + [(4, -12), (0, -16)]
        lower = [(4, -24), (30, bottom)]
    return upper + lower


BULLET_BODIES = ["#F7F9FB", "#FFF8EC", "#E9EDF1", "#EAF4FB", "#EEF7EE"]
BULLET_STRIPES = ["#1E5AC8", "#1B9E4B", "#D32F2F", "#7B3FA0", "#F57C00",
                  "#C49A1A", "#00897B", "#1A237E", "#E91E63", "#0288D1"]


def bullet_design(i):
    return {
        "body": BULLET_BODIES[(i * 3) % len(BULLET_BODIES)],
        "stripe": BULLET_STRIPES[i % 10],
        "nose": list(BULLET_NOSES)[(i // 10) % 4],
        "cars": 4 if i % 3 == 0 else 3,
        "accent": ["#C49A1A", "#1A237E", None][(i // 2) % 3],
    }


def streamliner(d, top, bottom, nose_shape, nose_len, car_len, windows, stripes, under):
    """A train of cars with a streamlined nose at both ends (the tail mirrored)."""
    cars = d["cars"]
    lengths = [nose_len + car_len] + [car_len] * (cars - 2) + [nose_len + car_len]
    length = sum(lengths) + (cars - 1) * CAR_GAP
    x = -length / 2
    shapes = []
    flat = flat_end(top, bottom)
    edge = dark(d["body"], 0.55)
    for c, car_length in enumerate(lengths):
        x1 = x + car_length
        if c:
            shapes.append(coupler(x - CAR_GAP, bottom + 6, top - 8))
        left = nose_shape if c == 0 else flat
        right = nose_shape if c == cars - 1 else flat
        shapes += under(x, x1, c == 0, c == cars - 1)
        shapes.append(poly(body_outline(x, x1, left, right), d["body"], edge, 2.5))
        for y_low, y_high, colour in stripes:
            shapes.append(poly(band(x, x1, left, right, y_low, y_high), colour))
        a = x + (nose_len + 26 if c == 0 else 14)
        b = x1 - (nose_len + 26 if c == cars - 1 else 14)
        shapes += windows(a, b)
        for end, prof, facing_left in ((x, left, True), (x1, right, False)):
            if prof is not nose_shape:
                continue
            # The cab window sits high on the nose, where it meets the roof.
            ys = (top - 22, top - 6)
            sign = 1 if facing_left else -1
            a0, a1 = setback(prof, ys[1]), setback(prof, ys[0])
            depth = max(22, nose_len * 0.28)
            quad = [(end + sign * (a0 + 2), ys[1]), (end + sign * (a0 + depth), ys[1]),
                    (end + sign * (a1 + depth), ys[0]), (end + sign * (a1 + 4), ys[0])]
            shapes.append(poly(quad, WINDSCREEN, OUTLINE, 1.5))
            hy = -12 if nose_len > 100 else -14
            lamp = "#FFF59D" if facing_left else "#FF6B6B"
            shapes.append(ellipse(end + sign * (setback(prof, hy) + 12), hy, 6, 3.5, lamp, OUTLINE, 1))
        x = x1 + CAR_GAP
    return shapes


def bullet_train(d):
    nose_len = BULLET_NOSES[d["nose"]]
    nose = bullet_nose(d["nose"])
    stripes = [(-16, -3, d["stripe"]), (0, 4, d["stripe"])]
    if d["accent"]:
        stripes.append((-20, -17, d["accent"]))

    def windows(a, b):
        return window_row(a, b, 10, 24, 16, 10, False)

    def under(x0, x1, nose_left, nose_right):
        shapes = []
        for cx in (x0 + (nose_len + 30 if nose_left else 40), x1 - (nose_len + 30 if nose_right else 40)):
            shapes += bogie(cx)
        return shapes

    return streamliner(d, BULLET_TOP, BULLET_BOTTOM, nose, nose_len, 210, windows, stripes, under)


# --- maglev -----------------------------------------------------------------------

MAGLEV_TOP, MAGLEV_BOTTOM = 34, -24
GUIDEWAY_HALF = 1150  # wider than any screen: the train glides along it


def maglev_nose(n, pointed):
    if pointed:
        upper = [(n, MAGLEV_TOP)] + bezier((n, MAGLEV_TOP), (n * 0.4, MAGLEV_TOP - 4), (0, -10), 12)
    else:
        upper = [(n, MAGLEV_TOP)] + bezier((n, MAGLEV_TOP), (n * 0.55, 14), (6, -4), 12) + [(0, -12)]
    return upper + [(10, -20), (34, MAGLEV_BOTTOM)]


MAGLEV_LOOKS = [
    ("#F7F9FB", "#1E5AC8"), ("#F7F9FB", "#00A0B0"), ("#E9EDF1", "#283593"),
    ("#FFFDF5", "#C49A1A"), ("#F7F9FB", "#D32F2F"), ("#EEF1F8", "#6A1B9A"),
]


def maglev_design(i):
    body, stripe = MAGLEV_LOOKS[i % 6]
    return {"body": body, "stripe": stripe, "pointed": i < 6, "cars": 2 + (i // 3) % 2,
            "nose_len": 250 if i < 6 else 230}


def maglev_train(d):
    n = d["nose_len"]
    nose = maglev_nose(n, d["pointed"])
    stripes = [(-18, -8, d["stripe"]), (24, 28, d["stripe"])]

    def windows(a, b):
        return window_row(a, b, 4, 16, 12, 16, False)

    def under(x0, x1, nose_left, nose_right):
        return []

    train = streamliner(d, MAGLEV_TOP, MAGLEV_BOTTOM, nose, n, 190, windows, stripes, under)
    guideway = [
        rect(-GUIDEWAY_HALF, RAIL_TOP, 2 * GUIDEWAY_HALF, 22, "#B8C0C8", 0, "#6E7880", 2),
        rect(-GUIDEWAY_HALF, RAIL_TOP + 22, 2 * GUIDEWAY_HALF, 6, "#8C96A0"),
        line([(-GUIDEWAY_HALF, -27), (GUIDEWAY_HALF, -27)], with_alpha("#8FE3FF", 0.8), 2.5),
    ]
    return guideway + train


# --- steam locomotives --------------------------------------------------------------

SL_LOOKS = [
    {"body": "#263238", "band": "#D4AF37", "coach": "#7B2E2E", "coaches": 2},
    {"body": "#1E4A35", "band": "#E0C060", "coach": "#2E5E3E", "coaches": 1},
    {"body": "#1F2A5A", "band": "#C9CED6", "coach": "#3A4F8A", "coaches": 2},
    {"body": "#4A1F24", "band": "#E0C060", "coach": "#6D3B2A", "coaches": 1},
    {"body": "#222226", "band": "#B0B8C0", "coach": "#5D4037", "coaches": 0},
]
SL_WHEEL = "#D32F2F"


def sl_locomotive(x0, look, puff):
    """The engine (x0 is its front) and its tender: boiler, chimney, cab, red wheels."""
    body, band_c = look["body"], look["band"]
    edge = "#111118"
    s = []
    # Pilot (cow-catcher) and running board.
    s.append(poly([(x0, -48), (x0 + 22, -26), (x0 + 30, -26), (x0 + 30, -48)], "#5A5A64", edge, 1.5))
    s.append(rect(x0 + 10, -28, 236, 8, dark(body, 0.2), 2, edge, 1.5))
    # Wheels: a small leading wheel, three big red drivers, the rods.
    s += wheel(x0 + 40, RAIL_TOP + 12, 12, SL_WHEEL, "#F5F5F5")
    drivers = [x0 + 92, x0 + 142, x0 + 192]
    for cx in drivers:
        s.append(circle(cx, RAIL_TOP + 22, 22, SL_WHEEL, edge, 2))
        for k in range(4):
            a = k * math.pi / 4
            s.append(line([(cx - 18 * math.cos(a), RAIL_TOP + 22 - 18 * math.sin(a)),
                           (cx + 18 * math.cos(a), RAIL_TOP + 22 + 18 * math.sin(a))], "#F28B82", 2))
        s.append(circle(cx, RAIL_TOP + 22, 6, "#F5F5F5", edge, 1))
    s.append(line([(drivers[0] + 8, RAIL_TOP + 16), (drivers[-1] + 8, RAIL_TOP + 16)], "#C9CED6", 4))
    s.append(rect(x0 + 50, -40, 24, 14, "#5A5A64", 3, edge, 1.2))  # cylinder
    # Boiler: a long drum with bands, the smokebox door in front.
    s.append(rect(x0 + 24, -20, 170, 54, body, 26, edge, 2.5))
    for bx in (x0 + 80, x0 + 125, x0 + 170):
        s.append(rect(bx, -19, 5, 52, band_c))
    s.append(rect(x0 + 22, -22, 34, 58, dark(body, 0.25), 14, edge, 2))
    s.append(circle(x0 + 30, 7, 15, dark(body, 0.1), edge, 2))
    s.append(circle(x0 + 28, 28, 6, "#FFF59D", edge, 1.2))  # headlamp
    # Tall chimney with its flared top, the dome, the whistle.
    s.append(rect(x0 + 64, 30, 20, 34, body, 3, edge, 2))
    s.append(poly([(x0 + 58, 64), (x0 + 90, 64), (x0 + 86, 74), (x0 + 62, 74)], body, edge, 2))
    s.append(ellipse(x0 + 125, 36, 18, 10, body, edge, 2))
    s.append(rect(x0 + 153, 32, 12, 10, band_c, 3, edge, 1))
    # Cab.
    s.append(rect(x0 + 190, -24, 70, 82, body, 6, edge, 2.5))
    s.append(rect(x0 + 184, 56, 82, 10, dark(body, 0.3), 4, edge, 2))
    s.append(rect(x0 + 204, 18, 36, 26, GLASS, 4, GLASS_EDGE, 1.5))
    s.append(rect(x0 + 192, -6, 66, 5, band_c))
    # Tender with coal.
    tx = x0 + 268
    s += wheel(tx + 26, RAIL_TOP + 11, 11, SL_WHEEL, "#F5F5F5") + wheel(tx + 90, RAIL_TOP + 11, 11, SL_WHEEL, "#F5F5F5")
    s.append(rect(tx, -36, 116, 70, body, 6, edge, 2.5))
    s.append(poly([(tx + 6, 34), (tx + 30, 46), (tx + 60, 42), (tx + 88, 48), (tx + 110, 34)], "#2A2A2A", edge, 1.5))
    s.append(rect(tx + 8, -4, 100, 5, band_c))
    # Smoke from the chimney, in two puffs that take turns.
    cx = x0 + 74
    puffs = [(cx + 6, 92, 16), (cx + 30, 108, 20), (cx + 62, 118, 24)] if puff == 0 else \
            [(cx + 2, 88, 13), (cx + 22, 100, 18), (cx + 50, 114, 22), (cx + 84, 120, 25)]
    for px, py, r in puffs:
        s.append(circle(px, py, r, with_alpha("#ECEFF1", 0.92), with_alpha("#90A4AE", 0.9), 1.5))
    return s, 384


def sl_coach(x0, colour):
    x1 = x0 + 200
    edge = dark(colour, 0.5)
    s = bogie(x0 + 40) + bogie(x1 - 40)
    s.append(rect(x0, -36, 200, 72, colour, 8, edge, 2.5))
    s.append(rect(x0 - 2, 34, 204, 12, dark(colour, 0.35), 6, edge, 2))  # rounded roof
    s += window_row(x0 + 14, x1 - 14, 4, 26, 22, 9, False)
    s.append(rect(x0 + 2, -20, 196, 4, "#E0C060"))
    return s


def sl_train(look, puff):
    coaches = look["coaches"]
    length = 384 + coaches * (200 + CAR_GAP) + (CAR_GAP if coaches else 0)
    x0 = -length / 2
    shapes, used = sl_locomotive(x0, look, puff)
    x = x0 + used + CAR_GAP
    for _ in range(coaches):
        shapes.append(coupler(x - CAR_GAP, -24, 20))
        shapes += sl_coach(x, look["coach"])
        x += 200 + CAR_GAP
    return shapes


# --- the train templates ------------------------------------------------------------

def train_template(lib, name, picture, animator):
    return lib.template(name, {
        "name": name, "tag": "densha_0", "position": TRAIN_PLACE, "scale": TRAIN_SCALE,
        "components": [
            {"type": "Sprite", "picture": picture},
            {"type": "Animator", "controller": animator},
            {"type": "densha_tap", "se": "train_tap_%d" % (1 + sum(map(ord, name)) % 4), "heart_get": "traffic_heart_get"},
            {"type": "Button", "onClick": "onClickAct"}, {"type": "SoundPlayer"},
        ]})


# The rear track behind the player's train: the same pictures, tagged
# densha_1, where its first train comes in from the left.
REAR_PLACE = [-23, -0.8, 36]


def rear_train_template(lib, name, picture, animator):
    return lib.template(name, {
        "name": name, "tag": "densha_1", "position": REAR_PLACE, "scale": TRAIN_SCALE,
        "components": [
            {"type": "Sprite", "picture": picture},
            {"type": "Animator", "controller": animator},
        ]})


def bob_state(length=0.6, pictures=None):
    # A gentle bob (in world units: the train has no parent) while the animation plays.
    state = {"length": length, "loop": True,
             "offset": [[0, 0, 0], [length / 2, 0, 0.022], [length, 0, 0]]}
    if pictures:
        state["picture"] = [[0, pictures[0]], [length / 2, pictures[1]]]
    return state


def build_trains():
    lib = Library(GENERATED + " The trains of the four types, each tagged densha_0 and placed where the ride "
                              "controller puts the train on the track; and the rear track's conventional and "
                              "bullet trains, tagged densha_1.")
    lib.picture(BOGIE, bogie_shapes())
    run = lib.animator("ride_train_run", {"default": "run", "states": {"run": bob_state()}, "transitions": []})
    seen = set()
    for i in range(83):
        d = conventional_design(i)
        key = (d["body"], d["stripe"], d["cars"], d["front"], d["stripe_style"])
        assert key not in seen, ("two conventional trains look the same", i)
        seen.add(key)
        p = lib.picture("ride_pic_zairaisen_%02d" % i, conventional_train(d))
        train_template(lib, "ride_zairaisen_%02d" % i, p, run)
        rear_train_template(lib, "ride_ushiro_zairaisen_%02d" % i, p, run)
    for i in range(38):
        p = lib.picture("ride_pic_shinkansen_%02d" % i, bullet_train(bullet_design(i)))
        train_template(lib, "ride_shinkansen_%02d" % i, p, run)
        rear_train_template(lib, "ride_ushiro_shinkansen_%02d" % i, p, run)
    for i in range(12):
        d = maglev_design(i)
        length = 2 * (d["nose_len"] + 190) + (d["cars"] - 2) * 190 + (d["cars"] - 1) * CAR_GAP
        # The guideway runs off the screen; only the train itself answers a tap.
        p = lib.picture("ride_pic_linear_%02d" % i, maglev_train(d), size=(length + 20, 150))
        train_template(lib, "ride_linear_%02d" % i, p, run)
    for i, look in enumerate(SL_LOOKS):
        a = lib.picture("ride_pic_sl_%d_a" % i, sl_train(look, 0))
        b = lib.picture("ride_pic_sl_%d_b" % i, sl_train(look, 1))
        anim = lib.animator("ride_sl_run_%d" % i, {"default": "run", "states": {"run": bob_state(0.5, (a, b))},
                                                    "transitions": []})
        train_template(lib, "ride_sl_%d" % i, a, anim)
    for name, shapes in TRAIN_PARTS.items():
        lib.picture(name, shapes)
    return lib

# ---------------------------------------------------------------------------
# The landscape. Each tile is 31.97 world units wide (31.96 for the nearest
# layer) and is drawn around its own position; heights are given in world
# units and turned into picture units from the layer's own height. The two
# tiles of a layer join seamlessly: every band has the same height and slope
# at both edges of both tiles (a shared periodic part plus a tile's own part
# that fades out near the edges), and nothing stands across an edge.
# ---------------------------------------------------------------------------

WRAP = 31.97
WRAP_NEAREST = 31.96
BOTTOM = -6.0  # below the screen
LAYERS = [  # slot name, tags, template arrays, y, z
    ("bg05", ("bg05_1", "bg05_2"), ("bg_5_1_kirikae", "bg_5_2_kirikae"), 0.6, 60),
    ("bg04", ("bg04_1", "bg04_2"), ("bg_4_1_kirikae", "bg_4_2_kirikae"), -0.74, 55),
    ("bg03", ("bg03_1", "bg03_2"), ("bg_3_1_kirikae", "bg_3_2_kirikae"), -0.74, 50),
    ("bg02", ("bg02_1", "bg02_2"), ("bg_2_1_kirikae", "bg_2_2_kirikae"), -0.74, 45),
    ("bg01", ("bg01_1", "bg01_2"), ("bg_1_1_kirikae", "bg_1_2_kirikae"), -0.74, 40),
    ("bg00", ("bg00_1", "bg00_2"), ("bg_00_1_kirikae", "bg_00_2_kirikae"), -0.7, 35),
    ("fb01", ("fb01_1", "fb01_2"), ("fb_1_1_kirikae", "fb_1_2_kirikae"), -0.74, 30),
    ("fb02", ("fb02_1", "fb02_2"), ("fb_2_1_kirikae", "fb_2_2_kirikae"), -1.67, 25),
]
SKY_Y = -0.7
# How far each layer's colours fade toward the haze of the horizon.
HAZE = {"bg05": 0.5, "bg04": 0.36, "bg03": 0.24, "bg02": 0.12, "bg01": 0.04}

# Heights on the screen (world units) that the layers agree on.
RAIL_WORLD = -1.675
BALLAST_TOP = -1.74
VERGE_TOP = -2.2
ROAD_TOP, ROAD_BOTTOM = -2.42, -3.92
CENTRE_LINE = -3.1
SEA_HORIZON = 2.0
WIRE = 0.22


class Tile:
    """One tile picture being drawn: world heights in, picture units out."""

    def __init__(self, lib, layer_y, half, seed):
        self.lib = lib
        self.y0 = layer_y
        self.half = half
        self.shapes = []
        self.dice = Dice(*seed)

    def y(self, world_y):
        return (world_y - self.y0) * UNITS

    def x(self, world_x):
        return world_x * UNITS

    def add(self, *shapes):
        self.shapes.extend(shapes)

    def ground(self, profile, fill, outline=None, width=None, bottom=BOTTOM):
        """A band from a profile (world x, world y) down to the bottom. Its
        outline runs along the top only: an outline round the whole band would
        draw a seam where two tiles meet."""
        top = [(self.x(x), self.y(y)) for x, y in profile]
        points = top + [(self.x(profile[-1][0]), self.y(bottom)), (self.x(profile[0][0]), self.y(bottom))]
        self.add(poly(points, fill))
        if outline:
            self.add(line(top, outline, width or 2))

    def object(self, name, world_x, world_y, scale):
        self.add(pic(name, self.x(world_x), self.y(world_y), scale))

    def spots(self, count, margin, gap, lo=None, hi=None):
        """Positions (world x) inside the tile, at least `gap` apart, `margin` from the edges."""
        lo = -self.half / UNITS + margin if lo is None else lo
        hi = self.half / UNITS - margin if hi is None else hi
        out = []
        for _ in range(count * 12):
            if len(out) == count:
                break
            x = self.dice.between(lo, hi)
            if all(abs(x - o) >= gap for o in out):
                out.append(x)
        return sorted(out)


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def profile(half_units, base, common, own, shared_seed, tile_seed, step=0.5):
    """Heights (world) across a tile: base + a part shared by both tiles of the
    layer (periodic over the tile) + the tile's own part, faded out at the edges."""
    half = half_units / UNITS
    width = 2 * half
    sd, td = Dice(*shared_seed), Dice(*tile_seed)
    shared = [(k, sd.between(0.4, 1.0) / k, sd.between(0, 2 * math.pi)) for k in (1, 2, 3)]
    mine = [(k, td.between(0.3, 1.0) / math.sqrt(k), td.between(0, 2 * math.pi)) for k in (2, 3, 4, 5, 7)]
    n = int(round(width / step))
    out = []
    for i in range(n + 1):
        x = -half + width * i / n
        u = (x + half) / width
        edge = min(u, 1 - u)
        w = smoothstep(0.02, 0.14, edge)
        h = base + common * sum(a * math.sin(2 * math.pi * k * u + p) for k, a, p in shared) / 1.6
        h += own * w * sum(a * math.sin(2 * math.pi * k * u + p) for k, a, p in mine) / 2.2
        out.append((x, h))
    return out


def height_at(prof, x):
    for (x0, y0), (x1, y1) in zip(prof, prof[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return prof[-1][1]


def mountain_profile(tile, base, low, high, spacing):
    """Peaks and valleys inside the tile; the edges stay at the base height."""
    half = tile.half / UNITS
    points = [(-half, base)]
    x = -half + tile.dice.between(1.5, 2.5)
    peaks = []
    while x < half - 2.5:
        peak_h = tile.dice.between(low, high)
        w = tile.dice.between(spacing * 0.4, spacing * 0.6)
        points.append((x, peak_h))
        peaks.append((x, peak_h, w))
        valley_x = x + tile.dice.between(spacing * 0.4, spacing * 0.7)
        if valley_x < half - 1.2:
            points.append((valley_x, base + tile.dice.between(0.1, 0.5) * (peak_h - base)))
        x = valley_x + tile.dice.between(spacing * 0.3, spacing * 0.6)
    points.append((half, base))
    return points, peaks


def snow_caps(tile, prof, fill, depth):
    """A white cap on each peak higher than its neighbours."""
    for a, b, c in zip(prof, prof[1:], prof[2:]):
        if b[1] <= a[1] or b[1] <= c[1] or b[1] - max(a[1], c[1]) < depth * 0.8:
            continue
        cut = b[1] - depth
        la = (b[0] + (a[0] - b[0]) * depth / (b[1] - a[1]), cut)
        lc = (b[0] + (c[0] - b[0]) * depth / (b[1] - c[1]), cut)
        mid1 = (la[0] + (b[0] - la[0]) * 0.35, cut + depth * 0.25)
        mid2 = (b[0], cut - depth * 0.1)
        mid3 = (lc[0] + (b[0] - lc[0]) * 0.35, cut + depth * 0.22)
        tile.add(poly([(tile.x(px), tile.y(py)) for px, py in (la, b, lc, mid3, mid2, mid1)], fill))


# --- objects that stand on the ground (nested pictures, reused) --------------------

class Objects:
    """Small pictures drawn once per look and placed many times."""

    def __init__(self, lib, prefix="ride_o_"):
        self.lib = lib
        self.prefix = prefix  # each output file its own, so that names never meet
        self.made = {}

    def get(self, kind, *colours):
        key = (kind,) + colours
        if key not in self.made:
            name = "%s%s_%d" % (self.prefix, kind, len(self.made))
            self.lib.picture(name, OBJECT_DRAWERS[kind](*colours))
            self.made[key] = name
        return self.made[key]


def soft(c):
    return dark(c, 0.3)


def draw_tree_round(leaf, trunk):
    return [rect(-7, 0, 14, 44, trunk, 3, soft(trunk), 2),
            circle(-24, 52, 26, leaf, soft(leaf), 2), circle(24, 56, 28, leaf, soft(leaf), 2),
            circle(0, 76, 36, leaf, soft(leaf), 2), circle(-10, 84, 10, light(leaf, 0.3))]


def draw_tree_pine(leaf, trunk):
    return [rect(-6, 0, 12, 24, trunk, 2, soft(trunk), 2),
            poly([(-42, 20), (42, 20), (0, 70)], leaf, soft(leaf), 2),
            poly([(-34, 50), (34, 50), (0, 98)], leaf, soft(leaf), 2),
            poly([(-25, 78), (25, 78), (0, 124)], leaf, soft(leaf), 2)]


def draw_tree_snowpine(leaf, snow):
    shapes = draw_tree_pine(leaf, "#6D4C41")
    for y0, w, top in ((20, 42, 70), (50, 34, 98), (78, 25, 124)):
        k = 0.45
        shapes.append(poly([(-w * k, top - (top - y0) * k), (0, top), (w * k, top - (top - y0) * k),
                            (w * 0.15, top - (top - y0) * 0.36), (-w * 0.12, top - (top - y0) * 0.4)], snow))
    return shapes


def draw_tree_cherry(blossom, trunk):
    pale = light(blossom, 0.45)
    return [rect(-7, 0, 14, 40, trunk, 3, soft(trunk), 2),
            line([(0, 36), (-22, 58)], trunk, 6), line([(0, 38), (22, 60)], trunk, 6),
            circle(-28, 58, 24, blossom, soft(blossom), 2), circle(28, 60, 26, blossom, soft(blossom), 2),
            circle(0, 80, 32, blossom, soft(blossom), 2), circle(-12, 70, 20, blossom),
            circle(-16, 86, 5, pale), circle(12, 90, 4, pale), circle(26, 66, 5, pale), circle(-30, 60, 4, pale)]


def draw_tree_maple(leaf, trunk):
    deep = dark(leaf, 0.18)
    return [rect(-7, 0, 14, 40, trunk, 3, soft(trunk), 2),
            ellipse(0, 70, 44, 36, leaf, soft(leaf), 2), circle(-30, 56, 20, deep, soft(leaf), 2),
            circle(30, 58, 20, leaf, soft(leaf), 2), circle(4, 96, 18, leaf), circle(-8, 78, 8, light(leaf, 0.35))]


def draw_tree_palm(leaf, trunk):
    shapes = [line([(0, 0), (6, 40), (14, 80), (20, 104)], trunk, 10)]
    top = (20, 106)
    for dx, dy in ((-52, -18), (-40, 14), (0, 24), (44, 12), (56, -20)):
        tip = (top[0] + dx, top[1] + dy)
        mid = (top[0] + dx * 0.5, top[1] + dy * 0.5 + 14)
        shapes.append(poly([top, mid, tip, (mid[0] + 6, mid[1] - 12)], leaf, soft(leaf), 1.5))
    shapes.append(circle(top[0], top[1] - 4, 7, "#8D6E63"))
    return shapes


def draw_bush(leaf):
    return [circle(-20, 14, 18, leaf, soft(leaf), 2), circle(20, 14, 19, leaf, soft(leaf), 2),
            circle(0, 24, 22, leaf, soft(leaf), 2), ellipse(0, 6, 34, 8, leaf)]


def draw_house(wall, roof, window):
    return [rect(-40, 0, 80, 56, wall, 3, soft(wall), 2),
            poly([(-50, 52), (50, 52), (0, 92)], roof, soft(roof), 2),
            rect(18, 70, 10, 20, soft(wall), 1),
            rect(-28, 0, 18, 32, soft(wall), 3),
            rect(4, 18, 24, 20, window, 3, soft(wall), 1.5)]


def draw_snowhouse(wall, roof, window):
    s = draw_house(wall, roof, window)
    s.append(poly([(-52, 52), (52, 52), (44, 58), (0, 96), (-44, 58)], "#FFFFFF", "#C5D6E8", 1.5))
    return s


def draw_building(wall, window, storeys):
    h = 30 + 26 * storeys
    s = [rect(-36, 0, 72, h, wall, 3, soft(wall), 2), rect(-40, h - 4, 80, 8, soft(wall), 2)]
    for r in range(storeys):
        for c in (-22, 0, 22):
            s.append(rect(c - 7, 24 + r * 26, 14, 14, window, 2))
    s.append(rect(-9, 0, 18, 18, soft(wall), 2))
    return s


def draw_tower(wall, window, storeys):
    h = 40 + 30 * storeys
    s = [rect(-26, 0, 52, h, wall, 2)]
    for r in range(storeys):
        s.append(rect(-18, 26 + r * 30, 36, 10, window, 2))
    return s


def draw_lamp(pole, glow):
    s = [rect(-3, 0, 6, 80, pole, 2), line([(0, 78), (12, 86)], pole, 4)]
    if glow != "none":
        s.append(circle(14, 82, 14, with_alpha(glow, 0.35)))
    s.append(circle(14, 82, 6, glow if glow != "none" else "#ECEFF1", soft(pole), 1.5))
    return s


def draw_sailboat(hull, sail):
    return [poly([(-34, 10), (34, 10), (24, -4), (-26, -4)], hull, soft(hull), 1.5),
            line([(0, 10), (0, 74)], "#5D4037", 3),
            poly([(3, 72), (3, 14), (30, 14)], sail, soft(sail), 1.5),
            poly([(-3, 62), (-3, 14), (-24, 14)], light(sail, 0.25), soft(sail), 1.5)]


def draw_fishing_boat(hull, cabin):
    return [poly([(-40, 12), (42, 12), (30, -6), (-32, -6)], hull, soft(hull), 1.5),
            rect(-6, 12, 28, 18, cabin, 2, soft(cabin), 1.5), rect(0, 18, 8, 7, "#CDEBFA"),
            line([(-24, 12), (-24, 54)], "#5D4037", 2.5), line([(-24, 52), (16, 30)], "#5D4037", 1.5)]


def draw_umbrella(a, b):
    s = [line([(0, 0), (0, 62)], "#795548", 3)]
    for k in range(6):
        t0, t1 = math.pi * k / 6, math.pi * (k + 1) / 6
        s.append(poly([(0, 62), (40 * math.cos(t0), 62 + 16 * math.sin(t0)),
                       (40 * math.cos(t1), 62 + 16 * math.sin(t1))], a if k % 2 == 0 else b))
    return s


def draw_lighthouse(wall, stripe):
    return [poly([(-20, 0), (20, 0), (12, 120), (-12, 120)], wall, soft(stripe), 2),
            poly([(-17, 30), (17, 30), (15, 50), (-15, 50)], stripe),
            poly([(-14, 72), (14, 72), (13, 92), (-13, 92)], stripe),
            rect(-14, 120, 28, 20, "#FFF59D", 3, soft(stripe), 2),
            poly([(-18, 140), (18, 140), (0, 156)], stripe, soft(stripe), 2),
            circle(0, 130, 26, with_alpha("#FFF59D", 0.3))]


def draw_tulip(petal):
    return [line([(0, 0), (0, 22)], "#388E3C", 3), ellipse(6, 8, 6, 3, "#43A047"),
            poly([(-8, 20), (-9, 34), (-4, 30), (0, 36), (4, 30), (9, 34), (8, 20)], petal, soft(petal), 1.2)]


def draw_flower(petal):
    s = [line([(0, 0), (0, 14)], "#388E3C", 2.5)]
    for k in range(5):
        a = 2 * math.pi * k / 5
        s.append(circle(6 * math.cos(a), 18 + 6 * math.sin(a), 4.5, petal))
    s.append(circle(0, 18, 3.5, "#FFD54F"))
    return s


def draw_tuft(leaf):
    return [poly([(-16, 0), (-12, 16), (-6, 4), (-2, 24), (3, 5), (9, 20), (12, 3), (18, 0)], leaf, soft(leaf), 1.5)]


def draw_susuki(stem, plume):
    s = []
    for dx, h, lean in ((-10, 46, -10), (0, 58, 4), (12, 50, 14)):
        s.append(line([(dx, 0), (dx + lean * 0.5, h * 0.6), (dx + lean, h)], stem, 2.5))
        s.append(ellipse(dx + lean * 1.05, h + 8, 5, 12, plume))
    return s


def draw_snowmound(snow):
    return [ellipse(0, 4, 30, 12, snow, "#C5D6E8", 1.5), ellipse(-14, 10, 12, 7, "#FFFFFF")]


def draw_hedge(leaf):
    return [rect(-60, 0, 120, 22, leaf, 11, soft(leaf), 2), circle(-30, 20, 10, light(leaf, 0.15)),
            circle(20, 22, 9, light(leaf, 0.15))]


def draw_mast(steel):
    # A catenary mast: the pole, and the arm that holds the wire over the track.
    height = (WIRE + 0.5 - BALLAST_TOP) * UNITS
    return [rect(-5, 0, 10, height, steel, 2, soft(steel), 1.5),
            line([(0, height - 6), (54, height - 6)], steel, 4),
            line([(0, height - 26), (54, height - 8)], steel, 2.5),
            rect(48, height - 12, 8, 8, dark(steel, 0.2), 2)]


def draw_rock(stone):
    return [poly([(-22, 0), (-16, 16), (-2, 22), (14, 18), (22, 0)], stone, soft(stone), 1.5)]


def draw_station_sign(board):
    return [rect(-3, 0, 6, 40, "#8D6E63", 2), rect(-26, 36, 52, 22, board, 4, soft(board), 2),
            circle(0, 47, 7, "#FFFFFF")]


OBJECT_DRAWERS = {
    "tree_round": draw_tree_round, "tree_pine": draw_tree_pine, "tree_snowpine": draw_tree_snowpine,
    "tree_cherry": draw_tree_cherry, "tree_maple": draw_tree_maple, "tree_palm": draw_tree_palm,
    "bush": draw_bush, "house": draw_house, "snowhouse": draw_snowhouse, "building": draw_building,
    "tower": draw_tower, "lamp": draw_lamp, "sailboat": draw_sailboat, "fishing_boat": draw_fishing_boat,
    "umbrella": draw_umbrella, "lighthouse": draw_lighthouse, "tulip": draw_tulip, "flower": draw_flower,
    "tuft": draw_tuft, "susuki": draw_susuki, "snowmound": draw_snowmound, "hedge": draw_hedge,
    "mast": draw_mast, "rock": draw_rock, "sign": draw_station_sign,
}

# --- the eight backgrounds ---------------------------------------------------------
# 0, 5 and 7 under an open sky (a jet passes), 1 spring, 2 and 4 by the sea
# (dolphins leap), 3 winter, 6 a night line through the mountains.

BACKGROUNDS = [
    {   # 0: green countryside on a clear day
        "sky": [(7, "#5DB8F0"), (3.4, "#7CC7F4"), (2.2, "#9DD6F7"), (1.2, "#C0E5FA")], "haze": "#CFEAF8",
        "sky_body": "sun", "clouds": "#FFFFFF",
        "far": {"kind": "mountains", "fill": "#7FA6CF", "caps": None, "base": 1.1, "low": 2.3, "high": 3.7},
        "l4": {"kind": "hills", "fill": "#86C17E", "base": 1.5, "common": 0.35, "own": 0.45},
        "l3": {"kind": "hills", "fill": "#6DB65F", "base": 1.0, "common": 0.25, "own": 0.35,
               "objects": [("house", ("#FFF3E0", "#E53935", "#CDEBFA"), 4, 0.45, 0.55),
                           ("tree_round", ("#4CAF50", "#795548"), 7, 0.4, 0.55)]},
        "l2": {"kind": "hills", "fill": "#5FAF4E", "base": 0.55, "common": 0.2, "own": 0.25,
               "objects": [("tree_round", ("#43A047", "#6D4C41"), 7, 0.65, 0.85),
                           ("house", ("#FFFDE7", "#1E88E5", "#CDEBFA"), 3, 0.7, 0.8)]},
        "l1": {"fill": "#74C25A", "base": 0.05, "common": 0.1, "own": 0.12, "fence": "#FFFFFF",
               "objects": [("bush", ("#5DB14A",), 6, 0.9, 1.2), ("tree_round", ("#4CAF50", "#6D4C41"), 4, 0.95, 1.1)]},
        "track": {"ballast": "#A89C90", "sleeper": "#6D5E52", "rail": "#8D939E", "mast": "#9AA3AD"},
        "front": {"kind": "grass", "leaf": "#43A047", "flowers": ["#FFEB3B", "#FFFFFF", "#F06292"]},
        "road": {"verge": "#66BB6A", "road": "#8A94A0", "line": "#FFFFFF", "curb": "#D7DBE0", "walk": "#E8DCC8",
                 "grass": "#6CC160", "flowers": ["#FFEB3B", "#FFFFFF", "#FF8A65"], "hedge": "#4CAF50"},
    },
    {   # 1: spring, cherry trees in bloom
        "sky": [(7, "#8CCBF2"), (3.4, "#A8D8F5"), (2.2, "#C4E4F8"), (1.2, "#E0F0FB")], "haze": "#E8EEF8",
        "sky_body": "sun", "clouds": "#FFFFFF",
        "far": {"kind": "mountains", "fill": "#A9B3DC", "caps": "#F3F4FB", "base": 1.2, "low": 2.2, "high": 3.3},
        "l4": {"kind": "hills", "fill": "#B5DCA6", "base": 1.5, "common": 0.3, "own": 0.4,
               "objects": [("tree_cherry", ("#F8BBD0", "#8D6E63"), 8, 0.3, 0.4)]},
        "l3": {"kind": "hills", "fill": "#9ED08C", "base": 1.0, "common": 0.25, "own": 0.3,
               "objects": [("tree_cherry", ("#F48FB1", "#8D6E63"), 9, 0.5, 0.6),
                           ("house", ("#FFFFFF", "#8D6E63", "#CDEBFA"), 2, 0.5, 0.55)]},
        "l2": {"kind": "hills", "fill": "#8CC975", "base": 0.55, "common": 0.2, "own": 0.2,
               "objects": [("tree_cherry", ("#F06292", "#795548"), 8, 0.75, 0.9)]},
        "l1": {"fill": "#9CCC65", "base": 0.05, "common": 0.1, "own": 0.1, "fence": None,
               "objects": [("tree_cherry", ("#F48FB1", "#6D4C41"), 4, 1.0, 1.15), ("tulip", ("#E53935",), 10, 1.4, 1.6),
                           ("tulip", ("#FFEB3B",), 8, 1.4, 1.6)]},
        "track": {"ballast": "#B0A49A", "sleeper": "#6D5E52", "rail": "#8D939E", "mast": "#A0A8B2"},
        "front": {"kind": "grass", "leaf": "#7CB342", "flowers": ["#F8BBD0", "#FFFFFF", "#F48FB1"]},
        "road": {"verge": "#8BC34A", "road": "#939CA8", "line": "#FFFFFF", "curb": "#E0E3E7", "walk": "#F3E5D8",
                 "grass": "#9CCC65", "flowers": ["#F8BBD0", "#F06292", "#FFFFFF"], "hedge": "#7CB342"},
    },
    {   # 2: the seaside on a summer day
        "sky": [(7, "#3FB0F2"), (3.4, "#63C1F5"), (2.6, "#8AD2F8"), (2.0, "#B2E2FA")], "haze": "#C2E8FA",
        "sky_body": "sun", "clouds": "#FFFFFF",
        "far": {"kind": "mountains", "fill": "#8FB4CC", "caps": None, "base": SEA_HORIZON - 0.2, "low": 2.35,
                "high": 2.9, "spacing": 3.2},
        "l4": {"kind": "sea", "fill": "#2FA8E6", "foam": "#BDE7FA"},
        "l3": {"kind": "waves", "crest": "#E3F6FD",
               "objects": [("sailboat", ("#FFFFFF", "#FF7043"), 2, 0.45, 0.55),
                           ("sailboat", ("#1E88E5", "#FFFFFF"), 2, 0.4, 0.5)]},
        "l2": {"kind": "beach", "fill": "#FBE3A8", "base": 0.9, "foam": "#FFFFFF",
               "objects": [("umbrella", ("#E53935", "#FFFFFF"), 3, 0.75, 0.85),
                           ("umbrella", ("#1E88E5", "#FFEB3B"), 2, 0.75, 0.85),
                           ("tree_palm", ("#43A047", "#A1887F"), 4, 0.75, 0.9)]},
        "l1": {"fill": "#F2D58C", "base": -0.05, "common": 0.08, "own": 0.1, "fence": "#A1887F",
               "objects": [("tree_palm", ("#388E3C", "#8D6E63"), 3, 1.0, 1.2), ("tuft", ("#7CB342",), 10, 1.2, 1.5)]},
        "track": {"ballast": "#B8AC9C", "sleeper": "#7A6A5C", "rail": "#8D939E", "mast": "#A5ADB6"},
        "front": {"kind": "beach", "leaf": "#8BC34A", "flowers": ["#FFFFFF", "#FFD54F"]},
        "road": {"verge": "#E8CD8A", "road": "#8E97A3", "line": "#FFFFFF", "curb": "#E0E3E7", "walk": "#F8E9C4",
                 "grass": "#F2D58C", "flowers": ["#FFFFFF", "#FF8A65"], "hedge": "#8BC34A"},
    },
    {   # 3: winter, everything under snow
        "sky": [(7, "#A8C6E4"), (3.4, "#BCD4EC"), (2.2, "#D0E1F2"), (1.2, "#E3EDF7")], "haze": "#E6EEF7",
        "sky_body": "pale_sun", "clouds": "#F4F8FC",
        "far": {"kind": "mountains", "fill": "#9FB6D4", "caps": "#FFFFFF", "base": 1.1, "low": 2.5, "high": 3.9,
                "cap_depth": 0.9},
        "l4": {"kind": "hills", "fill": "#E9F1FA", "base": 1.5, "common": 0.35, "own": 0.4, "edge": "#C5D6E8",
               "objects": [("tree_snowpine", ("#2E6B4F", "#FFFFFF"), 8, 0.3, 0.38)]},
        "l3": {"kind": "hills", "fill": "#F1F6FC", "base": 1.0, "common": 0.25, "own": 0.3, "edge": "#C5D6E8",
               "objects": [("tree_snowpine", ("#2E7D55", "#FFFFFF"), 9, 0.5, 0.6),
                           ("snowhouse", ("#FFE0B2", "#8D3B3B", "#FFE082"), 3, 0.5, 0.55)]},
        "l2": {"kind": "hills", "fill": "#F6F9FD", "base": 0.55, "common": 0.2, "own": 0.2, "edge": "#C5D6E8",
               "objects": [("tree_snowpine", ("#1F7A4F", "#FFFFFF"), 7, 0.75, 0.9),
                           ("snowhouse", ("#FFCC80", "#5D4037", "#FFE082"), 2, 0.75, 0.8)]},
        "l1": {"fill": "#FAFCFF", "base": 0.05, "common": 0.1, "own": 0.1, "fence": "#8D6E63", "edge": "#C5D6E8",
               "objects": [("tree_snowpine", ("#1B6B44", "#FFFFFF"), 4, 1.0, 1.15), ("snowmound", ("#FFFFFF",), 6, 1.0, 1.4)]},
        "track": {"ballast": "#A7A4A8", "sleeper": "#6D5E52", "rail": "#8D939E", "mast": "#9AA3AD", "snow": "#FFFFFF"},
        "front": {"kind": "snow", "leaf": "#FFFFFF", "flowers": []},
        "road": {"verge": "#F4F8FC", "road": "#8C94A0", "line": "#FFFFFF", "curb": "#D7DBE0", "walk": "#EEF3F8",
                 "grass": "#FAFCFF", "flowers": [], "hedge": "#FFFFFF", "snow": True},
    },
    {   # 4: the seaside in the evening, a harbour and a lighthouse
        "sky": [(7, "#7E6BC4"), (4.0, "#C77DBA"), (3.0, "#F29A8E"), (2.0, "#FFC48A")], "haze": "#F5C6A8",
        "sky_body": "sunset", "clouds": "#FFD9C7",
        "far": {"kind": "mountains", "fill": "#9A7FB0", "caps": None, "base": SEA_HORIZON - 0.2, "low": 2.3,
                "high": 3.0, "spacing": 3.5},
        "l4": {"kind": "sea", "fill": "#3E6FB4", "foam": "#F7B98F"},
        "l3": {"kind": "waves", "crest": "#F4C9B5",
               "objects": [("lighthouse", ("#FFFFFF", "#E53935"), 1, 0.5, 0.5),
                           ("fishing_boat", ("#E53935", "#FFFFFF"), 2, 0.5, 0.55),
                           ("fishing_boat", ("#1E88E5", "#FFFDE7"), 1, 0.45, 0.5)]},
        "l2": {"kind": "beach", "fill": "#E8B98A", "base": 0.9, "foam": "#FFE3D0",
               "objects": [("house", ("#FFE0B2", "#5C6BC0", "#FFE082"), 3, 0.7, 0.8),
                           ("tree_pine", ("#3E7B5A", "#6D4C41"), 4, 0.7, 0.85)]},
        "l1": {"fill": "#D9A774", "base": -0.05, "common": 0.08, "own": 0.1, "fence": "#8D6E63",
               "objects": [("tree_pine", ("#2E6B4F", "#5D4037"), 3, 1.0, 1.15), ("rock", ("#A1887F",), 5, 1.1, 1.5)]},
        "track": {"ballast": "#A08E86", "sleeper": "#5D4E44", "rail": "#8D8E9E", "mast": "#9A93A8"},
        "front": {"kind": "beach", "leaf": "#689F38", "flowers": ["#FFE082"]},
        "road": {"verge": "#D9A774", "road": "#7D7F94", "line": "#FFF3E0", "curb": "#CFC8D6", "walk": "#E9D3BE",
                 "grass": "#C99A6A", "flowers": ["#FFE082", "#FFFFFF"], "hedge": "#689F38"},
    },
    {   # 5: the big city under an open sky
        "sky": [(7, "#4FB3F3"), (3.4, "#72C3F6"), (2.2, "#96D3F8"), (1.2, "#BCE3FA")], "haze": "#CBE9F9",
        "sky_body": "sun", "clouds": "#FFFFFF",
        "far": {"kind": "skyline", "fill": "#9DBAD6", "base": 1.1, "low": 1.6, "high": 4.2},
        "l4": {"kind": "city", "fills": ["#A9C8E0", "#B9D2E6", "#9FBED8"], "window": "#E3F0FA", "base": 1.0,
               "low": 1.3, "high": 3.0},
        "l3": {"kind": "buildings", "fill": "#9CCB86", "base": 0.7,
               "fills": ["#FFCC80", "#FFAB91", "#90CAF9", "#CE93D8", "#FFF59D", "#A5D6A7"], "window": "#E1F5FE"},
        "l2": {"kind": "hills", "fill": "#7CC46A", "base": 0.45, "common": 0.1, "own": 0.12,
               "objects": [("tree_round", ("#43A047", "#6D4C41"), 7, 0.6, 0.75),
                           ("house", ("#FFFFFF", "#FF7043", "#CDEBFA"), 3, 0.7, 0.75)]},
        "l1": {"fill": "#80C866", "base": 0.05, "common": 0.06, "own": 0.08, "fence": "#90A4AE",
               "objects": [("tree_round", ("#388E3C", "#5D4037"), 4, 0.9, 1.05), ("lamp", ("#607D8B", "none"), 4, 1.0, 1.0),
                           ("bush", ("#4CAF50",), 5, 0.9, 1.1)]},
        "track": {"ballast": "#A6A09A", "sleeper": "#6D5E52", "rail": "#8D939E", "mast": "#9AA3AD"},
        "front": {"kind": "grass", "leaf": "#4CAF50", "flowers": ["#FFFFFF", "#FFEB3B"]},
        "road": {"verge": "#7CC46A", "road": "#7F8894", "line": "#FFFFFF", "curb": "#D7DBE0", "walk": "#D9CFC3",
                 "grass": "#7CC46A", "flowers": ["#FFEB3B", "#FFFFFF"], "hedge": "#388E3C", "lamps": "none"},
    },
    {   # 6: a quiet night line through the mountains
        "sky": [(7, "#0F1B3D"), (3.6, "#16264F"), (2.4, "#1E3361"), (1.2, "#284275")], "haze": "#2C4878",
        "sky_body": "moon", "clouds": None,
        "far": {"kind": "mountains", "fill": "#304C7E", "caps": "#8FA6CC", "base": 1.0, "low": 2.6, "high": 4.0,
                "cap_depth": 0.35},
        "l4": {"kind": "hills", "fill": "#2C5070", "base": 1.6, "common": 0.4, "own": 0.5},
        "l3": {"kind": "hills", "fill": "#27544A", "base": 1.05, "common": 0.3, "own": 0.35,
               "objects": [("tree_pine", ("#1D4A3A", "#3E2E28"), 10, 0.45, 0.6),
                           ("house", ("#5D5A6E", "#3E3A52", "#FFE066"), 3, 0.5, 0.55)]},
        "l2": {"kind": "hills", "fill": "#225C44", "base": 0.55, "common": 0.2, "own": 0.25,
               "objects": [("tree_pine", ("#184D39", "#3E2E28"), 8, 0.7, 0.9),
                           ("house", ("#6D6A80", "#40384F", "#FFE066"), 2, 0.7, 0.75)]},
        "l1": {"fill": "#2A6A48", "base": 0.05, "common": 0.1, "own": 0.1, "fence": "#6D6A80",
               "objects": [("tree_pine", ("#1C5A40", "#3E2E28"), 4, 0.95, 1.1), ("lamp", ("#546E7A", "#FFE066"), 3, 1.0, 1.0)]},
        "track": {"ballast": "#5E5C66", "sleeper": "#3E3640", "rail": "#8790A0", "mast": "#6E7890"},
        "front": {"kind": "grass", "leaf": "#2E7D4F", "flowers": ["#FFF59D"]},
        "road": {"verge": "#2E6B4A", "road": "#4E5566", "line": "#E0E6F0", "curb": "#7E8798", "walk": "#6A6470",
                 "grass": "#2E6B4A", "flowers": ["#FFF59D"], "hedge": "#245A3E", "lamps": "#FFE066"},
    },
    {   # 7: autumn hills and golden rice fields
        "sky": [(7, "#57B4EE"), (3.4, "#79C4F2"), (2.2, "#9CD3F5"), (1.2, "#C2E3F7")], "haze": "#D6E6F2",
        "sky_body": "sun", "clouds": "#FFFFFF",
        "far": {"kind": "mountains", "fill": "#9AA9C8", "caps": None, "base": 1.2, "low": 2.1, "high": 3.2},
        "l4": {"kind": "hills", "fill": "#D9B071", "base": 1.5, "common": 0.3, "own": 0.4,
               "objects": [("tree_maple", ("#E57373", "#6D4C41"), 7, 0.3, 0.38)]},
        "l3": {"kind": "hills", "fill": "#C99A4E", "base": 1.0, "common": 0.25, "own": 0.3,
               "objects": [("tree_maple", ("#EF6C00", "#6D4C41"), 6, 0.5, 0.6), ("tree_maple", ("#FBC02D", "#6D4C41"), 4, 0.5, 0.6),
                           ("house", ("#FFF8E1", "#6D4C41", "#CDEBFA"), 2, 0.5, 0.55)]},
        "l2": {"kind": "hills", "fill": "#B98B3E", "base": 0.55, "common": 0.2, "own": 0.2,
               "objects": [("tree_maple", ("#E53935", "#5D4037"), 6, 0.75, 0.9), ("tree_maple", ("#FF9800", "#5D4037"), 3, 0.75, 0.9)]},
        "l1": {"fill": "#E8B83C", "base": 0.05, "common": 0.08, "own": 0.1, "fence": None, "rows": "#D39E22",
               "objects": [("susuki", ("#B08A4A", "#F5E6C8"), 8, 1.1, 1.3), ("tree_maple", ("#D84315", "#5D4037"), 3, 1.0, 1.1)]},
        "track": {"ballast": "#A89C90", "sleeper": "#6D5E52", "rail": "#8D939E", "mast": "#9AA3AD"},
        "front": {"kind": "susuki", "leaf": "#9E9D24", "flowers": ["#F5E6C8"]},
        "road": {"verge": "#C5A453", "road": "#8A929C", "line": "#FFFFFF", "curb": "#D7DBE0", "walk": "#E8DCC8",
                 "grass": "#C9A34B", "flowers": ["#E53935", "#FF9800", "#FBC02D"], "hedge": "#9E9D24"},
    },
]


def faded(c, slot, bg):
    return mix(c, bg["haze"], HAZE.get(slot, 0))


def place_objects(tile, objects, prof, slot, bg, objs, sink=0.04, lo=None, hi=None):
    for kind, colours, count, s_lo, s_hi in objects:
        colours = tuple(faded(c, slot, bg) if c.startswith("#") else c for c in colours)
        name = objs.get(kind, *colours)
        # Nothing may stand across an edge: the widest objects reach 1.2 x their scale.
        for x in tile.spots(count, 1.5 * s_hi + 0.1, 1.1 * s_hi, lo, hi):
            tile.object(name, x, height_at(prof, x) - sink, tile.dice.between(s_lo, s_hi))


def far_layer(tile, scenery, bg, slot):
    fill = faded(scenery["fill"], slot, bg)
    if scenery["kind"] == "skyline":
        tile.ground([(-tile.half / UNITS, scenery["base"]), (tile.half / UNITS, scenery["base"])], fill, bottom=-1.5)
        x = -tile.half / UNITS + 0.8
        while x < tile.half / UNITS - 2.0:
            w = tile.dice.between(0.7, 1.6)
            h = tile.dice.between(scenery["low"], scenery["high"])
            tile.add(rect(tile.x(x), tile.y(scenery["base"] - 0.1), w * UNITS, (h - scenery["base"] + 0.1) * UNITS, fill, 3))
            if tile.dice.unit() < 0.3:  # an antenna on the tall ones
                tile.add(rect(tile.x(x + w / 2) - 2, tile.y(h), 4, 0.5 * UNITS, fill))
            x += w + tile.dice.between(-0.2, 0.3)
        return
    prof, _ = mountain_profile(tile, scenery["base"], scenery["low"], scenery["high"], scenery.get("spacing", 5.0))
    tile.ground(prof, fill, bottom=-1.5)
    if scenery.get("caps"):
        snow_caps(tile, prof, faded(scenery["caps"], slot, bg), scenery.get("cap_depth", 0.45))


def hills_layer(tile, scenery, bg, slot, seed, objs):
    prof = profile(tile.half, scenery["base"], scenery.get("common", 0.2), scenery.get("own", 0.2),
                   ("shared", seed[0], slot), seed)
    edge = faded(scenery["edge"], slot, bg) if scenery.get("edge") else None
    tile.ground(prof, faded(scenery["fill"], slot, bg), edge, 2 if edge else None)
    place_objects(tile, scenery.get("objects", []), prof, slot, bg, objs)


def sea_layer(tile, scenery, bg, slot):
    half = tile.half / UNITS
    tile.ground([(-half, SEA_HORIZON), (half, SEA_HORIZON)], scenery["fill"], bottom=-2.5)
    tile.add(rect(-tile.half, tile.y(SEA_HORIZON - 0.08), 2 * tile.half, 0.08 * UNITS, scenery["foam"]))
    tile.add(rect(-tile.half, tile.y(1.2), 2 * tile.half, tile.y(SEA_HORIZON - 0.5) - tile.y(1.2),
                  mix(scenery["fill"], "#1A237E", 0.12)))


def waves_layer(tile, scenery, bg, slot, objs):
    crest = scenery["crest"]
    for x in tile.spots(26, 0.9, 0.9):
        y = tile.dice.between(0.95, SEA_HORIZON - 0.2)
        w = tile.dice.between(0.25, 0.5) * (0.6 + (SEA_HORIZON - y) * 0.4)
        tile.add(line([(tile.x(x - w), tile.y(y)), (tile.x(x - w / 2), tile.y(y + 0.05)), (tile.x(x), tile.y(y)),
                       (tile.x(x + w / 2), tile.y(y + 0.05)), (tile.x(x + w), tile.y(y))], crest, 3))
    flat = [(-tile.half / UNITS, 1.45), (tile.half / UNITS, 1.45)]
    place_objects(tile, scenery.get("objects", []), flat, slot, bg, objs, sink=0)


def beach_layer(tile, scenery, bg, slot, seed, objs):
    prof = profile(tile.half, scenery["base"], 0.05, 0.08, ("shared", seed[0], slot), seed)
    tile.ground(prof, faded(scenery["fill"], slot, bg))
    tile.add(line([(tile.x(x), tile.y(y + 0.03)) for x, y in prof], scenery["foam"], 5))
    place_objects(tile, scenery.get("objects", []), prof, slot, bg, objs)


def city_layer(tile, scenery, bg, slot):
    half = tile.half / UNITS
    tile.ground([(-half, scenery["base"]), (half, scenery["base"])], faded(scenery["fills"][0], slot, bg), bottom=-1.5)
    x = -half + 0.6
    window = faded(scenery["window"], slot, bg)
    while x < half - 1.6:
        w = tile.dice.between(0.8, 1.3)
        h = tile.dice.between(scenery["low"], scenery["high"])
        fill = faded(tile.dice.pick(scenery["fills"]), slot, bg)
        bx, by = tile.x(x), tile.y(scenery["base"] - 0.05)
        tile.add(rect(bx, by, w * UNITS, (h - scenery["base"]) * UNITS, fill, 3))
        rows = int((h - scenery["base"] - 0.3) / 0.35)
        for r in range(rows):
            tile.add(rect(bx + 8, by + 14 + r * 0.35 * UNITS, w * UNITS - 16, 6, window, 2))
        x += w + tile.dice.between(0.1, 0.5)


def buildings_layer(tile, scenery, bg, slot, objs):
    half = tile.half / UNITS
    base = scenery["base"]
    tile.ground([(-half, base), (half, base)], faded(scenery["fill"], slot, bg))
    window = faded(scenery["window"], slot, bg)
    for x in tile.spots(11, 1.0, 1.55):
        fill = faded(tile.dice.pick(scenery["fills"]), slot, bg)
        storeys = 2 + tile.dice.next() % 4
        tile.object(objs.get("building", fill, window, storeys), x, base - 0.03, tile.dice.between(0.75, 0.9))


def fence(tile, a, b, prof, colour, lift=0.0):
    """A low fence along the ground from a to b (world x)."""
    posts = int((b - a) / 0.55)
    for k in range(posts + 1):
        x = a + (b - a) * k / max(1, posts)
        y = height_at(prof, x) + lift
        tile.add(rect(tile.x(x) - 3, tile.y(y - 0.05), 6, 0.5 * UNITS, colour, 2, soft(colour), 1))
    for dy in (0.18, 0.36):
        tile.add(line([(tile.x(x), tile.y(height_at(prof, x) + lift + dy))
                       for x in [a + (b - a) * k / 8 for k in range(9)]], colour, 4))


def near_layer(tile, scenery, bg, slot, seed, objs):
    prof = profile(tile.half, scenery["base"], scenery["common"], scenery["own"], ("shared", seed[0], slot), seed)
    edge = scenery.get("edge")
    tile.ground(prof, scenery["fill"], edge, 2 if edge else None)
    if scenery.get("rows"):  # rows of a rice field
        for k, y in enumerate((-0.25, -0.45, -0.7)):
            tile.add(line([(tile.x(x), tile.y(h + y)) for x, h in prof[::4]], scenery["rows"], 5 - k))
    if scenery.get("fence"):
        half = tile.half / UNITS
        a = tile.dice.between(-half + 1.0, -half + 6.0)
        fence(tile, a, a + tile.dice.between(4.0, 7.0), prof, scenery["fence"])
        b = tile.dice.between(2.0, 6.0)
        fence(tile, b, min(half - 1.0, b + tile.dice.between(3.0, 6.0)), prof, scenery["fence"])
    place_objects(tile, scenery.get("objects", []), prof, slot, bg, objs, sink=0.06)


def track_layer(tile, scenery):
    half = tile.half
    ballast = scenery["ballast"]
    tile.add(rect(-half, tile.y(-2.45), 2 * half, tile.y(BALLAST_TOP) - tile.y(-2.45), ballast))
    tile.add(line([(-half, tile.y(BALLAST_TOP)), (half, tile.y(BALLAST_TOP))], dark(ballast, 0.25), 2))
    stones = Dice("stones", ballast)
    for k in range(34):
        x = -half + 30 + k * (2 * half - 60) / 33
        tile.add(circle(x + stones.between(-10, 10), tile.y(stones.between(-2.1, -1.85)), stones.between(3, 6),
                        dark(ballast, 0.12)))
    if scenery.get("snow"):
        for k in range(12):
            x = -half + 80 + k * (2 * half - 160) / 11
            tile.add(ellipse(x, tile.y(-2.0), stones.between(30, 60), 6, scenery["snow"]))
    # Sleepers, evenly spaced so that the spacing runs on across the edges.
    count = 64
    pitch = 2 * half / count
    for k in range(count):
        tile.add(rect(-half + pitch * (k + 0.25), tile.y(-1.80), pitch * 0.5, 0.09 * UNITS, scenery["sleeper"], 1.5))
    tile.add(rect(-half, tile.y(-1.72), 2 * half, (RAIL_WORLD + 1.72) * UNITS, scenery["rail"]))
    tile.add(rect(-half, tile.y(RAIL_WORLD) - 1.2, 2 * half, 1.2, light(scenery["rail"], 0.5)))
    # Masts every eighth of a tile hold the wire the pantographs touch.
    mast = scenery["mast"]
    for k in range(4):
        x = -half + (k + 0.5) * half / 2
        tile.add(pic(tile.mast, x, tile.y(BALLAST_TOP)))
    tile.add(line([(-half, tile.y(WIRE)), (half, tile.y(WIRE))], dark(mast, 0.35), 2))
    tile.add(line([(-half, tile.y(WIRE + 0.2)), (half, tile.y(WIRE + 0.2))], dark(mast, 0.35), 1.5))
    for k in range(16):
        x = -half + (k + 0.5) * half / 8
        tile.add(line([(x, tile.y(WIRE)), (x, tile.y(WIRE + 0.2))], dark(mast, 0.35), 1.2))


def front_layer(tile, scenery, objs):
    base = VERGE_TOP - 0.05
    kind = scenery["kind"]
    if kind == "snow":
        items = [("snowmound", ("#FFFFFF",), 16, 0.8, 1.2)]
    elif kind == "susuki":
        items = [("susuki", ("#A1887F", scenery["flowers"][0]), 12, 0.55, 0.7), ("tuft", (scenery["leaf"],), 14, 0.9, 1.2)]
    else:
        items = [("tuft", (scenery["leaf"],), 22, 0.9, 1.3)]
        items += [("flower", (c,), 5, 0.9, 1.1) for c in scenery["flowers"]]
    flat = [(-tile.half / UNITS, base), (tile.half / UNITS, base)]
    for kind_, colours, count, s_lo, s_hi in items:
        name = objs.get(kind_, *colours)
        for x in tile.spots(count, 0.7, 0.45):
            tile.object(name, x, base, tile.dice.between(s_lo, s_hi))


def road_layer(tile, scenery, objs):
    half = tile.half
    full = lambda y_top, y_bottom, fill, *rest: tile.add(
        rect(-half, tile.y(y_bottom), 2 * half, (y_top - y_bottom) * UNITS, fill, 0, *rest))
    full(VERGE_TOP, ROAD_TOP - 0.05, scenery["verge"])
    full(ROAD_TOP, ROAD_BOTTOM, scenery["road"])
    full(ROAD_TOP, ROAD_TOP - 0.05, light(scenery["road"], 0.35))
    full(ROAD_BOTTOM + 0.03, ROAD_BOTTOM - 0.1, scenery["curb"])
    full(ROAD_BOTTOM - 0.1, -4.4, scenery["walk"])
    full(-4.4, BOTTOM, scenery["grass"])
    # The dashed centre line: 16 dashes a tile keeps the rhythm across the edges.
    count = 16
    pitch = 2 * half / count
    for k in range(count):
        tile.add(rect(-half + pitch * (k + 0.2), tile.y(CENTRE_LINE) - 3, pitch * 0.6, 6, scenery["line"], 3))
    for k in range(40):  # paving joints
        x = -half + (k + 0.5) * 2 * half / 40
        tile.add(line([(x, tile.y(ROAD_BOTTOM - 0.12)), (x, tile.y(-4.38))], dark(scenery["walk"], 0.12), 1.5))
    if scenery.get("snow"):
        for x in tile.spots(10, 1.4, 2.2):
            tile.add(ellipse(tile.x(x), tile.y(ROAD_TOP), tile.dice.between(40, 80), 10, "#FFFFFF", "#C5D6E8", 1.5))
    hedge = objs.get("hedge", scenery["hedge"])
    for x in tile.spots(5, 1.2, 3.0):
        tile.object(hedge, x, VERGE_TOP - 0.28, tile.dice.between(0.7, 1.0))
    for c in scenery["flowers"]:
        name = objs.get("flower", c)
        for x in tile.spots(8, 0.4, 0.6):
            tile.object(name, x, tile.dice.between(-5.0, -4.6), tile.dice.between(1.2, 1.6))
    if scenery.get("lamps"):
        lamp = objs.get("lamp", "#546E7A" if scenery["lamps"] != "none" else "#78909C", scenery["lamps"])
        for k in range(4):
            tile.object(lamp, (-half + (k + 0.5) * half / 2) / UNITS, -4.25, 1.3)


def sky_picture(lib, bg, index):
    half = 1023.04
    t = Tile(lib, SKY_Y, half, ("sky", index))
    bands = bg["sky"]
    for k, (top, colour) in enumerate(bands):
        bottom = bands[k + 1][0] if k + 1 < len(bands) else BOTTOM
        t.add(rect(-half, t.y(bottom), 2 * half, t.y(top) - t.y(bottom), colour))
    body = bg["sky_body"]
    if body in ("sun", "pale_sun"):
        sun = "#FFE066" if body == "sun" else "#FFF6D0"
        t.add(circle(t.x(-5.2), t.y(3.7), 0.95 * UNITS, with_alpha(sun, 0.3)))
        t.add(circle(t.x(-5.2), t.y(3.7), 0.7 * UNITS, sun, "#F9C74F" if body == "sun" else None, 2.5))
    elif body == "sunset":
        t.add(circle(t.x(3.0), t.y(SEA_HORIZON + 0.1), 1.3 * UNITS, with_alpha("#FFE0A0", 0.35)))
        t.add(circle(t.x(3.0), t.y(SEA_HORIZON + 0.1), 0.95 * UNITS, "#FF8A50"))
    elif body == "moon":
        t.add(circle(t.x(-4.8), t.y(3.8), 0.9 * UNITS, with_alpha("#FFF8D8", 0.18)))
        t.add(circle(t.x(-4.8), t.y(3.8), 0.6 * UNITS, "#FFF3C4"))
        t.add(circle(t.x(-4.5), t.y(3.95), 0.5 * UNITS, bands[0][1]))
        stars = Dice("stars", index)
        for _ in range(40):
            sx, sy = stars.between(-15.5, 15.5), stars.between(1.6, 4.9)
            r = stars.between(2.0, 4.5)
            t.add(poly([(t.x(sx), t.y(sy) + 2.4 * r), (t.x(sx) + 0.7 * r, t.y(sy) + 0.7 * r),
                        (t.x(sx) + 2.4 * r, t.y(sy)), (t.x(sx) + 0.7 * r, t.y(sy) - 0.7 * r),
                        (t.x(sx), t.y(sy) - 2.4 * r), (t.x(sx) - 0.7 * r, t.y(sy) - 0.7 * r),
                        (t.x(sx) - 2.4 * r, t.y(sy)), (t.x(sx) - 0.7 * r, t.y(sy) + 0.7 * r)], "#FFF6C8"))
    if bg["clouds"]:
        clouds = Dice("clouds", index)
        for cx in (-13.0, -8.5, -1.5, 4.5, 9.5, 14.0):
            cy = clouds.between(2.9, 4.4)
            s = clouds.between(0.8, 1.2) * UNITS
            c = bg["clouds"]
            t.add(ellipse(t.x(cx), t.y(cy), 1.3 * s, 0.38 * s, c), circle(t.x(cx) - 0.45 * s, t.y(cy) + 0.2 * s, 0.42 * s, c),
                  circle(t.x(cx) + 0.25 * s, t.y(cy) + 0.32 * s, 0.55 * s, c))
    return lib.picture("ride_pic_sora_%d" % index, t.shapes)


def tile_picture(lib, objs, bg, index, slot, which, layer_y, half):
    """One tile: layer `slot` of background `index`, tile 1 or 2."""
    seed = (index, slot, which)
    t = Tile(lib, layer_y, half, seed)
    t.mast = objs.get("mast", bg["track"]["mast"])
    scenery = bg.get({"bg05": "far", "bg04": "l4", "bg03": "l3", "bg02": "l2", "bg01": "l1"}.get(slot, ""), {})
    kind = scenery.get("kind")
    if slot == "bg05":
        far_layer(t, scenery, bg, slot)
    elif kind == "sea":
        sea_layer(t, scenery, bg, slot)
    elif kind == "waves":
        waves_layer(t, scenery, bg, slot, objs)
    elif kind == "beach":
        beach_layer(t, scenery, bg, slot, seed, objs)
    elif kind == "city":
        city_layer(t, scenery, bg, slot)
    elif kind == "buildings":
        buildings_layer(t, scenery, bg, slot, objs)
    elif slot == "bg01":
        near_layer(t, scenery, bg, slot, seed, objs)
    elif slot in ("bg04", "bg03", "bg02"):
        hills_layer(t, scenery, bg, slot, seed, objs)
    elif slot == "bg00":
        track_layer(t, bg["track"])
    elif slot == "fb01":
        front_layer(t, bg["front"], objs)
    elif slot == "fb02":
        road_layer(t, bg["road"], objs)
    return lib.picture("ride_pic_%s_%d_%d" % (slot, which, index), t.shapes)


def build_tiles():
    lib = Library(GENERATED + " The landscape: for each of the eight backgrounds the sky and the two tiles of every "
                              "layer, each tagged with its slot's tag.")
    objs = Objects(lib)
    for index, bg in enumerate(BACKGROUNDS):
        for slot, tags, _, layer_y, _z in LAYERS:
            half = (WRAP_NEAREST if slot == "fb02" else WRAP) * UNITS / 2
            for which in (1, 2):
                p = tile_picture(lib, objs, bg, index, slot, which, layer_y, half)
                lib.template("ride_%s_%d_%d" % (slot, which, index), {
                    "name": "%s_%d" % (tags[which - 1], index), "tag": tags[which - 1], "scale": TILE_SCALE,
                    "components": [{"type": "Sprite", "picture": p}]})
        p = sky_picture(lib, bg, index)
        lib.template("ride_sora_%d" % index, {"name": "sora_%d" % index, "tag": "sora", "scale": TILE_SCALE,
                                              "components": [{"type": "Sprite", "picture": p}]})
    return lib


def tile_array_names():
    """The ride controller's tile arrays, field name to template names (backgrounds 0 to 7)."""
    arrays = {}
    for slot, _tags, fields, _y, _z in LAYERS:
        for which in (1, 2):
            arrays[fields[which - 1]] = ["ride_%s_%d_%d" % (slot, which, i) for i in range(len(BACKGROUNDS))]
    arrays["sora_kirikae"] = ["ride_sora_%d" % i for i in range(len(BACKGROUNDS))]
    return arrays

# ---------------------------------------------------------------------------
# The ride's user interface pictures, in reference pixels. The lever panel is
# drawn to the lever's zones: the handle's world height y is 72 y pixels of
# the canvas (720 pixels show 10 world units), and the panel stands at the
# canvas's height 0, so the zones lie at these pixel heights.
# ---------------------------------------------------------------------------

PX = 72  # canvas pixels per world unit
LEVER_ZONES = [  # (low, high) world heights, colour
    (1.5, 2.0, "#E53935"), (1.0, 1.5, "#FF9800"), (0.8, 1.0, "#B0BEC5"),
    (0.2, 0.8, "#AED581"), (-0.4, 0.2, "#7CB342"), (-1.0, -0.4, "#33691E"),
]
INK = "#37474F"


def icon_train(lib):
    return lib.picture("ride_pic_icon_train", [
        rect(-62, -18, 116, 48, "#FF7043", 12, "#8A3A1E", 3),
        rect(-62, -4, 116, 9, "#FFFFFF"),
        rect(-48, 12, 22, 14, GLASS, 4, GLASS_EDGE, 2), rect(-16, 12, 22, 14, GLASS, 4, GLASS_EDGE, 2),
        rect(16, 12, 22, 14, GLASS, 4, GLASS_EDGE, 2),
        circle(-36, -22, 10, "#3A3A44", OUTLINE, 2), circle(34, -22, 10, "#3A3A44", OUTLINE, 2),
        circle(-58, -10, 5, "#FFF59D", OUTLINE, 1.5)])


def lever_panel(lib, top_word, bottom_word):
    shapes = [rect(-58, -122, 116, 320, "#ECEFF1", 30, "#455A64", 4)]
    for low, high, colour in LEVER_ZONES:
        for x0 in (-46, 22):
            shapes.append(rect(x0, low * PX, 24, (high - low) * PX, colour, 4))
    shapes.append(rect(-11, -84, 22, 240, "#455A64", 11))
    shapes.append(text(top_word, 0, 176, 26, "#C62828"))
    shapes.append(poly([(-14, 158), (14, 158), (0, 170)], "#C62828"))
    shapes.append(text(bottom_word, 0, -104, 26, "#2E7D32"))
    shapes.append(poly([(-14, -86), (14, -86), (0, -98)], "#2E7D32"))
    return shapes


def gauge_frame(lib, lit):
    """The speed gauge with `lit` of its six segments lit and the needle on the last one."""
    shapes = [pic("ride_pic_gauge_dial")]
    colours = ["#66BB6A", "#9CCC65", "#D4E157", "#FFCA28", "#FFA726", "#EF5350"]
    start, end = 215.0, -35.0
    step = (start - end) / 6
    for k in range(6):
        a0, a1 = math.radians(start - k * step - 2), math.radians(start - (k + 1) * step + 2)
        ring = [(62 * math.cos(a0 + (a1 - a0) * t / 6), 62 * math.sin(a0 + (a1 - a0) * t / 6)) for t in range(7)]
        ring += [(40 * math.cos(a1 - (a1 - a0) * t / 6), 40 * math.sin(a1 - (a1 - a0) * t / 6)) for t in range(7)]
        shapes.append(poly(ring, colours[k] if k < lit else "#E0E4E8"))
    angle = math.radians(start - (lit - 0.5) * step) if lit else math.radians(start + 4)
    tip = (58 * math.cos(angle), 58 * math.sin(angle))
    side = (6 * math.cos(angle + math.pi / 2), 6 * math.sin(angle + math.pi / 2))
    shapes.append(poly([(side[0], side[1]), tip, (-side[0], -side[1])], "#D32F2F", "#7F0000", 1.5))
    shapes.append(circle(0, 0, 11, INK))
    return shapes


def round_button(fill, icon_shapes, label=None, radius=60):
    shapes = [circle(0, -5, radius, dark(fill, 0.35)), circle(0, 0, radius, fill, dark(fill, 0.5), 3),
              circle(-radius * 0.3, radius * 0.35, radius * 0.22, with_alpha("#FFFFFF", 0.35))]
    shapes += icon_shapes
    if label:
        shapes.append(text(label, 0, -radius - 18, 22, INK, outline="#FFFFFF"))
    return shapes


def mode_button(word):
    icon = [rect(-30, -26, 14, 52, "#455A64", 7), circle(-23, 8, 13, "#FF7043", "#BF360C", 2.5),
            line([(6, 14), (18, 26), (36, 14)], "#2E7D32", 5), line([(18, 26), (18, -4)], "#2E7D32", 5),
            line([(6, -14), (18, -26), (36, -14)], "#1565C0", 5)]
    return round_button("#FFD54F", icon, word, 62)


def popup_panel(w, h, fill="#FFFDF5", edge="#6D4C41"):
    return [rect(-w / 2, -h / 2 - 8, w, h, with_alpha("#000000", 0.18), 40),
            rect(-w / 2, -h / 2, w, h, fill, 40, edge, 4)]


def error_popup(words):
    shapes = popup_panel(520, 190, "#FFF8E1", "#E65100")
    shapes += [pic("ride_pic_icon_station", -170, -6, 0.9), text(words, 50, 0, 44, "#BF360C")]
    return shapes


def icon_station(lib):
    return lib.picture("ride_pic_icon_station", [
        rect(-60, -50, 120, 16, "#BCAAA4", 4, "#5D4037", 2),
        rect(-46, -34, 92, 50, "#FFF3E0", 4, "#5D4037", 2.5),
        poly([(-62, 14), (62, 14), (0, 52)], "#E53935", "#7F1D1D", 2.5),
        rect(-12, -34, 24, 32, "#8D6E63", 3), rect(18, -14, 18, 16, GLASS, 3, GLASS_EDGE, 1.5),
        rect(-36, -14, 18, 16, GLASS, 3, GLASS_EDGE, 1.5)])


def arrow(x, y, down, colour, size=1.0):
    d = -1 if down else 1
    return poly([(x - 12 * size, y), (x + 12 * size, y), (x + 12 * size, y + d * 34 * size),
                 (x + 26 * size, y + d * 34 * size), (x, y + d * 62 * size), (x - 26 * size, y + d * 34 * size),
                 (x - 12 * size, y + d * 34 * size)], colour, dark(colour, 0.4), 2.5)


def howto_page1(title, go, stop, next_word):
    s = popup_panel(860, 520)
    s.append(text(title, 0, 200, 50, "#5D4037"))
    # The lever, as it stands on the screen, with its handle and a finger.
    s.append(pic("ride_pic_lever_panel_demo", -250, -70, 0.85))
    s.append(pic("ride_pic_lever_knob", -250, -70 + 0.9 * PX * 0.85, 0.85))
    s += [arrow(-150, -20, True, "#43A047"), arrow(-150, 30, False, "#E53935")]
    s.append(text(go, -40, -76, 44, "#2E7D32", "left"))
    s.append(text(stop, -40, 80, 44, "#C62828", "left"))
    s.append(pic("ride_pic_icon_train", 220, -70, 1.1))
    for k in range(3):
        s.append(line([(300 + k * 4, -60 + k * 18), (346 + k * 4, -60 + k * 18)], "#90A4AE", 5))
    s.append(pic("ride_pic_icon_stop", 220, 84))
    s += [circle(330, -190, 44, "#42A5F5", "#0D47A1", 3), poly([(316, -212), (316, -168), (352, -190)], "#FFFFFF"),
          text(next_word, 250, -190, 30, "#0D47A1", "right")]
    return s


def howto_page2(title, tap, auto, ok):
    s = popup_panel(860, 520)
    s.append(text(title, 0, 200, 50, "#5D4037"))
    for k in range(3):  # three buttons rising up the screen
        x, y = -330 + k * 120, -60 + k * 60
        s.append(pic("ride_pic_round_%d" % k, x, y))
        s.append(arrow(x, y - 110, False, "#90CAF9", 0.6))
    s.append(pic("ride_pic_icon_finger", -90, 20))
    s.append(text(tap, -210, -190, 40, "#1565C0"))
    s.append(pic("ride_pic_mascon_btn_demo", 230, 30, 0.9))
    s.append(text(auto, 230, -90, 34, "#5D4037"))
    s += [circle(330, -190, 44, "#66BB6A", "#1B5E20", 3), text(ok, 330, -190, 34, "#FFFFFF")]
    return s


def build_ui():
    lib = Library(GENERATED + " Pictures of the ride's driving controls, speed gauge, pop-ups and station.")
    icon_train(lib)
    icon_station(lib)
    lib.picture("ride_pic_icon_stop", [circle(0, 0, 40, "#E53935", "#7F1D1D", 3), rect(-24, -8, 48, 16, "#FFFFFF", 4)])
    lib.picture("ride_pic_icon_horn", [poly([(-30, -10), (-30, 10), (10, 22), (30, 34), (30, -34), (10, -22)],
                                            "#FFD54F", "#8D5A00", 2.5),
                                       line([(38, 18), (50, 26)], "#FFFFFF", 4), line([(40, 0), (54, 0)], "#FFFFFF", 4),
                                       line([(38, -18), (50, -26)], "#FFFFFF", 4)])
    lib.picture("ride_pic_icon_finger", [ellipse(0, -30, 26, 34, "#FFE0C2", "#8D6E63", 2.5),
                                         rect(-10, -10, 20, 62, "#FFE0C2", 10, "#8D6E63", 2.5),
                                         circle(0, 66, 16, None, "#42A5F5", 4),
                                         circle(0, 66, 28, None, "#90CAF9", 3)])
    for k, (fill, icon) in enumerate([("#42A5F5", [pic("ride_pic_icon_train", 0, 0, 0.6)]),
                                      ("#FF8A65", [pic("ride_pic_icon_horn")]),
                                      ("#AB47BC", [pic("ride_pic_icon_station", 0, 0, 0.6)])]):
        lib.picture("ride_pic_round_%d" % k, round_button(fill, icon, None, 48))
    lib.picture("ride_pic_lever_panel_j", lever_panel(lib, "とまる", "すすむ"))
    lib.picture("ride_pic_lever_panel_e", lever_panel(lib, "STOP", "GO"))
    lib.picture("ride_pic_lever_panel_demo", lever_panel(lib, "", ""))
    lib.picture("ride_pic_lever_knob", [rect(-48, -10, 96, 20, "#90A4AE", 10, "#455A64", 2.5),
                                        circle(0, 0, 26, "#FF7043", "#BF360C", 3),
                                        circle(-8, 9, 8, with_alpha("#FFFFFF", 0.5))], size=(120, 60))
    lib.picture("ride_pic_gauge_dial", [circle(0, -4, 80, with_alpha("#000000", 0.2)),
                                        circle(0, 0, 80, "#FFFFFF", INK, 4),
                                        pic("ride_pic_icon_train", 0, -48, 0.32)])
    for lit in range(7):
        lib.picture("ride_pic_gauge_%d" % lit, gauge_frame(lib, lit))
    lib.picture("ride_pic_mascon_btn_j", mode_button("きりかえ"))
    lib.picture("ride_pic_mascon_btn_e", mode_button("SWITCH"))
    lib.picture("ride_pic_mascon_btn_demo", mode_button(None))
    lib.picture("ride_pic_mascon_error_j", error_popup("まってね！"))
    lib.picture("ride_pic_mascon_error_e", error_popup("Wait!"))
    lib.picture("ride_pic_howto_1_j", howto_page1("うんてん しよう！", "すすむ", "とまる", "つぎ"))
    lib.picture("ride_pic_howto_1_e", howto_page1("Let's drive!", "Go", "Stop", "Next"))
    lib.picture("ride_pic_howto_2_j", howto_page2("ボタンを タッチ！", "タッチ！", "じどう ⇄ うんてん", "OK"))
    lib.picture("ride_pic_howto_2_e", howto_page2("Tap the buttons!", "Tap!", "Auto ⇄ Drive", "OK"))
    lib.picture("ride_pic_howto_close", [circle(0, -4, 44, with_alpha("#000000", 0.2)),
                                         circle(0, 0, 44, "#EF5350", "#7F1D1D", 3),
                                         line([(-16, -16), (16, 16)], "#FFFFFF", 9),
                                         line([(-16, 16), (16, -16)], "#FFFFFF", 9)], size=(100, 100))
    lib.picture("ride_pic_load_panel", [rect(-1600, -500, 3200, 1000, "#1E3A5F"),
                                        pic("ride_pic_icon_train", 0, 30, 1.6),
                                        circle(-50, -70, 10, "#FFFFFF"), circle(0, -70, 10, "#FFFFFF"),
                                        circle(50, -70, 10, "#FFFFFF")])
    lib.picture("ride_pic_ekisha", station_picture())
    return lib


START_STATION = {"wall": "#FFF3E0", "roof": "#E53935", "roof_edge": "#7F1D1D", "eave": "#B71C1C",
                 "sign": "#1565C0"}
CALLED_STATION = {"wall": "#FFFDE7", "roof": "#1E88E5", "roof_edge": "#0D3C75", "eave": "#0D47A1",
                  "sign": "#E65100"}


def station_picture(look=START_STATION):
    """A station, drawn at 64 units per world unit around its place at height -1.708."""
    y = lambda world: (world + 1.708) * UNITS
    s = []
    # Platform, at the height of the train's floor.
    s.append(rect(-330, y(-2.3), 660, y(-1.32) - y(-2.3), "#D7CCC8", 4, "#6D4C41", 2.5))
    s.append(rect(-330, y(-1.40), 660, 8, "#FFEB3B"))
    # The station house behind the platform, and the canopy over it.
    s.append(rect(-250, y(-1.32), 500, y(0.9) - y(-1.32), look["wall"], 6, "#6D4C41", 2.5))
    for x in (-200, -120, 60, 140):
        s.append(rect(x, y(-0.2), 56, 48, GLASS, 5, GLASS_EDGE, 2))
    s.append(rect(-34, y(-1.32), 68, 110, "#8D6E63", 6, "#5D4037", 2))
    s.append(poly([(-300, y(0.85)), (300, y(0.85)), (250, y(1.75)), (-250, y(1.75))], look["roof"], look["roof_edge"], 3))
    s.append(rect(-310, y(0.78), 620, 14, look["eave"], 4))
    for x in (-300, 290):
        s.append(rect(x, y(-1.32), 10, y(0.8) - y(-1.32), "#8D6E63", 3))
    # The sign: a round board with a train on it, and a clock.
    s.append(rect(-90, y(1.9), 180, 64, "#FFFFFF", 18, look["sign"], 4))
    s.append(pic("ride_pic_icon_train", 0, y(1.9) + 32, 0.55))
    s.append(circle(190, y(1.35), 26, "#FFFFFF", "#455A64", 4))
    s.append(line([(190, y(1.35)), (190, y(1.35) + 16)], "#455A64", 3))
    s.append(line([(190, y(1.35)), (202, y(1.35))], "#455A64", 3))
    # A bench on the platform.
    s.append(rect(-170, y(-1.32) + 18, 90, 10, "#8D6E63", 3))
    s.append(rect(-166, y(-1.32), 8, 18, "#5D4037"))
    s.append(rect(-92, y(-1.32), 8, 18, "#5D4037"))
    return s


# ---------------------------------------------------------------------------
# Scenery that passes the train: the called station, the background-change
# mover, the tunnels, level crossings and items of the scenery buttons, the
# effects of the backgrounds, the station gauge and the compass. World
# pictures are drawn at 64 units per world unit around their object's place;
# the gauge and compass pictures in the canvas's reference pixels.
# ---------------------------------------------------------------------------

WORLD_SCALE = [1 / 64, 1 / 64, 1]
HALF_VIEW = 11.2      # half the view's width on the widest phones (20:9), world units
PASS_Y = -1.68        # the height the mover, tunnels, crossings and items travel at
MOVER_PLACE = [-30, PASS_Y, 29]
FRONT_Z = 29          # in front of layer fb01 (z 30), behind the road (z 25)
CALLED_STATION_PLACE = [-80, -1.708, 37]
ITEM_START_X = -14    # off the left edge for anything up to 2.5 units from its place
TUNNEL_START_X = -20  # off the left edge for a tunnel up to 8 units from its place
GAUGE_PLACE = [0, 292, 5]
COMPASS_PLACE = [606, 326, 5]


def wy(world_y, origin_y=PASS_Y):
    """A world height as picture units above an object standing at origin_y."""
    return (world_y - origin_y) * UNITS


def wx(world_x):
    return world_x * UNITS


def world_template(lib, name, obj_name, place, components, tag=None, children=None):
    t = {"name": obj_name}
    if tag:
        t["tag"] = tag
    t.update({"position": place, "scale": WORLD_SCALE, "components": components})
    if children:
        t["children"] = children
    return lib.template(name, t)


def once_state(length, **tracks):
    state = {"length": length, "loop": False}
    state.update(tracks)
    return state


def loop_animator(lib, name, state):
    return lib.animator(name, {"default": "play", "states": {"play": state}, "transitions": []})


def swap_state(pictures, period):
    """A looping state that shows each picture in turn for `period` seconds."""
    return {"length": period * len(pictures), "loop": True,
            "picture": [[num(period * k), p] for k, p in enumerate(pictures)]}


def rotated(points, degrees, cx=0, cy=0):
    a = math.radians(degrees)
    c, s_ = math.cos(a), math.sin(a)
    return [(cx + x * c - y * s_, cy + x * s_ + y * c) for x, y in points]


# --- hills the track runs through ---------------------------------------------------
# A dome over the track, steep at its sides, with a stone portal where the
# rails run in at each side. The train (further back) disappears into it.

HILL_LOOKS = [  # one per background: body, shade, portal stone, decorations on the slopes
    {"body": "#7CC46A", "shade": "#5FAF4E", "stone": "#B0A79B", "trees": [("tree_round", ("#43A047", "#6D4C41"))],
     "flowers": ["#FFEB3B", "#FFFFFF"]},
    {"body": "#9CCC65", "shade": "#8BC34A", "stone": "#BCAAA4", "trees": [("tree_cherry", ("#F48FB1", "#6D4C41"))],
     "flowers": ["#F8BBD0", "#FFFFFF"]},
    {"body": "#E6C88E", "shade": "#D4B27A", "stone": "#A1887F", "trees": [("tree_palm", ("#43A047", "#A1887F"))],
     "flowers": ["#FFFFFF"]},
    {"body": "#F4F8FC", "shade": "#DCE7F2", "stone": "#9EA7B3", "trees": [("tree_snowpine", ("#2E7D55", "#FFFFFF"))],
     "flowers": []},
    {"body": "#B98C7A", "shade": "#A37666", "stone": "#8D7F92", "trees": [("tree_pine", ("#3E7B5A", "#6D4C41"))],
     "flowers": ["#FFE082"]},
    {"body": "#8CCB76", "shade": "#74B961", "stone": "#B0BEC5", "trees": [("tree_round", ("#388E3C", "#5D4037"))],
     "flowers": ["#FFFFFF", "#FFEB3B"]},
    {"body": "#2E6B4A", "shade": "#245A3E", "stone": "#6E7890", "trees": [("tree_pine", ("#1C5A40", "#3E2E28"))],
     "flowers": ["#FFF59D"], "lamps": "#FFE066"},
    {"body": "#D9A441", "shade": "#C58F33", "stone": "#A89C90", "trees": [("tree_maple", ("#E53935", "#5D4037")),
                                                                        ("tree_maple", ("#FF9800", "#5D4037"))],
     "flowers": ["#F5E6C8"]},
]
HILL_SHARPNESS = 2.5  # how square the dome is: higher keeps it tall nearer its sides


def dome_height(x, foot, top):
    u = min(1.0, abs(x) / foot)
    return VERGE_TOP + (top - VERGE_TOP) * (1 - u ** HILL_SHARPNESS) ** (1 / HILL_SHARPNESS)


def dome_outline(foot, top, steps=48):
    pts_ = [(-foot, VERGE_TOP - 0.06)]
    for i in range(1, steps):
        x = -foot + 2 * foot * i / steps
        pts_.append((x, dome_height(x, foot, top)))
    pts_.append((foot, VERGE_TOP - 0.06))
    return [(wx(x), wy(y)) for x, y in pts_]


def arched(x, y, w, h, fill, outline=None):
    """An upright opening or wall, round at the top and flat at the bottom (world units)."""
    r = w / 2
    points = [(x, y), (x, y + h - r)]
    points += [(x + r - r * math.cos(math.pi * k / 12), y + h - r + r * math.sin(math.pi * k / 12)) for k in range(1, 12)]
    points += [(x + w, y + h - r), (x + w, y)]
    return [poly([(wx(px), wy(py)) for px, py in points], fill, outline, 3 if outline else None)]


def portal(x_out, facing_right, stone, lamp=None):
    """The stone mouth of the tunnel at one side, its outer edge at x_out (world)."""
    sign = 1 if facing_right else -1
    x0, x1 = x_out - sign * 1.5, x_out + sign * 0.1
    left, right = min(x0, x1), max(x0, x1)
    bottom, top = RAIL_WORLD - 0.12, RAIL_WORLD + 2.35
    cx = (left + right) / 2
    s = arched(left, bottom, right - left, top - bottom, stone, dark(stone, 0.35))
    # The dark opening, arched at the top, and its key stone.
    w, h = 1.0, 1.85
    s += arched(cx - w / 2, bottom, w, h, "#1E1B24")
    s.append(rect(wx(cx - 0.14), wy(bottom + h - 0.02), wx(0.28), 0.3 * UNITS, light(stone, 0.25), 4, dark(stone, 0.35), 2))
    for k in range(3):  # courses of stone across the facade
        yy = bottom + 0.5 + 0.55 * k
        s.append(line([(wx(left + 0.06), wy(yy)), (wx(cx - w / 2 - 0.05), wy(yy))], dark(stone, 0.2), 2))
        s.append(line([(wx(cx + w / 2 + 0.05), wy(yy)), (wx(right - 0.06), wy(yy))], dark(stone, 0.2), 2))
    if lamp:
        s.append(circle(wx(cx), wy(top - 0.1), 0.3 * UNITS, with_alpha(lamp, 0.35)))
        s.append(circle(wx(cx), wy(top - 0.1), 0.12 * UNITS, lamp, dark(stone, 0.4), 1.5))
    return s


def hill_picture(objs, look, foot, top, seed):
    """A hill with a tunnel through it, `foot` world units either side of its place."""
    dice = Dice("hill", seed)
    s = [poly(dome_outline(foot, top), look["body"], dark(look["body"], 0.3), 3)]
    # Inner domes of other shades give the slope some depth.
    for shrink, colour in ((0.8, look["shade"]), (0.55, light(look["body"], 0.12))):
        s.append(poly(dome_outline(foot * shrink, VERGE_TOP + (top - VERGE_TOP) * shrink), colour))
    # Trees over the face, below the outline and on the screen.
    for k in range(int(foot * 1.6)):
        x = dice.between(-foot + 2.2, foot - 2.2)
        y = dice.between(RAIL_WORLD + 2.8, min(4.4, dome_height(x, foot, top) - 0.9))
        if y < RAIL_WORLD + 2.8:
            continue  # too low: over the rails' mouths
        kind, colours = dice.pick(look["trees"])
        s.append(pic(objs.get(kind, *colours), wx(x), wy(y), num(dice.between(0.9, 1.25))))
    for colour in look["flowers"]:
        for _ in range(int(foot)):
            x = dice.between(-foot + 2.0, foot - 2.0)
            y = dice.between(VERGE_TOP + 0.3, min(4.4, dome_height(x, foot, top) - 0.5))
            s.append(pic(objs.get("flower", colour), wx(x), wy(y), 1.4))
    s += portal(foot - 0.35, True, look["stone"], look.get("lamps"))
    s += portal(-(foot - 0.35), False, look["stone"], look.get("lamps"))
    return s


def road_foot_picture(look, foot):
    """The foot of the big hill in front of the road, with the road's own tunnel mouths."""
    body = look["body"]
    s = [rect(wx(-foot), wy(BOTTOM), wx(2 * foot), wy(VERGE_TOP + 0.1) - wy(BOTTOM), body)]
    dice = Dice("foot")
    for _ in range(24):
        s.append(circle(wx(dice.between(-foot + 2.5, foot - 2.5)), wy(dice.between(BOTTOM + 1.2, VERGE_TOP - 0.3)),
                        dice.between(6, 12), look["shade"]))
    for sign in (1, -1):
        x_out = sign * (foot - 0.2)
        left, right = min(x_out, x_out - sign * 2.2), max(x_out, x_out - sign * 2.2)
        s += arched(left, ROAD_BOTTOM - 0.1, right - left, ROAD_TOP + 0.7 - (ROAD_BOTTOM - 0.1), look["stone"],
                    dark(look["stone"], 0.35))
        s += arched(left + 0.3, ROAD_BOTTOM - 0.1, right - left - 0.6, ROAD_TOP + 0.4 - ROAD_BOTTOM, "#1E1B24")
    return s


# --- level crossings ----------------------------------------------------------------

CROSSING_LOOKS = [  # ground, pole, decorations at its foot, snow on top, glow at night
    {"ground": "#74C25A", "foot": ["#FFEB3B", "#FFFFFF"]},
    {"ground": "#9CCC65", "foot": ["#F8BBD0", "#F48FB1"]},
    {"ground": "#F2D58C", "foot": ["#FFFFFF"]},
    {"ground": "#FAFCFF", "foot": [], "snow": True},
    {"ground": "#D9A774", "foot": ["#FFE082"]},
    {"ground": "#80C866", "foot": ["#FFFFFF", "#FFEB3B"]},
    {"ground": "#2A6A48", "foot": ["#FFF59D"], "glow": True},
    {"ground": "#E8B83C", "foot": ["#E53935", "#FF9800"]},
]
LAMP_ON, LAMP_OFF = "#FF1744", "#5D1A1A"


def crossbuck(cx, cy, arm, width):
    """The X-shaped crossing sign: two striped boards."""
    s = []
    for angle in (35, -35):
        board = rotated([(-arm, -width / 2), (arm, -width / 2), (arm, width / 2), (-arm, width / 2)], angle, cx, cy)
        s.append(poly(board, "#FFD600", OUTLINE, 2.5))
        for k in (-2, -1, 0, 1, 2):  # black stripes across the board
            c = (cx + k * arm * 0.36 * math.cos(math.radians(angle)), cy + k * arm * 0.36 * math.sin(math.radians(angle)))
            stripe = rotated([(-5, -width / 2), (5, -width / 2), (5, width / 2), (-5, width / 2)], angle, *c)
            s.append(poly(stripe, "#212121"))
    return s


def crossing_picture(objs, look, lit_left):
    s = []
    # The crossing boards over the verge in front of the rails.
    s.append(rect(wx(-1.5), wy(VERGE_TOP - 0.12), wx(3.0), 0.2 * UNITS, "#5D5D66", 4, OUTLINE, 2))
    for k in range(6):
        s.append(rect(wx(-1.4 + k * 0.48), wy(VERGE_TOP - 0.1), wx(0.36), 0.16 * UNITS, "#8A8A94", 3))
    pole_bottom, pole_top = VERGE_TOP - 0.1, 0.95
    s.append(rect(-6, wy(pole_bottom), 12, wy(pole_top) - wy(pole_bottom), "#ECEFF1", 4, OUTLINE, 2))
    for k in range(4):  # the striped foot of the pole
        y0 = pole_bottom + 0.12 + k * 0.2
        s.append(rect(-6, wy(y0), 12, 0.1 * UNITS, "#212121"))
    # The lamp bar: one lamp lit, the other dark, in turn.
    bar_y = -0.2
    s.append(rect(wx(-0.62), wy(bar_y) - 9, wx(1.24), 18, "#263238", 9, OUTLINE, 2))
    for side, x in (("left", -0.42), ("right", 0.42)):
        on = (side == "left") == lit_left
        if on:
            s.append(circle(wx(x), wy(bar_y), (0.5 if look.get("glow") else 0.36) * UNITS, with_alpha(LAMP_ON, 0.35)))
        s.append(circle(wx(x), wy(bar_y), 0.21 * UNITS, "#263238", OUTLINE, 2))
        s.append(circle(wx(x), wy(bar_y), 0.15 * UNITS, LAMP_ON if on else LAMP_OFF))
        if on:
            s.append(circle(wx(x) - 3, wy(bar_y) + 3, 3, with_alpha("#FFFFFF", 0.7)))
    s += crossbuck(0, wy(0.62), 0.62 * UNITS, 0.2 * UNITS)
    if look.get("snow"):
        s.append(ellipse(0, wy(pole_top) + 2, 14, 6, "#FFFFFF", "#C5D6E8", 1.5))
        s.append(ellipse(0, wy(bar_y) + 12, 38, 5, "#FFFFFF", "#C5D6E8", 1.5))
        s.append(ellipse(wx(-0.8), wy(VERGE_TOP), 34, 10, "#FFFFFF", "#C5D6E8", 1.5))
    for k, colour in enumerate(look["foot"]):
        for dx in (-0.9, -0.35, 0.5, 1.0):
            s.append(pic(objs.get("flower", colour), wx(dx + 0.12 * k), wy(VERGE_TOP - 0.08), 1.2))
    return s


# --- items: one thing for each background that passes the train ------------------------

def hot_air_balloon():
    s = [ellipse(0, 40, 70, 82, "#E53935", OUTLINE, 2.5)]
    for dx, w in ((-34, 14), (0, 18), (34, 14)):
        s.append(ellipse(dx, 40, w, 78, "#FFD54F"))
    s += [ellipse(0, 40, 70, 82, None, OUTLINE, 2.5),
          line([(-30, -30), (-16, -70)], "#6D4C41", 2), line([(30, -30), (16, -70)], "#6D4C41", 2),
          rect(-18, -96, 36, 28, "#A1887F", 5, "#5D4037", 2.5), circle(-22, 80, 14, with_alpha("#FFFFFF", 0.35))]
    return s


def koinobori(wave):
    pole = [rect(-5, wy(VERGE_TOP - 0.1, 0), 10, wy(4.2, 0) - wy(VERGE_TOP - 0.1, 0), "#8D6E63", 4, OUTLINE, 2),
            circle(0, wy(4.25, 0), 10, "#FFD54F", OUTLINE, 2)]
    s = list(pole)
    for k, (body, belly) in enumerate((("#263238", "#90A4AE"), ("#E53935", "#FFCDD2"), ("#1E88E5", "#BBDEFB"))):
        y = wy(3.6 - 0.7 * k, 0)
        length = 150 - 18 * k
        bend = (10 if wave else -10) * (1 if k % 2 == 0 else -1)
        body_pts = [(6, y + 22), (length * 0.5, y + 24 + bend), (length, y + 18 + bend * 1.4),
                    (length - 16, y + bend * 1.2), (length, y - 18 + bend * 1.4), (length * 0.5, y - 22 + bend),
                    (6, y - 20)]
        s.append(poly(body_pts, body, OUTLINE, 2.5))
        s.append(poly([(10, y - 6), (length * 0.5, y - 10 + bend), (length * 0.8, y - 6 + bend * 1.3),
                       (length * 0.5, y - 18 + bend), (10, y - 16)], belly))
        s += [circle(26, y + 4, 9, "#FFFFFF", OUTLINE, 2), circle(28, y + 4, 4, "#212121")]
    return s


def seagull(flap):
    wing = 26 if flap else -10
    s = []
    for dx, dy, size in ((0, 0, 1.0), (110, 40, 0.8)):
        k = size
        s.append(ellipse(dx, dy, 26 * k, 11 * k, "#FFFFFF", "#546E7A", 2))
        s.append(poly([(dx - 8 * k, dy + 4 * k), (dx - 40 * k, dy + wing * k), (dx - 2 * k, dy + 8 * k)],
                      "#ECEFF1", "#546E7A", 2))
        s.append(poly([(dx + 8 * k, dy + 4 * k), (dx + 44 * k, dy + wing * k), (dx + 14 * k, dy + 8 * k)],
                      "#ECEFF1", "#546E7A", 2))
        s.append(poly([(dx - 26 * k, dy + 2 * k), (dx - 38 * k, dy - 2 * k), (dx - 26 * k, dy - 4 * k)], "#FFA000"))
        s.append(circle(dx - 16 * k, dy + 4 * k, 2.5 * k, "#212121"))
    return s


def snowman(wave):
    base = wy(VERGE_TOP - 0.05, 0)
    s = [ellipse(0, base + 30, 46, 34, "#FFFFFF", "#90A4AE", 2.5), circle(0, base + 84, 30, "#FFFFFF", "#90A4AE", 2.5),
         rect(-26, base + 96, 52, 10, "#E53935", 4, OUTLINE, 2),
         poly([(-22, base + 104), (22, base + 104), (16, base + 134), (-16, base + 134)], "#1E88E5", OUTLINE, 2.5),
         circle(-10, base + 90, 4, "#212121"), circle(10, base + 90, 4, "#212121"),
         poly([(0, base + 84), (-22, base + 80), (0, base + 78)], "#FF7043"),
         line([(-10, base + 70), (0, base + 66), (10, base + 70)], "#212121", 2.5),
         circle(0, base + 40, 4, "#212121"), circle(0, base + 24, 4, "#212121")]
    arm_tip = (62, base + 110) if wave else (64, base + 78)
    s.append(line([(30, base + 56), arm_tip], "#6D4C41", 5))
    s.append(line([(-30, base + 56), (-62, base + 70)], "#6D4C41", 5))
    return s


def airship():
    s = [ellipse(0, 0, 150, 52, "#FFFFFF", OUTLINE, 2.5)]
    for dx in (-90, -30, 30, 90):
        s.append(ellipse(dx, 0, 12, 48, "#FF7043"))
    s += [ellipse(0, 0, 150, 52, None, OUTLINE, 2.5),
          poly([(130, 8), (176, 44), (170, 8)], "#FF7043", OUTLINE, 2),
          poly([(130, -8), (176, -44), (170, -8)], "#FF7043", OUTLINE, 2),
          rect(-34, -72, 68, 24, "#FFD54F", 8, OUTLINE, 2),
          rect(-24, -66, 14, 12, GLASS, 3), rect(-4, -66, 14, 12, GLASS, 3), rect(16, -66, 10, 12, GLASS, 3)]
    return s


def helicopter(blade):
    s = [ellipse(0, 0, 62, 38, "#FFCA28", OUTLINE, 2.5), rect(40, -6, 110, 16, "#FFCA28", 8, OUTLINE, 2.5),
         poly([(140, 8), (162, 40), (160, -10)], "#F57C00", OUTLINE, 2),
         ellipse(-24, 8, 30, 22, GLASS, GLASS_EDGE, 2),
         line([(-34, -40), (34, -40)], "#455A64", 5), line([(-20, -38), (-14, -26)], "#455A64", 3),
         line([(20, -38), (14, -26)], "#455A64", 3), rect(-4, 36, 8, 12, "#455A64", 2)]
    reach = 110 if blade else 40
    s.append(line([(-reach, 50), (reach, 50)], "#37474F", 6))
    s.append(circle(150, 8, 22 if blade else 8, with_alpha("#90A4AE", 0.6)))
    return s


def shooting_star():
    s = []
    for k in range(5):  # the trail, fading back
        s.append(line([(30 + k * 40, 10 + k * 12), (70 + k * 40, 22 + k * 12)], with_alpha("#FFF59D", 0.8 - 0.15 * k),
                      14 - 2 * k))
    points = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = 52 if k % 2 == 0 else 24
        points.append((r * math.cos(a), r * math.sin(a)))
    s += [poly(points, "#FFEB3B", "#F9A825", 3), circle(-12, 8, 5, "#5D4037"), circle(12, 8, 5, "#5D4037"),
          line([(-10, -8), (0, -14), (10, -8)], "#5D4037", 3)]
    return s


def dragonflies(flap):
    s = []
    for dx, dy in ((0, 0), (120, 30)):
        wing = 18 if flap else 6
        for side in (-1, 1):
            s.append(ellipse(dx - 6 + side * 0, dy + side * wing + 10, 34, 10, with_alpha("#E3F2FD", 0.85), "#90A4AE", 1.5))
        s += [rect(dx - 10, dy - 4, 80, 8, "#E53935", 4, OUTLINE, 1.5), circle(dx - 16, dy, 12, "#C62828", OUTLINE, 2),
              circle(dx - 20, dy + 4, 4, "#212121")]
    return s


ITEMS = [  # per background: drawing(s), world height of its place, how it moves
    ("balloon", [hot_air_balloon()], 2.3, "bob"),
    ("koinobori", [koinobori(False), koinobori(True)], 0.0, "swap"),
    ("seagulls", [seagull(False), seagull(True)], 2.6, "swap"),
    ("snowman", [snowman(False), snowman(True)], 0.0, "swap"),
    ("airship", [airship()], 2.9, "bob"),
    ("helicopter", [helicopter(False), helicopter(True)], 2.6, "swap"),
    ("star", [shooting_star()], 3.2, "twinkle"),
    ("dragonflies", [dragonflies(False), dragonflies(True)], 1.2, "swap"),
]


# --- the effects of the backgrounds ------------------------------------------------------

FALL_PERIOD = 10.0  # world units: the pattern repeats every period, so its loop never shows


def falling_pattern(seed, count, draw):
    """Shapes spread over the view's width and two periods of height, the
    second period a copy of the first: moved down by one period and back it
    looks the same."""
    dice = Dice(seed)
    spots = [(dice.between(-HALF_VIEW - 0.5, HALF_VIEW + 0.5), dice.between(-5.0, -5.0 + FALL_PERIOD))
             for _ in range(count)]
    shapes = []
    for lift in (0.0, FALL_PERIOD):
        looks = Dice(seed, "look")  # the same looks in both periods
        for x, y in spots:
            shapes += draw(wx(x), (y + lift) * UNITS, looks)
    return shapes


def petal(x, y, dice):
    size = dice.between(7, 12)
    angle = dice.between(0, 360)
    shape = rotated([(0, -size), (size * 0.7, -size * 0.2), (size * 0.5, size * 0.8), (0, size * 0.45),
                     (-size * 0.5, size * 0.8), (-size * 0.7, -size * 0.2)], angle, x, y)
    colour = dice.pick(["#F8BBD0", "#F48FB1", "#FCE4EC"])
    return [poly(shape, colour, "#E89AB5", 1)]


def flake(x, y, dice):
    r = dice.between(4, 9)
    return [circle(x, y, r, with_alpha("#FFFFFF", 0.92), "#C5D6E8", 1)]


def dolphin(cx, cy, size, body, belly):
    """A friendly dolphin facing right, rounded, with a beak and a smile."""
    k = size
    edge = dark(body, 0.35)
    X = lambda v: cx + v * k
    Y = lambda v: cy + v * k
    fin = [(X(-6), Y(14)), (X(-20), Y(36)), (X(-2), Y(30)), (X(12), Y(14))]
    flukes = [(X(-62), Y(-2)), (X(-84), Y(16)), (X(-78), Y(-2)), (X(-86), Y(-20))]
    stock = [(X(-30), Y(12)), (X(-64), Y(2)), (X(-64), Y(-6)), (X(-30), Y(-14))]
    return [poly(fin, body, edge, 2), poly(flukes, body, edge, 2), poly(stock, body, edge, 2),
            ellipse(X(0), Y(0), 46 * k, 19 * k, body, edge, 2.5),
            ellipse(X(36), Y(2), 24 * k, 16 * k, body, edge, 2.5),
            ellipse(X(58), Y(-4), 13 * k, 6 * k, body, edge, 2),
            ellipse(X(8), Y(-8), 36 * k, 8 * k, belly), ellipse(X(40), Y(-6), 14 * k, 6 * k, belly),
            ellipse(X(4), Y(-2), 18 * k, 6 * k, body),
            poly([(X(6), Y(-14)), (X(18), Y(-30)), (X(24), Y(-12))], body, edge, 2),
            circle(X(42), Y(6), 3.5 * k, "#212121"), circle(X(43), Y(7), 1.2 * k, "#FFFFFF"),
            line([(X(46), Y(-6)), (X(54), Y(-9)), (X(62), Y(-8))], edge, 2)]


def leap_keys(x0, dx, y_low, y_high, t0, t1, samples=8):
    """Offsets along one leap, nose first to the right, as a curve of keys."""
    keys = []
    for i in range(samples + 1):
        u = i / samples
        keys.append([num(t0 + (t1 - t0) * u), num(x0 + dx * u), num(y_low + (y_high - y_low) * 4 * u * (1 - u))])
    return keys


def jet():
    s = []
    for k in range(6):  # the contrail behind it, thinning out
        s.append(line([(90 + k * 48, 2), (140 + k * 48, 2)], with_alpha("#FFFFFF", 0.85 - 0.12 * k), 12 - k))
    s += [poly([(-70, 0), (-56, 10), (60, 12), (84, 32), (96, 32), (88, 6), (88, -6), (-56, -10)], "#FFFFFF", "#546E7A", 2),
          poly([(-6, 4), (30, 4), (6, 40), (-8, 40)], "#90A4AE", "#546E7A", 2),
          poly([(-6, -4), (30, -4), (10, -36), (-6, -36)], "#B0BEC5", "#546E7A", 2),
          rect(-40, 0, 80, 4, "#1E88E5"), circle(-48, 4, 4, GLASS, GLASS_EDGE, 1)]
    return s


# --- the station gauge, its call display, the compass --------------------------------------

GAUGE_DOTS = 6


def gauge_picture(entry):
    """Entry 5 (the farthest) to 0 (the nearest): the train that many dots plus one from the station."""
    s = [rect(-214, -42, 428, 84, with_alpha("#000000", 0.18), 42), rect(-214, -38, 428, 84, "#FFFDF5", 42, "#6D4C41", 3)]
    s.append(pic("ride_pic_icon_station", -166, 2, 0.55))
    track_y = -10
    s.append(line([(-120, track_y), (196, track_y)], "#90A4AE", 5))
    train_at = entry
    for k in range(GAUGE_DOTS):
        x = -92 + k * 52
        near = k < train_at
        s.append(circle(x, track_y, 8, "#FFCA28" if near else "#E0E4E8", INK, 2))
    x_train = -92 + train_at * 52 + 10
    s.append(pic("ride_pic_icon_train", x_train, track_y + 22, 0.42))
    return s


def note(x, y, size, colour):
    """A musical note: the chime of a called station."""
    k = size
    return [ellipse(x - 6 * k, y - 12 * k, 9 * k, 7 * k, colour), rect(x + 1 * k, y - 12 * k, 4 * k, 34 * k, colour),
            poly([(x + 5 * k, y + 22 * k), (x + 18 * k, y + 12 * k), (x + 16 * k, y + 6 * k), (x + 5 * k, y + 14 * k)], colour)]


def compass_picture(label):
    """The dial with its needle toward the heading of sector `label` (15 is north)."""
    heading = 0.0 if label == 15 else 22.5 * (label + 1)
    a = math.radians(90 - heading)
    tip = (20 * math.cos(a), 20 * math.sin(a))
    tail = (-14 * math.cos(a), -14 * math.sin(a))
    side = (6 * math.cos(a + math.pi / 2), 6 * math.sin(a + math.pi / 2))
    return [circle(0, -2, 28, with_alpha("#000000", 0.2)), circle(0, 0, 28, "#FFFFFF", INK, 2.5),
            text("N", 0, 15, 12, "#C62828"),
            poly([tip, side, (-side[0], -side[1])], "#E53935", "#7F1D1D", 1),
            poly([tail, side, (-side[0], -side[1])], "#90A4AE", "#455A64", 1),
            circle(0, 0, 3.5, INK)]


# --- building the scenery file -------------------------------------------------------------

def build_scenery():
    lib = Library(GENERATED + " The ride's scenery: the called station, the background-change mover, the tunnels, "
                              "level crossings and items of the scenery buttons (one per background, index = "
                              "background), the background effects, the station gauge and the compass labels.")
    objs = Objects(lib, "ride_so_")

    # The called station.
    p = lib.picture("ride_pic_eki", station_picture(CALLED_STATION))
    world_template(lib, "ride_eki", "Eki", CALLED_STATION_PLACE, [
        {"type": "Eki_Script", "door": "door", "bell": "bell"},
        {"type": "SoundPlayer", "clip": "approach"},
        {"type": "Sprite", "picture": p}], tag="eki")

    # The station gauge, entry 5 (farthest) first.
    gauges = []
    for entry in range(GAUGE_DOTS):
        p = lib.picture("ride_pic_ekigage_%d" % entry, gauge_picture(entry))
        gauges.append(lib.template("ride_ekigage_%d" % entry, {
            "name": "ekigage_%d" % entry, "tag": "ekigage", "position": GAUGE_PLACE,
            "components": [{"type": "Sprite", "picture": p}]}))
    # What a station call shows at once: the station with a chime, popping up and away.
    p = lib.picture("ride_pic_ekigage_call", [
        circle(0, -4, 64, with_alpha("#000000", 0.18)), circle(0, 0, 64, "#FFF8E1", "#E65100", 4),
        pic("ride_pic_icon_station", 0, -4, 0.8)] + note(52, 38, 1.0, "#E65100") + note(-56, 44, 0.8, "#E65100"))
    anim = lib.animator("ride_ekigage_call", {"default": "pop", "states": {"pop": once_state(
        1.6, scale=[[0, 0.2], [0.2, 1.15], [0.35, 1], [1.3, 1], [1.6, 0.6]], alpha=[[0, 1], [1.3, 1], [1.6, 0]])},
        "transitions": []})
    lib.template("ride_ekigage_call", {"name": "ekigage_call", "position": [0, 176, 4], "components": [
        {"type": "Sprite", "picture": p}, {"type": "Animator", "controller": anim}, {"type": "jimetsuScript"}]})

    # The background-change mover: a big hill the train runs through, wide
    # enough to cover the view when it stands in the middle, with its foot in
    # front of the road so that no layer is seen changing.
    big = HILL_LOOKS[0]
    foot, top = 16.5, 8.5
    p = lib.picture("ride_pic_bgchange", hill_picture(objs, big, foot, top, "bgchange"))
    p_foot = lib.picture("ride_pic_bgchange_foot", road_foot_picture(big, foot - 0.4))
    world_template(lib, "ride_bgchange", "bgchange", MOVER_PLACE, [
        {"type": "BgCangeScript"}, {"type": "Sprite", "picture": p}],
        children=[{"name": "bgchange_foot", "position": [0, 0, -6], "components": [{"type": "Sprite", "picture": p_foot}]}])

    # One tunnel, level crossing and item per background.
    for bg, look in enumerate(HILL_LOOKS):
        p = lib.picture("ride_pic_tunnel_%d" % bg, hill_picture(objs, look, 7.6, 3.0, "tunnel%d" % bg))
        world_template(lib, "ride_tunnel_%d" % bg, "tunnel_%d" % bg, [TUNNEL_START_X, PASS_Y, FRONT_Z], [
            {"type": "tunnelScript"}, {"type": "Sprite", "picture": p}])
    for bg, look in enumerate(CROSSING_LOOKS):
        a = lib.picture("ride_pic_fumikiri_%d_a" % bg, crossing_picture(objs, look, True))
        b = lib.picture("ride_pic_fumikiri_%d_b" % bg, crossing_picture(objs, look, False))
        anim = loop_animator(lib, "ride_fumikiri_%d" % bg, swap_state([a, b], 0.35))
        world_template(lib, "ride_fumikiri_%d" % bg, "fumikiri_%d" % bg, [ITEM_START_X, PASS_Y, FRONT_Z + 0.5], [
            {"type": "itemscript"}, {"type": "Sprite", "picture": a}, {"type": "Animator", "controller": anim}])
    for bg, (kind, drawings, height, motion) in enumerate(ITEMS):
        names = [lib.picture("ride_pic_item_%d_%s" % (bg, "ab"[k]), d) for k, d in enumerate(drawings)]
        if motion == "swap":
            state = swap_state(names, 0.3)
        elif motion == "twinkle":
            state = {"length": 0.8, "loop": True, "scale": [[0, 1], [0.4, 1.15], [0.8, 1]]}
        else:
            state = {"length": 2.4, "loop": True, "offset": [[0, 0, 0], [1.2, 0, 0.25], [2.4, 0, 0]]}
        anim = loop_animator(lib, "ride_item_%d" % bg, state)
        world_template(lib, "ride_item_%d" % bg, "item_%s" % kind, [ITEM_START_X, height, FRONT_Z + 0.5], [
            {"type": "itemscript"}, {"type": "Sprite", "picture": names[0]}, {"type": "Animator", "controller": anim}])

    # Blossom and snow fall over everything for as long as their background lasts.
    for name, tag, count, draw, seconds in (("sakura", "sakura", 56, petal, 8), ("yuki", "yuki", 70, flake, 12)):
        p = lib.picture("ride_pic_%s" % name, falling_pattern(name, count, draw))
        anim = loop_animator(lib, "ride_%s_fall" % name, {
            "length": seconds, "loop": True, "offset": [[0, 0, 0], [seconds, 0, -FALL_PERIOD]],
            "rotation": [[0, 0], [seconds / 2, 2], [seconds, 0]]})
        world_template(lib, "ride_%s" % name, name, [0, 0, 22], [
            {"type": "Sprite", "picture": p}, {"type": "Animator", "controller": anim}], tag=tag)

    # Dolphins leap twice in the sea between the beach and the horizon, then go.
    for bg, body, belly in ((2, "#5DADE2", "#E3F2FD"), (4, "#7E8FD0", "#F3E5F5")):
        p = lib.picture("ride_pic_iruka_%d" % bg, dolphin(0, 0, 1.0, body, belly) + dolphin(-150, -30, 0.8, body, belly))
        # Two leaps, swimming on under water in between.
        offsets = leap_keys(0, 1.4, -0.5, 1.3, 0, 1.2) + leap_keys(2.0, 1.4, -0.5, 1.3, 1.6, 2.8)
        anim = lib.animator("ride_iruka_%d" % bg, {"default": "leap", "states": {"leap": once_state(
            3.0, offset=offsets,
            rotation=[[0, 35], [0.6, 0], [1.2, -35], [1.6, 35], [2.2, 0], [2.8, -35]],
            alpha=[[0, 0], [0.15, 1], [1.05, 1], [1.2, 0], [1.6, 0], [1.75, 1], [2.65, 1], [2.8, 0]])},
            "transitions": []})
        world_template(lib, "ride_iruka_%d" % bg, "iruka_%d" % bg, [-3, 1.4, 52], [
            {"type": "Sprite", "picture": p}, {"type": "Animator", "controller": anim}, {"type": "jimetsuScript"}])

    # A jet crosses the open sky, high up behind the far hills' tops, then goes.
    p = lib.picture("ride_pic_jet", jet())
    anim = lib.animator("ride_jet", {"default": "fly", "states": {"fly": once_state(
        10, offset=[[0, 0, 0], [10, -30, 0.4]])}, "transitions": []})
    world_template(lib, "ride_jet", "jet", [13, 4.1, 62], [
        {"type": "Sprite", "picture": p}, {"type": "Animator", "controller": anim}, {"type": "jimetsuScript"}])

    # The sixteen compass labels.
    for label in range(16):
        p = lib.picture("ride_pic_moji_%02d" % label, compass_picture(label))
        lib.template("ride_moji_%02d" % label, {"name": "moji_%02d" % label, "tag": "moji", "position": COMPASS_PLACE,
                                                 "components": [{"type": "Sprite", "picture": p}]})
    return lib


# ---------------------------------------------------------------------------
# The 26 ride buttons: big round buttons, one bold icon each, laid out below
# the screen. They rise with the train speed and come into view one after
# another, in two columns left of the middle: clear of the lever at the right
# and of the heart and special buttons at the top left. Every set holds every
# kind; the last button also carries the generator of the next set, which
# fires when it has risen above world height 1.
# ---------------------------------------------------------------------------

BUTTON_COUNT = 26
BUTTON_RADIUS = 60  # 120 pixels across at 720p

# kind: (component, its clip field and clip, fill colour, extra fields)
BUTTON_KINDS = {
    "zairaisen": ("zairaisen_BTN", "kirakirarinn", "kirakirarinn", "#66BB6A", {}),
    "shinkansen": ("shinkansen_BTN", "shinkansen_se", "shinkansen_se", "#42A5F5", {}),
    "linear": ("Linear_BTN", "shinkansen_se", "shinkansen_se", "#7E57C2", {}),
    "sl": ("SL_BTN", "sl_kiteki", "sl_kiteki", "#8D6E63", {}),
    "keiteki": ("keiteki_BTN", "horn", "horn", "#5C6BC0", {}),
    "bgchange": ("BgCange_BTN", "horn", "horn", "#26A69A", {}),
    "fumikiri": ("Fumikiri_BTN", "kankan", "kankan", "#EF5350",
                 {"bg_kirikae": ["ride_fumikiri_%d" % i for i in range(8)]}),
    "item": ("Item_BTN", "kirakirarinn", "kirakirarinn", "#EC407A",
             {"bg_kirikae": ["ride_item_%d" % i for i in range(8)]}),
    "tunnel": ("tunnel_BTN", "kirakirarinn", "kirakirarinn", "#78909C",
               {"bg_kirikae": ["ride_tunnel_%d" % i for i in range(8)]}),
    "eki": ("Eki_BTN", "pinpon", "pinpon", "#FF7043", {"Ekisha": "ride_eki", "Ekigage": "ride_ekigage_call"}),
}
# The order of a set: no two neighbours of a kind, the kinds spread out.
BUTTON_SET = ["zairaisen", "eki", "shinkansen", "keiteki", "item", "bgchange", "sl", "fumikiri", "tunnel", "linear",
              "eki", "zairaisen", "keiteki", "shinkansen", "item", "fumikiri", "bgchange", "sl", "eki", "tunnel",
              "zairaisen", "linear", "keiteki", "shinkansen", "item", "bgchange"]
GENERATOR_BUTTON = BUTTON_COUNT - 1  # the lowest of the set


def button_place(i):
    return [-440 if i % 2 == 0 else -310, -440 - 140 * i, 10]


def icon_bullet():
    return [poly([(-64, -14), (-30, 16), (40, 18), (52, 14), (52, -18), (-56, -18)], "#FFFFFF", OUTLINE, 3),
            poly([(-60, -10), (52, -10), (52, -4), (-52, -4)], "#1E5AC8"),
            poly([(-40, 4), (-30, 13), (-12, 13), (-12, 4)], WINDSCREEN),
            rect(-2, 2, 12, 9, GLASS, 2), rect(16, 2, 12, 9, GLASS, 2), rect(34, 2, 12, 9, GLASS, 2),
            circle(-20, -22, 6, "#3A3A44"), circle(30, -22, 6, "#3A3A44")]


def icon_maglev():
    return [rect(-66, -30, 132, 8, "#B0BEC5", 3, OUTLINE, 2),
            poly([(-70, -16), (-20, 14), (50, 16), (58, 10), (58, -18), (-64, -18)], "#F3E5F5", OUTLINE, 3),
            poly([(-54, -12), (58, -12), (58, -6), (-46, -6)], "#7B3FA0"),
            poly([(-30, 4), (-18, 12), (-2, 12), (-2, 4)], WINDSCREEN),
            rect(10, 2, 12, 9, GLASS, 2), rect(30, 2, 12, 9, GLASS, 2)]


def icon_steam():
    return [circle(-22, 44, 10, with_alpha("#FFFFFF", 0.9)), circle(-8, 52, 13, with_alpha("#FFFFFF", 0.9)),
            rect(-32, 10, 16, 28, "#263238", 3, OUTLINE, 2),
            rect(-52, -18, 70, 32, "#263238", 14, OUTLINE, 3), rect(14, -18, 36, 46, "#37474F", 5, OUTLINE, 3),
            rect(20, 6, 24, 14, GLASS, 3), rect(-58, -8, 10, 14, "#FFD54F", 3),
            circle(-34, -24, 11, SL_WHEEL, OUTLINE, 2.5), circle(-4, -24, 11, SL_WHEEL, OUTLINE, 2.5),
            circle(32, -24, 11, SL_WHEEL, OUTLINE, 2.5)]


def icon_landscape():
    return [rect(-52, -38, 104, 76, "#B3E5FC", 16, OUTLINE, 3), circle(26, 18, 12, "#FFD54F"),
            poly([(-50, -34), (-22, 10), (0, -12), (20, 4), (50, -34)], "#66BB6A", OUTLINE, 2),
            poly([(-30, -2), (-22, 10), (-14, -2)], "#FFFFFF"),
            line([(-62, 30), (-44, 50), (-20, 54)], "#FFFFFF", 7), poly([(-24, 64), (-8, 52), (-26, 44)], "#FFFFFF"),
            line([(62, -30), (44, -50), (20, -54)], "#FFFFFF", 7), poly([(24, -64), (8, -52), (26, -44)], "#FFFFFF")]


def icon_crossing():
    s = crossbuck(0, 18, 44, 14)
    s += [rect(-4, -44, 8, 48, "#ECEFF1", 3, OUTLINE, 2), rect(-34, -20, 68, 18, "#263238", 9, OUTLINE, 2),
          circle(-18, -11, 7, LAMP_ON), circle(18, -11, 7, LAMP_OFF)]
    return s


def icon_present():
    return [rect(-38, -40, 76, 56, "#FFEB3B", 6, OUTLINE, 3), rect(-44, 12, 88, 18, "#FFF59D", 6, OUTLINE, 3),
            rect(-8, -40, 16, 70, "#E53935"), ellipse(-16, 38, 16, 10, "#E53935", OUTLINE, 2),
            ellipse(16, 38, 16, 10, "#E53935", OUTLINE, 2), circle(0, 34, 7, "#C62828", OUTLINE, 2)]


def icon_tunnel():
    return [poly([(-60, -36), (-48, 6), (-20, 34), (20, 34), (48, 6), (60, -36)], "#7CB342", OUTLINE, 3),
            rect(-26, -36, 52, 44, "#A1887F", 24, OUTLINE, 3), rect(-16, -36, 32, 34, "#1E1B24", 16),
            rect(-60, -42, 120, 8, "#8D939E", 3, OUTLINE, 2)]


BUTTON_ICONS = {
    "zairaisen": lambda: [pic("ride_pic_icon_train", 0, 0, 0.86)],
    "shinkansen": icon_bullet, "linear": icon_maglev, "sl": icon_steam,
    "keiteki": lambda: [pic("ride_pic_icon_horn", -6, 0, 1.25)],
    "bgchange": icon_landscape, "fumikiri": icon_crossing, "item": icon_present, "tunnel": icon_tunnel,
    "eki": lambda: [pic("ride_pic_icon_station", 0, -2, 0.78)],
}


def button_animators(lib):
    squash = [[0, 1], [0.08, 0.8], [0.2, 1.12], [0.3, 1]]
    lib.animator("ride_btn", {
        "parameters": {"tap": "bool"}, "default": "idle",
        "states": {"idle": {"length": 1, "loop": True},
                   "tap": once_state(0.3, scale=squash),
                   "used": {"length": 1, "loop": True, "alpha": [[0, 0.55]]}},
        "transitions": [{"from": "idle", "to": "tap", "when": [["tap", "true"]]},
                        {"from": "tap", "to": "used", "afterEnd": True}]})
    # A tapped station button stays where it was tapped, squashes, and shrinks away.
    lib.animator("ride_btn_eki", {
        "parameters": {"tap": "bool"}, "default": "idle",
        "states": {"idle": {"length": 1, "loop": True},
                   "tap": once_state(0.9, scale=squash + [[0.55, 1.0], [0.9, 0]], alpha=[[0, 1], [0.55, 1], [0.9, 0]])},
        "transitions": [{"from": "idle", "to": "tap", "when": [["tap", "true"]]}]})


def button_components(kind, picture):
    component, clip_field, clip, _fill, extra = BUTTON_KINDS[kind]
    fields = {"type": component, clip_field: clip}
    fields.update(extra)
    return [fields, {"type": "Button", "onClick": "onClickAct"},
            {"type": "Animator", "controller": "ride_btn_eki" if kind == "eki" else "ride_btn"},
            {"type": "SoundPlayer"}, {"type": "Sprite", "picture": picture}]


def build_buttons():
    lib = Library(GENERATED + " The ride buttons: the ride controller creates them under the canvas, below the "
                              "screen, and they rise with the train. ride_btn_25 also carries the generator of "
                              "the next set; ride_btn_bgchange_test is a test button outside the sets.")
    button_animators(lib)
    pictures = {}
    for kind, (_c, _f, _clip, fill, _extra) in BUTTON_KINDS.items():
        pictures[kind] = lib.picture("ride_pic_btn_%s" % kind, round_button(fill, BUTTON_ICONS[kind](), None,
                                                                              BUTTON_RADIUS))
    assert len(BUTTON_SET) == BUTTON_COUNT and set(BUTTON_SET) == set(BUTTON_KINDS)
    for i, kind in enumerate(BUTTON_SET):
        components = button_components(kind, pictures[kind])
        if i == GENERATOR_BUTTON:
            components.append({"type": "BTN_seisei"})
        lib.template("ride_btn_%02d" % i, {"name": "btn_%02d" % i, "position": button_place(i),
                                           "components": components})
    test = button_components("bgchange", pictures["bgchange"])
    test[0] = {"type": "BgCange_BTN_test", "horn": "horn", "ForceTest": False, "bg_shitei": 0}
    lib.template("ride_btn_bgchange_test", {"name": "btn_bgchange_test", "position": [-560, 40, 10],
                                            "components": test})
    return lib


OUTPUTS = [
    ("gen_trains.json", build_trains),
    ("gen_tiles.json", build_tiles),
    ("gen_buttons.json", build_buttons),
    ("gen_scenery.json", build_scenery),
    ("gen_ui_pictures.json", build_ui),
]


def main(argv):
    check = "--check" in argv
    stale = []
    for file_name, build in OUTPUTS:
        path = os.path.join(ASSETS, file_name)
        content = build().text()
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != content:
                        stale.append(file_name)
            except FileNotFoundError:
                stale.append(file_name)
            continue
        os.makedirs(ASSETS, exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
        print("wrote %s (%d bytes)" % (os.path.relpath(path), len(content.encode("utf-8"))))
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/gen_ride_assets.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
