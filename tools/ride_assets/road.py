"""The road: the two car lines' 60 cars, the three buses, the bus stop and the stop-request sign."""
from .common import *  # noqa: F401,F403

# ---------------------------------------------------------------------------
# Road traffic, drawn at 64 picture units per world unit and facing left (the
# front on the left): the car lines mirror a car that drives right. The
# origin is the middle of the vehicle, GROUND below it the road under its
# wheels, so that a car placed in its lane stands on the road.
# ---------------------------------------------------------------------------

GROUND = -19
OUTLINE = "#2B2B3A"
GLASS = "#CDEBFA"
GLASS_EDGE = "#5B7C99"
TYRE = "#33333D"
HUB = "#CFD8DC"
HEAD_LAMP = "#FFF59D"
TAIL_LAMP = "#E53935"
ROAD_SCALE = [1 / 64, 1 / 64, 1]
HEART = "traffic_heart_get"

PALETTE = ["#E53935", "#1E88E5", "#FDD835", "#43A047", "#FB8C00", "#8E24AA", "#F06292",
           "#00897B", "#4FC3F7", "#F5F5F0", "#9CCC65", "#8D6E63", "#3949AB", "#B0BEC5"]
TAXI_COLOURS = ["#FDD835", "#FB8C00", "#43A047", "#F5F5F0", "#3949AB"]


# --- parts ------------------------------------------------------------------

def wheel(cx, r):
    return [circle(cx, GROUND + r, r, TYRE, OUTLINE, 2), circle(cx, GROUND + r, r * 0.5, HUB, "#90A4AE", 1.2),
            circle(cx, GROUND + r, r * 0.16, "#78909C")]


def arch(cx, r, colour):
    """The dark wheel arch the wheel sits in."""
    return ellipse(cx, GROUND + r + 1, r + 4, r + 3, dark(colour, 0.65))


def lerp(a, b, t):
    return a + (b - a) * t


def panes(left_low, left_high, right_low, right_high, y_low, y_high, count, pillar=5):
    """Window panes across a slanted band: the left and right edges run from
    their low x (at y_low) to their high x (at y_high); `count` panes with
    pillars between them."""
    out = []
    for k in range(count):
        a, b = k / count, (k + 1) / count
        lo_l, lo_r = lerp(left_low, right_low, a), lerp(left_low, right_low, b)
        hi_l, hi_r = lerp(left_high, right_high, a), lerp(left_high, right_high, b)
        if k:
            lo_l, hi_l = lo_l + pillar / 2, hi_l + pillar / 2
        if k + 1 < count:
            lo_r, hi_r = lo_r - pillar / 2, hi_r - pillar / 2
        out.append(poly([(lo_l, y_low), (hi_l, y_high), (hi_r, y_high), (lo_r, y_low)], GLASS, GLASS_EDGE, 1.5))
    return out


def lamps(x0, x1, y):
    return [ellipse(x0 + 3, y, 4, 5, HEAD_LAMP, OUTLINE, 1.2), rect(x1 - 5, y - 5, 5, 10, TAIL_LAMP, 2)]


def bumpers(x0, x1, y):
    grey = "#90A4AE"
    return [rect(x0 - 3, y - 4, 16, 8, grey, 3, OUTLINE, 1.2), rect(x1 - 13, y - 4, 16, 8, grey, 3, OUTLINE, 1.2)]


def door_line(x, y_low, y_high, colour):
    return [line([(x, y_low), (x, y_high)], dark(colour, 0.3), 1.5),
            rect(x + 4, y_high - 8, 8, 3, dark(colour, 0.3), 1.5)]


