"""Scenery that passes the train: stations, hills, level crossings, items, effects, gauge."""
from .common import *  # noqa: F401,F403
from .trains import *  # noqa: F401,F403
from .tiles import *  # noqa: F401,F403
from .ui import *  # noqa: F401,F403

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
# Right of the heart button, so that the gauge lies clear of the hearts' corner.
GAUGE_PLACE = [24, 292, 5]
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
            "name": "ekigage_%d" % entry, "tag": "ekigage", "anchor": "top", "position": GAUGE_PLACE,
            "components": [{"type": "Sprite", "picture": p}]}))
    # What a station call shows at once: the station with a chime, popping up and away.
    p = lib.picture("ride_pic_ekigage_call", [
        circle(0, -4, 64, with_alpha("#000000", 0.18)), circle(0, 0, 64, "#FFF8E1", "#E65100", 4),
        pic("ride_pic_icon_station", 0, -4, 0.8)] + note(52, 38, 1.0, "#E65100") + note(-56, 44, 0.8, "#E65100"))
    anim = lib.animator("ride_ekigage_call", {"default": "pop", "states": {"pop": once_state(
        1.6, scale=[[0, 0.2], [0.2, 1.15], [0.35, 1], [1.3, 1], [1.6, 0.6]], alpha=[[0, 1], [1.3, 1], [1.6, 0]])},
        "transitions": []})
    lib.template("ride_ekigage_call", {"name": "ekigage_call", "anchor": "top", "position": [0, 176, 4], "components": [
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
        lib.template("ride_moji_%02d" % label, {"name": "moji_%02d" % label, "tag": "moji", "anchor": "top-right",
                                                 "position": COMPASS_PLACE,
                                                 "components": [{"type": "Sprite", "picture": p}]})
    return lib
