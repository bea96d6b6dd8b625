"""The star rating pop-up, its rate and already-reviewed buttons, the star button
and the title menu's review controls, in the canvas's reference pixels."""
import math

from .common import *  # noqa: F401,F403
from .ui import INK, popup_panel

# ---------------------------------------------------------------------------
# The rating pop-up is several pieces side by side on the canvas, each found
# again by its tag: the panel (with the close and already-reviewed buttons),
# five stars in a row across its middle, and, after a low rating, the rate
# button below them. The panel's picture dims the whole screen and takes its
# taps, so nothing under the pop-up (the star button, the ride's buttons) can
# be tapped while it is open. Lower z lies on top: the panel at 0.8, the
# stars and the rate button over it at 0.6, all over the ride's pop-ups (z 1).
# ---------------------------------------------------------------------------

PANEL_Z = 0.8
PIECE_Z = 0.6
STAR_ROW_Y = 45
STAR_XS = [-240, -120, 0, 120, 240]
STAR_RADIUS = 50  # 100 pixels across
RATE_PLACE = [0, -75, PIECE_Z]
# Top of the ride, between the ad-free button and the speed gauge: clear of
# the rising buttons' columns at the left and of the lever at the right.
STAR_BUTTON_PLACE = [366, 290, 5]
# The title scene's menu is a row along the top, clear of the title lettering:
# the ad-settings button at the right, the review controls left of it, and
# the rate button they show at the left end.
TITLE_RATE_PLACE = [-380, 290, 5]

WORDS = {
    "j": {"title": "この アプリ は すき？", "ask": "ほし を タップ してね", "rate": "レビュー を かく",
          "reviewed": "もう レビュー した", "menu": "ひょうか する"},
    "e": {"title": "Do you like this app?", "ask": "Tap a star", "rate": "Write a review",
          "reviewed": "I already did", "menu": "Rate this app"},
}
GOLD = "#FFCA28"
GOLD_EDGE = "#E65100"
BLUE = "#42A5F5"
BLUE_EDGE = "#0D47A1"


def star_points(r, inner=0.48, cx=0, cy=0):
    out = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * inner
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def star_shapes(filled):
    fill, edge = (GOLD, GOLD_EDGE) if filled else ("#FFF8E1", "#BCAAA4")
    shapes = [poly(star_points(STAR_RADIUS, cy=-4), with_alpha("#000000", 0.15)),
              poly(star_points(STAR_RADIUS), fill, edge, 3)]
    if filled:
        shapes.append(circle(-12, 14, 7, with_alpha("#FFFFFF", 0.55)))
    return shapes


def pill(w, h, fill, edge, words, size, color="#FFFFFF"):
    shapes = [rect(-w / 2, -h / 2 - 5, w, h, dark(fill, 0.35), h / 2),
              rect(-w / 2, -h / 2, w, h, fill, h / 2, edge, 3)]
    lines = words if isinstance(words, list) else [words]
    step = size * 1.5
    top = (len(lines) - 1) * step / 2
    for i, line_words in enumerate(lines):
        shapes.append(text(line_words, 0, top - i * step, size, color))
    return shapes


def panel_shapes(lang):
    w = WORDS[lang]
    shapes = [rect(-640, -360, 1280, 720, with_alpha("#000000", 0.4))]
    shapes += popup_panel(760, 500)
    shapes += [text(w["title"], 0, 182, 44, "#5D4037"), text(w["ask"], 0, 128, 28, INK)]
    for x in STAR_XS:  # the places the stars stand in
        shapes.append(circle(x, STAR_ROW_Y, STAR_RADIUS + 6, with_alpha("#FFE082", 0.35)))
    return shapes


def close_shapes():
    return [circle(0, -4, 40, with_alpha("#000000", 0.2)), circle(0, 0, 40, "#EF5350", "#7F1D1D", 3),
            line([(-14, -14), (14, 14)], "#FFFFFF", 8), line([(-14, 14), (14, -14)], "#FFFFFF", 8)]


def star_button_shapes():
    return [circle(0, -5, 50, dark(GOLD, 0.35)), circle(0, 0, 50, "#FFF3C4", dark(GOLD, 0.5), 3),
            poly(star_points(34), GOLD, GOLD_EDGE, 3), circle(-16, 20, 9, with_alpha("#FFFFFF", 0.5))]


STAR_TEMPLATE_FIELDS = {"hoshi_%d" % k: "review_hoshi_%d" % k for k in range(1, 6)}
STAR_TEMPLATE_FIELDS.update({"hoshi_0%d" % k: "review_hoshi_0%d" % k for k in range(1, 6)})


def star_template(k, filled):
    tag = ("hoshi_%d" if filled else "hoshi_0%d") % k
    handler = ("onClickAct%d" if filled else "onClickAct0%d") % k
    picture = "review_pic_star_full" if filled else "review_pic_star_empty"
    return {"name": tag, "tag": tag, "position": [STAR_XS[k - 1], STAR_ROW_Y, PIECE_Z], "components": [
        dict({"type": "hoshi_Script"}, **STAR_TEMPLATE_FIELDS),
        {"type": "Sprite", "picture": picture},
        {"type": "Button", "onClick": handler}]}