def cabin_car(L, colour, clearance, belt, roof, hood, rake, trunk, rake_back, wheel_r, windows=2, inset=None):
    """A car in side view: the lower body up to the belt, the cabin with its
    windscreen rake at the front and its rear window rake at the back."""
    x0, x1 = -L / 2, L / 2
    yb, yh, yr = GROUND + clearance, GROUND + belt, GROUND + roof
    edge = dark(colour, 0.5)
    outline_ = [(x0 + 5, yb), (x0, yb + 7), (x0, yh - 7), (x0 + 7, yh), (x0 + hood, yh + 2),
                (x0 + hood + rake, yr - 3), (x0 + hood + rake + 6, yr), (x1 - trunk - rake_back - 6, yr),
                (x1 - trunk - rake_back, yr - 3), (x1 - trunk, yh + 2), (x1 - 6, yh), (x1, yh - 6), (x1, yb + 6),
                (x1 - 5, yb)]
    inset = inset if inset is not None else wheel_r + 14
    s = [arch(x0 + inset, wheel_r, colour), arch(x1 - inset, wheel_r, colour)]
    s.append(poly(outline_, colour, edge, 2.5))
    s += panes(x0 + hood + 6, x0 + hood + rake + 5, x1 - trunk - 6, x1 - trunk - rake_back - 5, yh + 5, yr - 6,
               windows)
    s += lamps(x0, x1, yh - 9)
    s += bumpers(x0, x1, yb + 5)
    for k in range(1, windows):
        s += door_line(lerp(x0 + hood + 6, x1 - trunk - 6, k / windows), yb + 6, yh, colour)
    s += wheel(x0 + inset, wheel_r) + wheel(x1 - inset, wheel_r)
    return s


# --- the kinds of car -------------------------------------------------------
# Each kind is drawn from its body colour and a size factor.

def kei(c, f):
    return cabin_car(92 * f, c, 5, 24, 66, 10, 12, 4, 4, 10, 2)


def sedan(c, f):
    return cabin_car(136 * f, c, 6, 30, 58, 34, 18, 26, 14, 12)


def hatchback(c, f):
    return cabin_car(116 * f, c, 6, 30, 60, 26, 18, 6, 12, 12)


def taxi(c, f):
    s = cabin_car(138 * f, c, 6, 30, 58, 34, 18, 26, 14, 12)
    x0 = -138 * f / 2
    roof_mid = x0 + 34 + 18 + (138 * f - 34 - 18 - 26 - 14) / 2
    s.append(rect(roof_mid - 14, GROUND + 58, 28, 12, "#FFFFFF", 4, OUTLINE, 1.5))
    s.append(rect(roof_mid - 10, GROUND + 61, 20, 6, "#E53935", 2))
    for k in range(8):  # the chequered band along the doors
        s.append(rect(x0 + 14 + k * 14 * f, GROUND + 18, 7 * f, 6, OUTLINE if k % 2 else "#FFFFFF"))
    return s


def minivan(c, f):
    s = cabin_car(150 * f, c, 6, 30, 74, 22, 20, 4, 6, 12, 3)
    s.append(rect(-150 * f / 2 + 26, GROUND + 74, 70 * f, 4, dark(c, 0.35), 2))  # roof rails
    return s


def sports(c, f):
    L = 150 * f
    s = [rect(L / 2 - 20, GROUND + 20, 6, 20, dark(c, 0.4))]  # the spoiler's post, behind the body
    s += cabin_car(L, c, 4, 20, 48, 56, 24, 22, 18, 12, 1, inset=28)
    s.append(rect(L / 2 - 28, GROUND + 38, 30, 5, dark(c, 0.4), 2, OUTLINE, 1.2))  # the spoiler
    s.append(rect(-L / 2 + 46, GROUND + 12, L - 92, 4, "#FFFFFF", 2))  # a racing stripe between the wheels
    return s


