"""The 26 rising ride buttons."""
from .common import *  # noqa: F401,F403
from .trains import *  # noqa: F401,F403
from .tiles import *  # noqa: F401,F403
from .ui import *  # noqa: F401,F403
from .scenery import *  # noqa: F401,F403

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


# The two columns the buttons rise in, right of the hearts' corner (whose
# heart button ends at x -198) and well left of the lever's drag strip, so
# that no rising button passes over a control that stays on the screen.
BUTTON_COLUMNS = (-110, 20)


def button_place(i):
    return [BUTTON_COLUMNS[i % 2], -440 - 140 * i, 10]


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
        lib.template("ride_btn_%02d" % i, {"name": "btn_%02d" % i, "anchor": "bottom-left", "position": button_place(i),
                                           "components": components})
    test = button_components("bgchange", pictures["bgchange"])
    test[0] = {"type": "BgCange_BTN_test", "horn": "horn", "ForceTest": False, "bg_shitei": 0}
    lib.template("ride_btn_bgchange_test", {"name": "btn_bgchange_test", "position": [-560, 40, 10],
                                            "components": test})
    return lib
