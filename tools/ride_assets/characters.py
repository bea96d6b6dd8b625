"""The sirens, the works vehicles and the surprise characters: three emergency
vehicles with their siren lights, ten works vehicles, the UFO and its
explosion, the dinosaur and three acorns, with their templates."""
from .common import *  # noqa: F401,F403

# ---------------------------------------------------------------------------
# Drawn at 64 picture units per world unit. A vehicle's origin stands a
# little above the bottom of its wheels (y -22), so that the lane heights put
# the wheels on the road. Emergency vehicles face left (their front at -x),
# works vehicles face right.
# ---------------------------------------------------------------------------

SCALE = [1 / UNITS, 1 / UNITS, 1]
# Works vehicles are drawn with their booms and arms at the size of the
# road's vehicles and shown smaller, so that they fit the verge behind the
# road without hiding the train; the acorns are shown a little larger than
# drawn, for small fingers.
WORKS_SCALE = [0.8 / UNITS, 0.8 / UNITS, 1]
ACORN_SCALE = [1.3 / UNITS, 1.3 / UNITS, 1]
INK = "#2B2B3A"
GLASS = "#CDEBFA"
GLASS_EDGE = "#5B7C99"
TYRE = "#33333D"
HUB = "#C9CED6"
WHEEL_Y = -11
HEART = "traffic_heart_get"

def tyre(cx, r=11, cy=None):
    cy = WHEEL_Y - 11 + r if cy is None else cy
    return [circle(cx, cy, r, TYRE, INK, 1.5), circle(cx, cy, r * 0.42, HUB)]