def pickup(c, f):
    L = 156 * f
    x0, x1 = -L / 2, L / 2
    edge = dark(c, 0.5)
    s = [arch(x0 + 28, 13, c), arch(x1 - 30, 13, c)]
    s.append(rect(x0 + L * 0.48, GROUND + 6, L * 0.52, 32, c, 4, edge, 2.5))  # the open bed
    s.append(rect(x0 + L * 0.5, GROUND + 36, L * 0.46, 4, dark(c, 0.3), 2))
    s.append(rect(x0 + L * 0.6, GROUND + 38, 22, 14, "#A1887F", 2, "#5D4037", 1.5))  # a crate in the bed
    s.append(poly([(x0 + 5, GROUND + 6), (x0, GROUND + 13), (x0, GROUND + 32), (x0 + 30, GROUND + 36),
                   (x0 + 40, GROUND + 64), (x0 + L * 0.5, GROUND + 64), (x0 + L * 0.5, GROUND + 6)], c, edge, 2.5))
    s += panes(x0 + 36, x0 + 44, x0 + L * 0.5 - 6, x0 + L * 0.5 - 6, GROUND + 38, GROUND + 58, 1)
    s += lamps(x0, x1, GROUND + 26) + bumpers(x0, x1, GROUND + 10)
    s += wheel(x0 + 28, 13) + wheel(x1 - 30, 13)
    return s


def box_truck(c, f):
    L = 190 * f
    x0, x1 = -L / 2, L / 2
    box = light(c, 0.75)
    s = [arch(x0 + 28, 14, c), arch(x1 - 34, 14, c)]
    s.append(rect(x0 + 52, GROUND + 14, L - 52, 84, box, 4, dark(c, 0.5), 2.5))  # the box
    s.append(rect(x0 + 52, GROUND + 44, L - 52, 14, c))
    s.append(circle(x0 + 52 + (L - 52) / 2, GROUND + 78, 10, c, dark(c, 0.5), 1.5))  # the firm's badge
    s.append(poly([(x0 + 5, GROUND + 8), (x0, GROUND + 14), (x0, GROUND + 60), (x0 + 10, GROUND + 78),
                   (x0 + 50, GROUND + 78), (x0 + 50, GROUND + 8)], c, dark(c, 0.5), 2.5))  # the cab
    s += panes(x0 + 8, x0 + 14, x0 + 44, x0 + 44, GROUND + 48, GROUND + 72, 1)
    s.append(rect(x0 + 50, GROUND + 8, L - 50, 8, "#546E7A", 2))
    s += lamps(x0, x1, GROUND + 30) + bumpers(x0, x1, GROUND + 12)
    s += wheel(x0 + 28, 14) + wheel(x1 - 34, 14) + wheel(x1 - 64, 14)
    return s


def tanker(c, f):
    L = 200 * f
    x0, x1 = -L / 2, L / 2
    tank = "#CFD8DC"
    s = [arch(x0 + 28, 14, c)]
    s.append(rect(x0 + 54, GROUND + 16, L - 56, 62, tank, 30, "#607D8B", 2.5))  # the tank
    s.append(rect(x0 + 60, GROUND + 40, L - 68, 12, c))
    for k in range(3):
        s.append(line([(x0 + 54 + (k + 1) * (L - 56) / 4, GROUND + 20), (x0 + 54 + (k + 1) * (L - 56) / 4,
                                                                          GROUND + 74)], "#90A4AE", 2))
    s.append(rect(x0 + 52, GROUND + 8, L - 52, 9, "#546E7A", 2))
    s.append(poly([(x0 + 5, GROUND + 8), (x0, GROUND + 14), (x0, GROUND + 56), (x0 + 12, GROUND + 74),
                   (x0 + 50, GROUND + 74), (x0 + 50, GROUND + 8)], c, dark(c, 0.5), 2.5))
    s += panes(x0 + 10, x0 + 16, x0 + 44, x0 + 44, GROUND + 44, GROUND + 68, 1)
    s += lamps(x0, x1, GROUND + 28) + bumpers(x0, x1, GROUND + 12)
    s += wheel(x0 + 28, 14) + wheel(x1 - 30, 14) + wheel(x1 - 60, 14)
    return s


def camper(c, f):
    L = 170 * f
    s = cabin_car(L, "#F5F5F0" if c != "#F5F5F0" else "#FFE0B2", 6, 34, 80, 24, 18, 4, 4, 13, 3)
    x0 = -L / 2
    s.append(rect(x0 + 40, GROUND + 80, L * 0.5, 12, "#ECEFF1", 6, "#90A4AE", 1.5))  # the roof bump
    s.append(rect(x0 + 8, GROUND + 22, L - 16, 6, c))
    s.append(rect(x0 + 8, GROUND + 30, L - 16, 3, dark(c, 0.2)))
    return s


