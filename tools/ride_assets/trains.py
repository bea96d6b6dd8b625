"""The trains: conventional line, bullet trains, maglev, steam locomotives, and their templates."""
from .common import *  # noqa: F401,F403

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