def panel_template(lang):
    return {"name": "review_panel", "tag": "review", "position": [0, 0, PANEL_Z],
            "comment": "dims the screen and takes its taps while the pop-up is open",
            "components": [{"type": "Sprite", "picture": "review_pic_panel_" + lang}, {"type": "Button"}],
            "children": [
                {"name": "review_close", "position": [340, 210, -0.1], "components": [
                    {"type": "tap_close2_Script"}, {"type": "Sprite", "picture": "review_pic_close"},
                    {"type": "Button", "onClick": "onClickAct"}]},
                {"name": "review_reviewed", "position": [0, -190, -0.1], "components": [
                    {"type": "hyouka_sumi_Script"}, {"type": "Sprite", "picture": "review_pic_reviewed_" + lang},
                    {"type": "Button", "onClick": "onClickAct"}]}]}


def rate_template(lang, picture, place):
    return {"name": "RATE_btn", "tag": "RATE_btn", "position": place, "components": [
        {"type": "hyouka_Script"}, {"type": "Sprite", "picture": picture},
        {"type": "Button", "onClick": "onClickAct"}]}


POP_UP_FIELDS = {"review_j": "review_panel_j", "review_e": "review_panel_e"}
POP_UP_FIELDS.update({"hoshi_0%d" % k: "review_hoshi_0%d" % k for k in range(1, 6)})


def menu_rate_shapes(lang):
    """The settings menu's rate button: a star and the words."""
    shapes = pill(300, 100, "#FFFFFF", "#5D4037", [], 26)
    shapes += [poly(star_points(26, cx=-108), GOLD, GOLD_EDGE, 2.5), text(WORDS[lang]["menu"], 24, 0, 28, "#3E2723")]
    return shapes


def build_review():
    lib = Library(GENERATED + " The star rating pop-up (panel, stars, rate and already-reviewed buttons), "
                  "the star button, the settings menu's rate button and the title menu's review controls.")
    for lang in ("j", "e"):
        lib.template("review_panel_" + lang, panel_template(lang))
    for k in range(1, 6):
        lib.template("review_hoshi_0%d" % k, star_template(k, False))
    for k in range(1, 6):
        lib.template("review_hoshi_%d" % k, star_template(k, True))
    for lang in ("j", "e"):
        lib.template("review_rate_btn_" + lang, rate_template(lang, "review_pic_rate_" + lang, RATE_PLACE))
    lib.template("review_star_btn", {"name": "star_btn", "tag": "star_btn", "position": STAR_BUTTON_PLACE,
                                     "components": [dict({"type": "Star_btn_Script"}, **POP_UP_FIELDS),
                                                    {"type": "Sprite", "picture": "review_pic_star_btn"},
                                                    {"type": "Button", "onClick": "onClickAct"}]})
    # The settings menu's rate button, for a menu panel to take in with "use":
    # it hides the panel it stands in and opens the pop-up.
    for lang in ("j", "e"):
        lib.template("review_menu_rate_btn_" + lang, {
            "name": "rate_btn", "position": [0, 0, 0], "components": [
                dict({"type": "StoreReviewManager_set"}, **POP_UP_FIELDS),
                {"type": "Sprite", "picture": "review_pic_menu_rate_" + lang},
                {"type": "Button", "onClick": "onClickAct"}]})
    for lang in ("j", "e"):
        lib.template("review_title_rate_btn_" + lang,
                     rate_template(lang, "review_pic_rate_" + lang, TITLE_RATE_PLACE))

    for lang in ("j", "e"):
        w = WORDS[lang]
        lib.picture("review_pic_panel_" + lang, panel_shapes(lang))
        lib.picture("review_pic_rate_" + lang, pill(320, 100, BLUE, BLUE_EDGE, w["rate"], 34))
        lib.picture("review_pic_reviewed_" + lang, pill(300, 96, "#FFFFFF", "#8D6E63", w["reviewed"], 28, INK))
        lib.picture("review_pic_menu_rate_" + lang, menu_rate_shapes(lang))
    # The stars' tap areas are their places, not the stars' points.
    lib.picture("review_pic_star_empty", star_shapes(False), (110, 110))
    lib.picture("review_pic_star_full", star_shapes(True), (110, 110))
    lib.picture("review_pic_close", close_shapes(), (96, 96))
    lib.picture("review_pic_star_btn", star_button_shapes())
    # The title menu's controls carry both languages, like its ad-settings button.
    lib.picture("review_pic_title_rate", pill(240, 100, "#FFFFFF", "#5D4037", ["ひょうか する", "Rate this app"],
                                             22, "#3E2723"))
    lib.picture("review_pic_title_reviewed", pill(240, 100, "#FFFFFF", "#5D4037",
                                                 ["レビュー ずみ", "Already reviewed"], 22, "#3E2723"))
    return lib