def jeep(c, f):
    L = 128 * f
    s = cabin_car(L, c, 10, 36, 72, 24, 8, 6, 2, 15, 2, inset=26)
    x1 = L / 2
    s.append(circle(x1 + 4, GROUND + 42, 14, TYRE, OUTLINE, 2))  # the spare wheel
    s.append(circle(x1 + 4, GROUND + 42, 6, HUB))
    s.append(rect(-L / 2 + 30, GROUND + 74, L - 50, 5, "#546E7A", 2))  # the roof rack
    return s


def beetle(c, f):
    L = 120 * f
    x0, x1 = -L / 2, L / 2
    edge = dark(c, 0.5)
    dome = [(x0 + 2, GROUND + 12), (x0, GROUND + 22)]
    dome += bezier((x0, GROUND + 22), (x0 + L * 0.2, GROUND + 70), (x0 + L * 0.55, GROUND + 66), 10)
    dome += bezier((x0 + L * 0.55, GROUND + 66), (x1 + 4, GROUND + 62), (x1, GROUND + 14), 10)
    dome += [(x1 - 4, GROUND + 8), (x0 + 6, GROUND + 8)]
    s = [poly(dome, c, edge, 2.5)]
    s += panes(x0 + L * 0.28, x0 + L * 0.38, x0 + L * 0.72, x0 + L * 0.62, GROUND + 36, GROUND + 56, 2)
    for cx in (x0 + 24, x1 - 24):  # the round wings over the wheels
        s.append(ellipse(cx, GROUND + 18, 22, 16, dark(c, 0.15), edge, 2))
    s += wheel(x0 + 24, 11) + wheel(x1 - 24, 11)
    s.append(circle(x0 + 6, GROUND + 26, 6, HEAD_LAMP, OUTLINE, 1.2))
    s += bumpers(x0, x1, GROUND + 10)
    return s


KINDS = [kei, sedan, hatchback, taxi, minivan, sports, pickup, box_truck, tanker, camper, jeep, beetle]
# Each kind's horn: small cars toot high, trucks blare low.
HORNS = {"kei": "car_horn_9", "sedan": "car_horn_1", "hatchback": "car_horn_3", "taxi": "car_horn_5",
         "minivan": "car_horn_2", "sports": "car_horn_6", "pickup": "car_horn_10", "box_truck": "car_horn_4",
         "tanker": "car_horn_8", "camper": "car_horn_10", "jeep": "car_horn_2", "beetle": "car_horn_7"}
CARS_PER_KIND = 5


def car_design(i):
    """Car i: its kind, body colour and size. The five cars of a kind differ
    in colour and a little in size."""
    k, j = i // CARS_PER_KIND, i % CARS_PER_KIND
    kind = KINDS[k]
    colour = TAXI_COLOURS[j] if kind is taxi else PALETTE[(k * 5 + j * 3) % len(PALETTE)]
    size = 0.92 + 0.04 * ((j * 2) % CARS_PER_KIND)
    return kind, colour, size


def bob(lib, name, length, lift):
    return lib.animator(name, {"default": "run", "states": {"run": {
        "length": length, "loop": True, "offset": [[0, 0, 0], [length / 2, 0, lift], [length, 0, 0]]}},
        "transitions": []})


def car_template(lib, name, tag, picture, horn, animator):
    return lib.template(name, {
        "name": name, "tag": tag, "scale": ROAD_SCALE,
        "components": [
            {"type": "Sprite", "picture": picture},
            {"type": "Animator", "controller": animator},
            {"type": "car_tap", "se": horn, "heart_get": HEART},
            {"type": "Button", "onClick": "onClickAct"}, {"type": "SoundPlayer"},
        ]})


# --- the buses, their stop and the stop-request sign ---------------------------

