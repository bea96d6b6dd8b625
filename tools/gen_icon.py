#!/usr/bin/env python3
"""Draws the game's menu icon from its own steam locomotive.

    python3 tools/gen_icon.py            # writes packaging/icons/
    python3 tools/gen_icon.py --check    # fails if the committed icon is not what this draws

The locomotive is the ride's own picture (assets/ride/gen_trains.json, drawn by
tools/gen_ride_assets.py): its shapes are turned into SVG as the game draws them
(src/platform/Picture.h), cut off behind the cab, and set on a rounded square of
sky, grass and track. The PNGs of the hicolor theme's sizes are rendered from that
SVG with rsvg-convert (Debian's librsvg2-bin). Everything is committed, so the build
needs neither this tool nor the converter; --check only compares the SVG and the
PNGs' sizes, because PNG bytes differ between converter releases.
"""
import json
import os
import shutil
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TRAINS = os.path.join(ROOT, "assets", "ride", "gen_trains.json")
OUT = os.path.join(ROOT, "packaging", "icons")
SVG_NAME = "trainride.svg"
PNG_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]

# The dark green locomotive, in its picture's units (y up): the engine from its
# cow-catcher to the back of the cab, the smoke above it. The tender and the
# coach behind are cut off.
PICTURE = "ride_pic_sl_1_a"
CROP = (-303, -62, 269.8, 212)  # x, y, w, h
RAIL_TOP = -56
SIZE = 512
MARGIN = 16
CORNER = 100
SCALE = 1.55   # picture units to icon pixels
RAIL_Y = 398   # where the rail top lies in the icon (pixels from the top)
SKY, GRASS, GRASS_EDGE = "#8ED3F5", "#7CC96B", "#5AA04C"
BALLAST, SLEEPER, RAIL = "#B9AE9C", "#7A5A40", "#5C6370"
OUTLINE = "#2B2B3A"
DEFAULT_OUTLINE_WIDTH = 3  # as the game draws an outline whose width is not given
LINE_OUTLINE_MARGIN = 2    # a line's outline shows this far beyond each side


def num(v):
    r = round(float(v), 2)
    return str(int(r)) if r == int(r) else repr(r)


def paint(attribute, colour):
    """SVG paint from "#RRGGBB[AA]": the alpha as its own opacity attribute."""
    colour = colour.upper()
    out = ' %s="%s"' % (attribute, colour[:7])
    if len(colour) == 9:
        out += ' %s-opacity="%s"' % (attribute, num(int(colour[7:9], 16) / 255))
    return out


class Drawing:
    """SVG elements of a picture, in its own units, y up, nested pictures placed."""

    def __init__(self, pictures):
        self.pictures = pictures
        self.elements = []

    def picture(self, name, at=(0, 0), scale=1.0, depth=0):
        if depth > 8:
            raise ValueError("pictures nest too deep at " + name)
        for shape in self.pictures[name]["shapes"]:
            self.shape(shape, at, scale, depth)

    def shape(self, s, at, scale, depth):
        x = lambda v: num(at[0] + v * scale)
        y = lambda v: num(at[1] + v * scale)
        d = lambda v: num(v * scale)
        fill = paint("fill", s["fill"]) if "fill" in s else ' fill="none"'
        stroke = ""
        if "outline" in s and "line" not in s:
            stroke = paint("stroke", s["outline"]) + ' stroke-width="%s" stroke-linejoin="round"' % d(
                s.get("width", DEFAULT_OUTLINE_WIDTH))
        if "rect" in s:
            rx, ry, w, h = s["rect"]
            radius = min(s.get("radius", 0), w / 2, h / 2)
            corner = ' rx="%s"' % d(radius) if radius > 0 else ""
            self.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s%s/>' % (x(rx), y(ry), d(w), d(h), corner, fill, stroke))
        elif "circle" in s:
            cx, cy, r = s["circle"]
            self.add('<circle cx="%s" cy="%s" r="%s"%s%s/>' % (x(cx), y(cy), d(r), fill, stroke))
        elif "ellipse" in s:
            cx, cy, rx, ry = s["ellipse"]
            self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (x(cx), y(cy), d(rx), d(ry), fill, stroke))
        elif "polygon" in s:
            points = " ".join("%s,%s" % (x(px), y(py)) for px, py in s["polygon"])
            self.add('<polygon points="%s"%s%s/>' % (points, fill, stroke))
        elif "line" in s:
            points = " ".join("%s,%s" % (x(px), y(py)) for px, py in s["line"])
            width = s.get("width", 1)
            round_ends = ' fill="none" stroke-linecap="round" stroke-linejoin="round"'
            if "outline" in s:
                self.add('<polyline points="%s"%s%s stroke-width="%s"/>' % (
                    points, round_ends, paint("stroke", s["outline"]), d(width + 2 * LINE_OUTLINE_MARGIN)))
            if "fill" in s:
                self.add('<polyline points="%s"%s%s stroke-width="%s"/>' % (
                    points, round_ends, paint("stroke", s["fill"]), d(width)))
        elif "picture" in s:
            px, py = s.get("at", [0, 0])
            self.picture(s["picture"], (at[0] + px * scale, at[1] + py * scale), scale * s.get("scale", 1), depth + 1)
        elif "text" in s:
            raise ValueError("the icon's picture has text, which this tool does not draw")

    def add(self, element):
        self.elements.append(element)