def tracks(x0, x1, y0=-22, h=22, fill="#3E3E48"):
    """A crawler track with its rollers, from x0 to x1."""
    out = [rect(x0, y0, x1 - x0, h, fill, h / 2, INK, 2)]
    n = max(2, int((x1 - x0) // 24))
    for i in range(n):
        cx = x0 + h / 2 + i * (x1 - x0 - h) / (n - 1)
        out.append(circle(cx, y0 + h / 2, h * 0.3, "#8A8A94", INK, 1))
    return out


def window(x, y, w, h, r=4):
    return rect(x, y, w, h, GLASS, r, GLASS_EDGE, 1.5)


def beacon(cx, cy, on, colour="#FF9800"):
    """The amber lamp on a works vehicle's roof."""
    return [rect(cx - 5, cy, 10, 7, colour if on else dark(colour, 0.3), 3, INK, 1)]


# --- emergency vehicles --------------------------------------------------------

def light_bar(x, y, w, colours, lit):
    """A roof light bar of two lamps; `lit` is which lamp is on (None: both off)."""
    half = w / 2
    out = [rect(x - 2, y, w + 4, 4, "#4B4F58", 1)]
    for i, c in enumerate(colours):
        on = lit == i
        lx = x + i * half
        if on:
            out.append(circle(lx + half / 2, y + 9, half * 0.9, with_alpha(light(c, 0.3), 0.45)))
        out.append(rect(lx, y + 3, half - 1, 10, c if on else dark(c, 0.35), 3, INK, 1.2))
        if on:
            out.append(rect(lx + 3, y + 8, half - 7, 3, with_alpha("#FFFFFF", 0.8), 1))
    return out


def fire_engine(lit):
    red, deep = "#E53935", "#B71C1C"
    s = [rect(-110, -14, 220, 12, "#4B4F58", 3)]
    s.append(rect(-52, -8, 162, 62, red, 6, dark(red, 0.5), 2.5))
    s.append(poly([(-112, -8), (-112, 36), (-98, 62), (-50, 62), (-50, -8)], red, dark(red, 0.5), 2.5))
    s.append(poly([(-106, 30), (-94, 54), (-62, 54), (-62, 30)], GLASS, GLASS_EDGE, 1.5))
    s.append(rect(-112, 4, 222, 7, "#FFFFFF"))
    for i in range(4):  # equipment lockers
        s.append(rect(-44 + i * 38, 16, 32, 32, deep, 3, dark(red, 0.55), 1.5))
        s.append(rect(-34 + i * 38, 30, 12, 3, HUB, 1))
    # The ladder on the roof.
    s.append(line([(-40, 66), (104, 66)], "#ECEFF1", 3))
    s.append(line([(-40, 78), (104, 78)], "#ECEFF1", 3))
    for i in range(11):
        x = -36 + i * 14
        s.append(line([(x, 66), (x, 78)], "#ECEFF1", 2))
    s.append(rect(96, 54, 10, 12, "#78909C", 2))
    s.append(circle(-108, 0, 5, "#FFF59D", INK, 1.2))
    s += light_bar(-92, 62, 34, ["#FF1744", "#FF1744"], lit)
    for cx in (-82, 40, 80):
        s += tyre(cx)
    return s


def ambulance(lit):
    white, red = "#FAFAFA", "#E53935"
    s = [rect(-100, -14, 200, 12, "#4B4F58", 3)]
    s.append(rect(-58, -8, 158, 84, white, 8, "#78909C", 2.5))
    s.append(poly([(-104, -8), (-104, 32), (-84, 58), (-56, 58), (-56, -8)], white, "#78909C", 2.5))
    s.append(poly([(-98, 28), (-82, 50), (-62, 50), (-62, 28)], GLASS, GLASS_EDGE, 1.5))
    s.append(rect(-104, 10, 204, 10, red))
    s.append(rect(-40, 30, 26, 26, GLASS, 4, GLASS_EDGE, 1.5))
    s.append(rect(44, 32, 10, 34, red))  # the red cross
    s.append(rect(32, 44, 34, 10, red))
    s.append(rect(80, -4, 16, 58, "#ECEFF1", 2, "#78909C", 1.5))  # rear door
    s.append(circle(-100, 2, 5, "#FFF59D", INK, 1.2))
    s += light_bar(-84, 58, 30, ["#FF1744", "#FF1744"], lit)
    for cx in (-70, 64):
        s += tyre(cx, 12)
    return s


def police_car(lit):
    black, white = "#263238", "#FAFAFA"
    body = [(-96, -8), (-96, 18), (-84, 26), (-50, 28), (-26, 52), (40, 52), (62, 28), (92, 24), (96, 12), (96, -8)]
    s = [poly(body, white, INK, 2.5)]
    s.append(poly([(-96, -8), (-96, 14), (96, 14), (96, -8)], black))
    s.append(poly([(-50, 28), (-26, 52), (40, 52), (62, 28)], black, INK, 2))
    s.append(poly([(-44, 30), (-24, 48), (4, 48), (4, 30)], GLASS, GLASS_EDGE, 1.5))
    s.append(poly([(10, 30), (10, 48), (36, 48), (54, 30)], GLASS, GLASS_EDGE, 1.5))
    s.append(rect(-30, 18, 58, 8, white))
    s.append(text("POLICE", 0, 19, 9, "#263238"))
    s.append(circle(-92, 6, 5, "#FFF59D", INK, 1.2))
    s.append(rect(88, 4, 8, 8, "#FF5252", 2))
    s += light_bar(-18, 52, 40, ["#FF1744", "#2979FF"], lit)
    for cx in (-60, 60):
        s += tyre(cx, 12)
    return s


EMERGENCY = [("fire", fire_engine), ("ambulance", ambulance), ("police", police_car)]


# --- works vehicles ------------------------------------------------------------

YELLOW = "#FBC02D"
AMBER = "#FFA000"
ORANGE = "#FB8C00"


def cab(x, y, w, h, colour, roof=6):
    """A works vehicle's cab: a box with a big window and a roof."""
    return [rect(x, y, w, h, colour, 5, dark(colour, 0.5), 2.5), window(x + 6, y + h * 0.4, w - 12, h * 0.5),
            rect(x - 3, y + h - 2, w + 6, roof, dark(colour, 0.25), 3, dark(colour, 0.5), 1.5)]


def digger(lit):
    c = YELLOW
    s = tracks(-76, 40)
    s.append(rect(-70, 0, 104, 12, "#4B4F58", 3))
    s.append(rect(-80, 10, 70, 30, c, 6, dark(c, 0.5), 2.5))
    s += cab(-14, 10, 44, 56, c)
    # The arm: boom up and forward, then the stick down to the bucket.
    s.append(poly([(24, 24), (34, 30), (96, 88), (86, 96)], c, dark(c, 0.5), 2.5))
    s.append(poly([(86, 96), (98, 88), (122, 26), (112, 22)], c, dark(c, 0.5), 2.5))
    s.append(poly([(104, 28), (132, 28), (138, 6), (120, -4), (106, 8)], "#616161", INK, 2))
    s.append(circle(91, 92, 5, HUB, INK, 1))
    return s + beacon(4, 70, lit)


def crane(lit):
    c = ORANGE
    s = [rect(-104, -10, 200, 14, "#4B4F58", 3)]
    s.append(rect(-100, 2, 150, 26, c, 5, dark(c, 0.5), 2.5))
    s += cab(52, 2, 44, 54, c)
    s.append(rect(-60, 28, 50, 26, YELLOW, 4, dark(YELLOW, 0.5), 2))
    # A lattice boom over the cab, with its hook.
    s.append(poly([(-50, 44), (-40, 54), (100, 118), (104, 108)], YELLOW, dark(YELLOW, 0.5), 2.5))
    for i in range(1, 7):
        x = -40 + i * 20
        y = 50 + i * 9.1
        s.append(line([(x - 6, y - 6), (x + 4, y + 6)], dark(YELLOW, 0.4), 1.5))
    s.append(line([(102, 112), (102, 56)], "#37474F", 1.5))
    s.append(poly([(96, 56), (108, 56), (104, 46), (100, 46)], "#37474F"))
    for cx in (-80, -44, 20, 72):
        s += tyre(cx, 12)
    return s + beacon(74, 62, lit)


def dump_truck(lit):
    c = YELLOW
    s = [rect(-100, -10, 196, 14, "#4B4F58", 3)]
    s.append(poly([(-104, 8), (-96, 66), (36, 66), (40, 8)], AMBER, dark(AMBER, 0.5), 2.5))
    for i in range(5):
        s.append(circle(-80 + i * 26, 68 + (i % 2) * 4, 16, "#8D6E63", "#5D4037", 1.5))
    s += cab(46, 4, 50, 60, c)
    s.append(rect(94, 6, 6, 14, "#4B4F58", 2))
    for cx in (-72, -38, 70):
        s += tyre(cx, 13)
    return s + beacon(70, 70, lit)


def road_roller(lit):
    c = YELLOW
    s = [rect(-80, 4, 132, 30, c, 6, dark(c, 0.5), 2.5)]
    s += cab(-50, 30, 52, 48, c)
    s.append(rect(44, 14, 20, 30, "#616161", 3, INK, 1.5))
    # A big drum in front, a large wheel behind.
    s.append(circle(72, 8, 30, "#9E9E9E", INK, 2.5))
    s.append(circle(72, 8, 14, "#BDBDBD", INK, 1.5))
    s.append(rect(52, 34, 40, 8, c, 3, dark(c, 0.5), 1.5))
    s += tyre(-56, 24, cy=2)
    return s + beacon(-24, 82, lit)


def mixer(lit):
    c = "#FAFAFA"
    s = [rect(-104, -10, 200, 14, "#4B4F58", 3)]
    # The drum, tilted up toward the rear, with its spiral stripes.
    drum = [(-100, 46), (-86, 80), (-40, 92), (24, 78), (36, 56), (24, 20), (-40, 10), (-86, 22)]
    s.append(poly(drum, ORANGE, dark(ORANGE, 0.5), 2.5))
    for i in range(4):
        x = -74 + i * 26
        s.append(line([(x, 16 + i * 2), (x + 16, 86 - i * 2)], "#FFFFFF", 5))
    s.append(rect(-108, 52, 12, 18, "#616161", 3, INK, 1))
    s += cab(44, 4, 52, 60, c)
    s.append(rect(44, 14, 52, 6, ORANGE))
    for cx in (-76, -42, 70):
        s += tyre(cx, 13)
    return s + beacon(70, 70, lit)


def bulldozer(lit):
    c = AMBER
    s = tracks(-80, 50)
    s.append(rect(-84, 0, 120, 40, c, 6, dark(c, 0.5), 2.5))
    s += cab(-60, 38, 48, 50, c)
    s.append(rect(6, 40, 8, 20, "#4B4F58", 2))  # exhaust
    # The blade in front.
    s.append(poly([(74, -22), (92, -22), (96, 52), (78, 56), (72, 40)], "#757575", INK, 2.5))
    s.append(poly([(36, 10), (76, 0), (76, 12), (36, 24)], c, dark(c, 0.5), 2))
    return s + beacon(-36, 92, lit)


def wheel_loader(lit):
    c = YELLOW
    s = [rect(-90, 4, 120, 30, c, 6, dark(c, 0.5), 2.5)]
    s += cab(-60, 30, 50, 54, c)
    s.append(poly([(20, 20), (30, 28), (74, 62), (66, 70)], c, dark(c, 0.5), 2.5))
    s.append(poly([(60, 74), (106, 74), (112, 30), (96, 22), (70, 50)], "#757575", INK, 2.5))
    s += tyre(-60, 22, cy=0)
    s += tyre(20, 22, cy=0)
    return s + beacon(-36, 88, lit)


def forklift(lit):
    c = ORANGE
    s = [rect(-64, -6, 100, 40, c, 8, dark(c, 0.5), 2.5)]
    s.append(rect(-70, 12, 20, 30, "#616161", 4, INK, 1.5))  # counterweight
    # The safety cage and its roof.
    s.append(line([(-40, 34), (-40, 92)], "#37474F", 4))
    s.append(line([(20, 34), (28, 92)], "#37474F", 4))
    s.append(rect(-46, 88, 80, 7, "#37474F", 3))
    s.append(rect(-28, 34, 24, 20, "#263238", 4))  # seat
    # The mast and forks in front.
    s.append(rect(40, -16, 10, 110, "#546E7A", 2, INK, 1.5))
    s.append(rect(50, -18, 48, 6, "#546E7A", 2, INK, 1.2))
    s.append(rect(50, 8, 48, 6, "#546E7A", 2, INK, 1.2))
    s += tyre(-40, 14)
    s += tyre(20, 14)
    return s + beacon(-6, 95, lit)


def aerial_platform(lit):
    c = YELLOW
    s = [rect(-104, -10, 200, 14, "#4B4F58", 3)]
    s.append(rect(-100, 2, 140, 24, "#FAFAFA", 4, "#78909C", 2))
    s += cab(48, 4, 48, 58, "#FAFAFA")
    s.append(rect(48, 14, 48, 6, c))
    s.append(rect(-70, 26, 30, 16, c, 3, dark(c, 0.5), 1.5))
    # The folding arm and its basket.
    s.append(poly([(-60, 36), (-50, 40), (-6, 110), (-16, 114)], c, dark(c, 0.5), 2.5))
    s.append(poly([(-16, 110), (-8, 104), (30, 120), (26, 128)], c, dark(c, 0.5), 2.5))
    s.append(rect(22, 116, 34, 22, ORANGE, 3, dark(ORANGE, 0.5), 2))
    s.append(line([(26, 132), (52, 132)], "#FFFFFF", 2))
    for cx in (-72, -40, 70):
        s += tyre(cx, 12)
    return s + beacon(72, 68, lit)


def sweeper(lit):
    c = "#7CB342"
    s = [rect(-96, -6, 180, 60, c, 10, dark(c, 0.5), 2.5)]
    s += cab(34, 36, 48, 46, c)
    s.append(rect(-88, 10, 110, 8, "#FFFFFF"))
    s.append(rect(-80, 24, 40, 24, dark(c, 0.25), 4, dark(c, 0.5), 1.5))
    # The round brush under the front, with its bristles.
    s.append(circle(68, -14, 12, "#8D6E63", INK, 1.5))
    for a in range(0, 360, 45):
        dx, dy = 14 * math.cos(math.radians(a)), 14 * math.sin(math.radians(a))
        s.append(line([(68, -14), (68 + dx, -14 + dy)], "#5D4037", 2))
    s += tyre(-64, 13)
    s += tyre(16, 13)
    return s + beacon(58, 84, lit)


WORKS = [("digger", digger), ("crane", crane), ("dump", dump_truck), ("roller", road_roller), ("mixer", mixer),
         ("bulldozer", bulldozer), ("loader", wheel_loader), ("forklift", forklift), ("platform", aerial_platform),
         ("sweeper", sweeper)]


# --- the UFO, the dinosaur and the acorns ---------------------------------------------

def ufo(lit):
    s = [ellipse(0, 18, 44, 34, with_alpha("#B3E5FC", 0.85), "#4FC3F7", 2)]
    s.append(circle(-8, 30, 8, "#81C784", "#388E3C", 1.5))  # a little passenger waving
    s.append(circle(-11, 32, 1.8, INK))
    s.append(circle(-5, 32, 1.8, INK))
    s.append(ellipse(0, 0, 110, 26, "#B0BEC5", "#546E7A", 2.5))
    s.append(ellipse(0, 6, 84, 12, "#CFD8DC"))
    colours = ["#FF5252", "#FFEB3B", "#69F0AE", "#40C4FF", "#E040FB"]
    for i, x in enumerate(range(-80, 81, 40)):
        on = (i + lit) % 2 == 0
        col = colours[i]
        s.append(circle(x, -4, 8, col if on else dark(col, 0.4), INK, 1))
        if on:
            s.append(circle(x, -4, 13, with_alpha(col, 0.3)))
    s.append(poly([(-40, -20), (40, -20), (70, -80), (-70, -80)], with_alpha("#FFF59D", 0.22 if lit else 0.12)))
    return s


def explosion():
    s = []
    for k, (r, col) in enumerate([(96, "#FF7043"), (72, "#FFCA28"), (44, "#FFF59D")]):
        spikes = []
        n = 12
        for i in range(2 * n):
            a = math.pi * i / n + k * 0.2
            rr = r if i % 2 == 0 else r * 0.62
            spikes.append((rr * math.cos(a), rr * math.sin(a)))
        s.append(poly(spikes, col, dark(col, 0.3) if k == 0 else None, 2))
    for i in range(8):  # a few stars flying out
        a = math.tau * i / 8 + 0.3
        s.append(circle(118 * math.cos(a), 118 * math.sin(a), 7, "#FFFFFF", "#FFB300", 1.5))
    return s


def dinosaur(step):
    """A friendly green dinosaur facing left; `step` swaps its legs."""
    g, belly, ink = "#66BB6A", "#DCEDC8", "#2E6B32"
    s = []
    # The tail behind, the body, the far leg first.
    s.append(poly([(40, 10), (150, -6), (168, 4), (50, 48)], g, ink, 3))
    back_leg, front_leg = ((20, -16), (-22, -10)) if step else ((-4, -16), (6, -10))
    s.append(rect(back_leg[0] - 2, -96, 34, 74, dark(g, 0.15), 14, ink, 3))
    s.append(ellipse(4, 14, 66, 58, g, ink, 3))
    s.append(ellipse(-10, 4, 38, 40, belly))
    for i, (sx, sy) in enumerate([(-16, 74), (14, 70), (40, 58), (64, 42), (92, 30), (120, 18)]):
        s.append(poly([(sx - 10, sy - 4), (sx, sy + 14), (sx + 10, sy - 4)], "#FFB74D", "#E65100", 1.5))
    s.append(rect(front_leg[0] + 4, -96, 34, 70, g, 14, ink, 3))
    # The neck and a big round head with a smile.
    s.append(poly([(-40, 34), (-60, 86), (-24, 96), (-4, 48)], g, ink, 3))
    s.append(ellipse(-62, 104, 50, 36, g, ink, 3))
    s.append(circle(-60, 116, 11, "#FFFFFF", ink, 2))
    s.append(circle(-63, 117, 5, INK))
    s.append(circle(-65, 119, 1.8, "#FFFFFF"))
    s.append(line([(-104, 92), (-86, 86), (-68, 90)], ink, 3))
    s.append(circle(-98, 108, 3, ink))
    s.append(circle(-40, 92, 7, with_alpha("#F48FB1", 0.7)))
    # Little arms.
    s.append(line([(-36, 12), (-56, 0), (-62, 6)], ink, 6))
    s.append(line([(-36, 12), (-56, 0), (-62, 6)], g, 3.5))
    return s


ACORNS = [
    # body colour, cap colour, width, height
    ("#A1662F", "#6D4C41", 28, 38),
    ("#C0803A", "#5D4037", 34, 30),
    ("#8D5524", "#795548", 24, 44),
]


def acorn(body, cap, w, h):
    s = [ellipse(0, -18, w * 0.9, 5, with_alpha("#000000", 0.18))]
    s.append(poly([(-w / 2, h * 0.15), (w / 2, h * 0.15), (w * 0.42, -h * 0.35), (0, -h * 0.55),
                   (-w * 0.42, -h * 0.35)], body, dark(body, 0.5), 2))
    s.append(ellipse(0, -h * 0.05, w / 2, h * 0.45, body, dark(body, 0.5), 2))
    s.append(ellipse(-w * 0.18, 0, w * 0.1, h * 0.22, with_alpha("#FFFFFF", 0.35)))
    s.append(ellipse(0, h * 0.3, w * 0.58, h * 0.2, cap, dark(cap, 0.5), 2))
    for i in range(-2, 3):
        s.append(circle(i * w * 0.2, h * 0.32, 2.2, dark(cap, 0.25)))
    s.append(line([(0, h * 0.48), (2, h * 0.62), (6, h * 0.66)], dark(cap, 0.4), 3))
    return s


# --- templates --------------------------------------------------------------------

def build_characters():
    lib = Library(GENERATED + " The sirens, the works vehicles and the surprise characters: three emergency "
                              "vehicles (their siren lights flash once tapped), ten works vehicles with their "
                              "beacons, the UFO and its explosion, the dinosaur and three acorns, their "
                              "templates, and the lines and managers that bring them into the ride scene.")

    # Emergency vehicles: the idle picture and two siren frames each.
    emergency = []
    for name, draw in EMERGENCY:
        idle = lib.picture("traffic_pic_kinkyu_%s" % name, draw(None))
        lit = [lib.picture("traffic_pic_kinkyu_%s_%d" % (name, i), draw(i)) for i in (0, 1)]
        anim = lib.animator("traffic_kinkyu_%s" % name, {
            "parameters": {"tap_kinkyu": "bool"}, "default": "drive",
            "states": {"drive": {"length": 0.4, "loop": True, "picture": [[0, idle]],
                                 "offset": [[0, 0, 0], [0.2, 0, 0.6], [0.4, 0, 0]]},
                       "siren": {"length": 0.36, "loop": True, "picture": [[0, lit[0]], [0.18, lit[1]]],
                                 "offset": [[0, 0, 0], [0.09, 0, 1], [0.18, 0, 0], [0.27, 0, 1], [0.36, 0, 0]]}},
            "transitions": [{"from": "drive", "to": "siren", "when": [["tap_kinkyu", "true"]]},
                            {"from": "siren", "to": "drive", "when": [["tap_kinkyu", "false"]]}]})
        emergency.append(lib.template("traffic_kinkyu_%s" % name, {
            "name": "kinkyu_%s" % name, "tag": "kinkyu", "position": [0, -2.77, 13], "scale": SCALE,
            "components": [{"type": "kinkyu_tap", "heart_get": HEART}, {"type": "Sprite", "picture": idle},
                           {"type": "Animator", "controller": anim}, {"type": "Button", "onClick": "onClickAct"}]}))

    # Works vehicles: their beacon turns as they crawl.
    works = []
    for name, draw in WORKS:
        frames = [lib.picture("traffic_pic_work_%s_%d" % (name, i), draw(i == 0)) for i in (0, 1)]
        anim = lib.animator("traffic_work_%s" % name, {
            "default": "crawl", "states": {"crawl": {
                "length": 0.6, "loop": True, "picture": [[0, frames[0]], [0.3, frames[1]]],
                "offset": [[0, 0, 0], [0.15, 0, 0.8], [0.3, 0, 0], [0.45, 0, 0.8], [0.6, 0, 0]]}},
            "transitions": []})
        works.append(lib.template("traffic_work_%s" % name, {
            "name": "work_%s" % name, "tag": "work", "position": [0, -2.05, 20], "scale": WORKS_SCALE,
            "components": [{"type": "work_tap", "heart_get": HEART}, {"type": "Sprite", "picture": frames[0]},
                           {"type": "Animator", "controller": anim}, {"type": "Button", "onClick": "onClickAct"}]}))

    # The UFO hums while it hovers; its explosion bangs, bursts and goes.
    ufo_frames = [lib.picture("traffic_pic_ufo_%d" % i, ufo(i)) for i in (0, 1)]
    ufo_anim = lib.animator("traffic_ufo", {"default": "hover", "states": {"hover": {
        "length": 0.5, "loop": True, "picture": [[0, ufo_frames[0]], [0.25, ufo_frames[1]]],
        "rotation": [[0, -4], [0.25, 4], [0.5, -4]]}}, "transitions": []})
    bang_pic = lib.picture("traffic_pic_ufo_bakuha", explosion())
    bang_anim = lib.animator("traffic_ufo_bakuha", {"default": "burst", "states": {"burst": {
        "length": 0.7, "loop": False, "scale": [[0, 0.3], [0.2, 1.2], [0.7, 1.5]],
        "rotation": [[0, 0], [0.7, 40]], "alpha": [[0, 1], [0.35, 1], [0.7, 0]]}}, "transitions": []})
    bang = lib.template("traffic_ufo_bakuha", {
        "name": "ufo_bakuha", "position": [0, 3.28, 27], "scale": SCALE, "comment": "bursts and removes itself",
        "components": [{"type": "Sprite", "picture": bang_pic}, {"type": "Animator", "controller": bang_anim},
                       {"type": "SoundPlayer", "clip": "explosion", "playOnStart": True}, {"type": "jimetsuScript"}]})
    ufo_t = lib.template("traffic_ufo", {
        "name": "ufo", "tag": "ufo", "position": [0, 3.28, 27], "scale": SCALE, "components": [
            {"type": "ufo_tap", "UFO_bakuha": bang, "heart_get": HEART}, {"type": "Sprite", "picture": ufo_frames[0]},
            {"type": "Animator", "controller": ufo_anim}, {"type": "Button", "onClick": "onClickAct"},
            {"type": "SoundPlayer", "clip": "ufo", "playOnStart": True}]})

    # The dinosaur, big on the far background, stepping as it walks.
    dino = [lib.picture("traffic_pic_tyrano_%d" % i, dinosaur(i)) for i in (0, 1)]
    dino_anim = lib.animator("traffic_tyrano", {"default": "walk", "states": {"walk": {
        "length": 0.8, "loop": True, "picture": [[0, dino[0]], [0.4, dino[1]]],
        "offset": [[0, 0, 0], [0.2, 0, 4], [0.4, 0, 0], [0.6, 0, 4], [0.8, 0, 0]]}}, "transitions": []})
    tyrano = lib.template("traffic_tyrano", {
        "name": "tyrano", "tag": "tyrano", "position": [0, 1.39, 48], "scale": SCALE,
        "components": [{"type": "tyrano_tap", "se": "roar", "se2": "tyrano_tap", "heart_get": HEART},
                       {"type": "Sprite", "picture": dino[0]}, {"type": "Animator", "controller": dino_anim},
                       {"type": "Button", "onClick": "onClickAct"}, {"type": "SoundPlayer"}]})

    # Acorns drop in and lie there wobbling now and then.
    acorns = []
    for i, (body, cap, w, h) in enumerate(ACORNS):
        p = lib.picture("traffic_pic_donguri_%d" % i, acorn(body, cap, w, h))
        acorns.append(lib.template("traffic_donguri_%d" % i, {
            "name": "donguri_%d" % i, "tag": "donguri", "position": [0, -2.5, 6], "scale": ACORN_SCALE,
            "components": [{"type": "donguri_tap", "se": "acorn_pop", "heart_get": HEART},
                           {"type": "Sprite", "picture": p}, {"type": "Animator", "controller": "traffic_donguri"},
                           {"type": "Button", "onClick": "onClickAct", "width": 80, "height": 80},
                           {"type": "SoundPlayer"}]}))
    lib.animator("traffic_donguri", {"default": "drop", "states": {
        "drop": {"length": 0.45, "loop": False, "offset": [[0, 0, 160], [0.3, 0, 0], [0.38, 0, 10], [0.45, 0, 0]]},
        "lie": {"length": 2.4, "loop": True, "rotation": [[0, 0], [2.0, 0], [2.1, 10], [2.2, -10], [2.3, 6],
                                                          [2.4, 0]]}},
        "transitions": [{"from": "drop", "to": "lie", "afterEnd": True}]})

    return lib