BUS_LOOKS = [  # body, band, roof, front: a city bus, a blue one, a round-nosed country bus
    {"body": "#F5F5F0", "band": "#43A047", "roof": "#2E7D32", "round": False},
    {"body": "#E3F2FD", "band": "#1E88E5", "roof": "#1565C0", "round": False},
    {"body": "#FFB74D", "band": "#F5F5F0", "roof": "#E65100", "round": True},
]


def bus_picture(look):
    L, H = 272, 112
    x0, x1 = -L / 2, L / 2
    yb, yt = GROUND + 8, GROUND + 8 + H
    body, edge = look["body"], dark(look["band"], 0.45)
    s = [arch(x0 + 44, 15, look["band"]), arch(x1 - 48, 15, look["band"])]
    nose = 26 if look["round"] else 8
    s.append(poly([(x0 + 6, yb), (x0, yb + 8), (x0, yt - nose - 4), (x0 + nose, yt), (x1 - 8, yt), (x1, yt - 8),
                   (x1, yb + 8), (x1 - 6, yb)], body, edge, 2.5))
    s.append(rect(x0 + 2, yb + 14, L - 4, 16, look["band"]))  # the band below the windows
    s.append(rect(x0 + nose + 6, yt - 7, L - nose - 18, 7, look["roof"], 3))
    # The windscreen and the destination board above it.
    s.append(poly([(x0 + 4, yb + 40), (x0 + 4, yt - nose - 6), (x0 + nose + 2, yt - 12), (x0 + 26, yt - 12),
                   (x0 + 26, yb + 40)], "#2F4A66", OUTLINE, 1.5))
    s.append(rect(x0 + 10, yt - 24, 14, 8, "#FFCA28", 1))
    # The front door, then a row of windows, then the middle door.
    s.append(rect(x0 + 32, yb + 4, 30, H - 22, "#B3E5FC", 3, GLASS_EDGE, 1.5))
    s.append(line([(x0 + 47, yb + 6), (x0 + 47, yt - 20)], GLASS_EDGE, 1.5))
    s += panes(x0 + 68, x0 + 68, x1 - 70, x1 - 70, yb + 42, yt - 14, 5, 7)
    s.append(rect(x1 - 64, yb + 4, 28, H - 22, "#B3E5FC", 3, GLASS_EDGE, 1.5))
    s.append(rect(x1 - 30, yb + 42, 24, H - 56, GLASS, 3, GLASS_EDGE, 1.5))
    s += lamps(x0, x1, yb + 22) + bumpers(x0, x1, yb + 4)
    s.append(circle(x0 + 46, yt + 4, 4, "#FFCA28"))  # the stop lamp on the roof
    s += wheel(x0 + 44, 15) + wheel(x1 - 48, 15)
    return s


# The stop stands on the pavement: its foot lies 56 units below its origin.
STOP_FOOT = -56


def bus_stop_picture():
    s = [ellipse(0, STOP_FOOT + 2, 20, 5, "#00000033"),
         rect(-14, STOP_FOOT, 28, 10, "#9E9E9E", 3, "#616161", 1.5),  # the weighted foot
         rect(-3, STOP_FOOT + 8, 6, 110, "#B0BEC5", 2, "#607D8B", 1.5),  # the pole
         rect(4, STOP_FOOT + 46, 26, 34, "#FFFFFF", 3, "#607D8B", 1.5)]  # the timetable
    for k in range(4):
        s.append(rect(8, STOP_FOOT + 50 + k * 7, 18, 3, "#90A4AE", 1))
    s += [circle(0, STOP_FOOT + 130, 22, "#E53935", "#8E2A2A", 2.5),
          circle(0, STOP_FOOT + 130, 16, "#FFFFFF"),
          # a small bus on the sign
          rect(-11, STOP_FOOT + 124, 22, 13, "#1E88E5", 3),
          rect(-8, STOP_FOOT + 131, 6, 4, "#FFFFFF", 1), rect(0, STOP_FOOT + 131, 6, 4, "#FFFFFF", 1),
          circle(-6, STOP_FOOT + 123, 2.5, OUTLINE), circle(6, STOP_FOOT + 123, 2.5, OUTLINE)]
    return s