def icon_svg(pictures):
    train = Drawing(pictures)
    train.picture(PICTURE)
    cx, cy, cw, ch = CROP
    # Picture units (y up) to icon pixels (y down), the engine centred.
    tx = SIZE / 2 - (cx + cw / 2) * SCALE
    ty = RAIL_Y + RAIL_TOP * SCALE
    inner = SIZE - 2 * MARGIN
    ground = RAIL_Y - 22
    sleepers = "\n".join(
        '<rect x="%s" y="%s" width="18" height="12" rx="3" fill="%s"/>' % (num(sx), num(RAIL_Y + 2), SLEEPER)
        for sx in range(MARGIN + 14, SIZE - MARGIN, 44))
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (SIZE, SIZE, SIZE, SIZE),
        '<title>Train Ride</title>',
        '<defs>',
        '<clipPath id="square"><rect x="%d" y="%d" width="%d" height="%d" rx="%d"/></clipPath>' % (
            MARGIN, MARGIN, inner, inner, CORNER),
        '<clipPath id="engine"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>' % (
            num(cx), num(cy), num(cw), num(ch)),
        '</defs>',
        '<g clip-path="url(#square)">',
        '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (SIZE, SIZE, SKY),
        '<path d="M0 %s Q%s %s %d %s V%d H0 Z" fill="%s"/>' % (
            num(ground), num(SIZE / 2), num(ground - 40), SIZE, num(ground), SIZE, GRASS),
        '<rect x="0" y="%s" width="%d" height="%d" fill="%s"/>' % (num(RAIL_Y - 4), SIZE, 24, BALLAST),
        sleepers,
        '<rect x="0" y="%s" width="%d" height="6" fill="%s"/>' % (num(RAIL_Y - 3), SIZE, RAIL),
        '<rect x="0" y="%s" width="%d" height="%d" fill="%s"/>' % (num(RAIL_Y + 20), SIZE, SIZE, GRASS_EDGE),
        '<g transform="matrix(%s 0 0 %s %s %s)" clip-path="url(#engine)">' % (
            num(SCALE), num(-SCALE), num(tx), num(ty)),
        "\n".join(train.elements),
        '</g>',
        '</g>',
        '<rect x="%s" y="%s" width="%d" height="%d" rx="%d" fill="none" stroke="%s" stroke-width="4"/>' % (
            num(MARGIN + 2), num(MARGIN + 2), inner - 4, inner - 4, CORNER - 2, OUTLINE),
        '</svg>',
        '',
    ])


def png_size(path):
    """Width and height from a PNG's header, or None."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def png_path(size):
    return os.path.join(OUT, "%dx%d" % (size, size), "trainride.png")


def check(svg):
    stale = []
    svg_path = os.path.join(OUT, SVG_NAME)
    try:
        with open(svg_path, encoding="utf-8") as f:
            if f.read() != svg:
                stale.append(os.path.relpath(svg_path, ROOT))
    except FileNotFoundError:
        stale.append(os.path.relpath(svg_path, ROOT))
    for size in PNG_SIZES:
        if png_size(png_path(size)) != (size, size):
            stale.append(os.path.relpath(png_path(size), ROOT))
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/gen_icon.py)")
        return 1
    return 0


def write(svg):
    converter = shutil.which("rsvg-convert")
    if not converter:
        print("rsvg-convert is missing: apt-get install librsvg2-bin", file=sys.stderr)
        return 1
    svg_path = os.path.join(OUT, SVG_NAME)
    os.makedirs(OUT, exist_ok=True)
    with open(svg_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg)
    print("wrote " + os.path.relpath(svg_path, ROOT))
    for size in PNG_SIZES:
        path = png_path(size)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run([converter, "--width", str(size), "--height", str(size), "--output", path, svg_path], check=True)
        print("wrote " + os.path.relpath(path, ROOT))
    return 0


def main(argv):
    with open(TRAINS, encoding="utf-8") as f:
        pictures = json.load(f)["pictures"]
    svg = icon_svg(pictures)
    return check(svg) if "--check" in argv else write(svg)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
