"""Shapes, colours, the seeded number source and the Library that writes one asset file."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS_ROOT = os.path.join(os.path.dirname(HERE), "assets")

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
