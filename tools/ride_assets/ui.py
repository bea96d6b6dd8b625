"""The ride's user-interface pictures, in reference pixels."""
from .common import *  # noqa: F401,F403
from .trains import *  # noqa: F401,F403
from .tiles import *  # noqa: F401,F403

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