def stop_sign_picture():
    """The stop-request sign: the lit panel of the bus's button with a bell on
    it, no words, so that it reads the same in either language."""
    bell = ([(-16, -2)] + bezier((-16, -2), (-16, 34), (0, 34), 6) + bezier((0, 34), (16, 34), (16, -2), 6) +
            [(21, -7), (-21, -7)])
    s = [rect(-90, -80, 180, 160, "#3A2F5B", 30, "#1A1A2E", 3),
         rect(-80, -70, 160, 140, "#FFF3C4", 24),
         circle(0, 0, 58, with_alpha("#FFB74D", 0.45)),
         circle(0, 0, 48, "#FF7043", "#BF360C", 3),
         circle(0, 0, 38, "#FF8A65"),
         poly([(x, y - 6) for x, y in bell], "#FFFFFF", "#BF360C", 1.5),
         circle(0, -17, 6, "#FFFFFF", "#BF360C", 1.5)]
    for dx in (-1, 1):  # the bell rings
        s.append(line([(dx * 62, 14), (dx * 70, 24)], "#FF7043", 4))
        s.append(line([(dx * 64, -4), (dx * 74, -4)], "#FF7043", 4))
    return s


def build_road():
    lib = Library(GENERATED + " The road in front of the railway: 60 cars, each as a template of both car lines "
                              "(tags car_0 and car_1), drawn facing left; the three buses (tag bus) with the bus "
                              "stop (tag busStop) and the stop-request sign (tag tomari) they bring. The heart a "
                              "lucky tap shows is traffic/traffic.json's traffic_heart_get, which removes itself.")
    car_run = bob(lib, "road_car_run", 0.4, 0.02)
    bus_run = bob(lib, "road_bus_run", 0.5, 0.025)
    seen = set()
    for i in range(60):
        kind, colour, size = car_design(i)
        assert (kind.__name__, colour) not in seen, ("two cars look the same", i)
        seen.add((kind.__name__, colour))
        p = lib.picture("road_pic_car_%02d" % i, kind(colour, size))
        for line_ in (0, 1):
            car_template(lib, "road_car_%d_%02d" % (line_, i), "car_%d" % line_, p, HORNS[kind.__name__], car_run)
    stop = lib.picture("road_pic_bus_stop", bus_stop_picture())
    lib.template("road_bus_stop", {"name": "bus_stop", "tag": "busStop", "position": [-16.3, -3.27, 5],
                                   "scale": ROAD_SCALE, "components": [{"type": "Sprite", "picture": stop}]})
    sign = lib.picture("road_pic_stop_sign", stop_sign_picture())
    pop = lib.animator("road_stop_sign_pop", {"default": "pop", "states": {"pop": {
        "length": 1.0, "loop": False, "scale": [[0, 0.4], [0.12, 1.15], [0.25, 1]],
        "alpha": [[0, 1], [0.8, 1], [1.0, 0.3]]}}, "transitions": []})
    lib.template("road_stop_sign", {"name": "tomari", "tag": "tomari", "position": [0, 0, 5], "scale": ROAD_SCALE,
                                    "components": [{"type": "Sprite", "picture": sign},
                                                   {"type": "Animator", "controller": pop}]})
    for i, look in enumerate(BUS_LOOKS):
        p = lib.picture("road_pic_bus_%d" % i, bus_picture(look))
        name = "road_bus_%d" % i
        lib.template(name, {
            "name": name, "tag": "bus", "scale": ROAD_SCALE,
            "components": [
                {"type": "Sprite", "picture": p},
                {"type": "Animator", "controller": bus_run},
                {"type": "bus_tap", "se": "bus_bell", "BusStop": "road_bus_stop", "BusStopBtn": "road_stop_sign",
                 "heart_get": HEART},
                {"type": "Button", "onClick": "onClickAct"}, {"type": "SoundPlayer"},
            ]})
    return lib
