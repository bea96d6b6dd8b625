"""The landscape: the eight backgrounds' parallax tiles and what stands on them."""
from .common import *  # noqa: F401,F403
from .trains import *  # noqa: F401,F403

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
