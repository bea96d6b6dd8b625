"""The settings menu, the parental gate, the notice and the paid-edition panel of the ride.

Everything here is in the canvas's reference pixels (1280 x 720, origin at the
centre, y up; z: lower lies on top, below 0 out of view). Every place on the
screen is in LAYOUT, so that the window's anchors can take them from one table.
"""
import json

from .common import *  # noqa: F401,F403

INK = "#37474F"
PARENT = "#00695C"  # the colour of everything meant for grown-ups

LAYOUT = {
    # The top right corner, under the compass and right of the speed gauge and
    # the lever: far from the column the ride buttons rise in on the left,
    # away from the corner controls of the pop-ups, and small on purpose (it
    # is the grown-ups' button), so a child does not come here by chance.
    "settings_button": [606, 250, 5],  # its 64-pixel tap area ends just inside the right edge
    "menu_panel": [0, 0, 1],
    "gate_panel": [0, 0, 0.5],        # over the menu it was opened from
    "gate_hold": [-90, -60, 0.4],     # the hold button's pictures, under the canvas
    "gate_digit": [210, -60, 0.4],    # the digit on show, under the canvas
    "notice": [0, 0, 0.8],
    "sell_panel_rest": [0, 0, -25],   # 30 nearer (z 5) when shown
}

MENU_W, MENU_H = 940, 620
GATE_W, GATE_H = 820, 560


def panel(w, h, fill="#FFFDF5", edge="#6D4C41"):
    return [rect(-w / 2, -h / 2 - 8, w, h, with_alpha("#000000", 0.18), 40),
            rect(-w / 2, -h / 2, w, h, fill, 40, edge, 4)]


def parents_tag(x, y, words):
    """The 'for parents' badge: a rounded label in the grown-ups' colour."""
    width = 60 + 22 * len(words)
    return [rect(x - width / 2, y - 22, width, 44, PARENT, 22), text(words, x, y, 24, "#FFFFFF")]


def pill(words, fill="#E3F2FD", edge="#1565C0", ink="#0D47A1", w=260, h=88, size=26):
    return [rect(-w / 2, -h / 2 - 5, w, h, dark(fill, 0.3), 30),
            rect(-w / 2, -h / 2, w, h, fill, 30, edge, 3), text(words, 0, 0, size, ink)]


def gear(r, fill):
    teeth = []
    for k in range(8):
        a = math.radians(k * 45)
        c, s = math.cos(a), math.sin(a)
        teeth.append(poly([(c * r * 0.7 - s * 9, s * r * 0.7 + c * 9), (c * r * 1.02 - s * 8, s * r * 1.02 + c * 8),
                           (c * r * 1.02 + s * 8, s * r * 1.02 - c * 8), (c * r * 0.7 + s * 9, s * r * 0.7 - c * 9)],
                          fill))
    return teeth + [circle(0, 0, r * 0.78, fill), circle(0, 0, r * 0.3, "#FFFFFF")]


def settings_button():
    return [circle(0, -4, 28, dark("#B0BEC5", 0.35)), circle(0, 0, 28, "#ECEFF1", "#455A64", 2.5)] + gear(18, "#546E7A")


def menu_panel(title, parents):
    return panel(MENU_W, MENU_H) + [text(title, -120, 250, 46, "#5D4037"), *parents_tag(170, 252, parents)]


def consent_marker(on):
    fill, edge, word_j, word_e = ("#E8F5E9", "#2E7D32", "オン", "on") if on else ("#ECEFF1", "#546E7A", "オフ", "off")
    return [rect(-230, -34, 460, 68, fill, 20, edge, 2.5),
            text("パーソナライズ こうこく：" + word_j, 0, 12, 22, INK),
            text("Personalised ads: " + word_e, 0, -16, 20, INK)]


def hand(x, y, s=1.0, fill="#FFE0C2"):
    return [ellipse(x, y - 14 * s, 24 * s, 26 * s, fill, "#8D6E63", 2.5),
            rect(x - 9 * s, y - 4 * s, 18 * s, 50 * s, fill, 9 * s, "#8D6E63", 2.5)]


def gate_panel():
    s = panel(GATE_W, GATE_H, "#F1F8F6", PARENT)
    s += parents_tag(0, 220, "おうちの かたへ ・ For parents")
    s += [text("ボタンを おしたまま まってね", 0, 150, 30, INK),
          text("Press and hold the button until the count ends", 0, 112, 22, INK)]
    hx, hy = LAYOUT["gate_hold"][0], LAYOUT["gate_hold"][1]
    dx, dy = LAYOUT["gate_digit"][0], LAYOUT["gate_digit"][1]
    s += [circle(dx, dy, 78, "#FFFFFF", PARENT, 3), text("おしつづける ・ Hold", hx, hy - 128, 22, INK)]
    return s


def hold_button(pressed):
    fill = "#26A69A" if not pressed else "#00796B"
    lift = 0 if pressed else 6
    return [circle(0, -6, 100, dark(fill, 0.4)), circle(0, lift, 100, fill, dark(fill, 0.5), 4)] + \
        hand(0, lift - 6, 1.3)


def digit(n):
    return [circle(0, 0, 70, "#FFF8E1", "#FF8F00", 4), text(str(n), 0, 0, 96, "#E65100")]


def idle_display():
    return [circle(0, 0, 70, "#ECEFF1", "#90A4AE", 3)] + [circle(x, 0, 9, "#90A4AE") for x in (-28, 0, 28)]


def back_button():
    return [circle(0, -4, 48, dark("#90A4AE", 0.3)), circle(0, 0, 48, "#ECEFF1", "#455A64", 3),
            poly([(-22, 0), (4, 22), (4, 8), (22, 8), (22, -8), (4, -8), (4, -22)], "#455A64"),
            text("もどる", 0, -64, 20, INK, outline="#FFFFFF"), text("Back", 0, -88, 20, INK, outline="#FFFFFF")]


def notice():
    s = panel(860, 420, "#FFFDE7", "#F9A825")
    s += [text("ごちゅうい ・ Notice", 0, 160, 40, "#E65100")]
    lines = [("リンクと こうこくの せっていは おうちの かたが つかってね", 24),
             ("Links and ad settings in the menu are for grown-ups.", 22),
             ("ながく あそんだら ひとやすみ しようね", 24),
             ("After a long ride, take a little rest.", 22),
             ("タッチで とじる ・ Tap to close", 22)]
    y = 90
    for words, size in lines:
        s.append(text(words, 0, y, size, INK))
        y -= 52
    return s


def sell_panel():
    s = panel(760, 460, "#E0F2F1", "#00796B")
    s += [text("こうこく なし ばん ・ Ad-free edition", 0, 160, 34, "#004D40"),
          text("こうこくの でない ゲームが ストアに あります", 0, 90, 24, INK),
          text("The same ride without ads is in the store.", 0, 54, 22, INK)]
    s += parents_tag(0, 0, "おうちの かたへ ・ For parents")
    return s


class MenuLibrary(Library):
    """A Library that also adds its objects to a scene."""

    def __init__(self, comment, scene):
        super().__init__(comment)
        self.scene = scene
        self.objects = []

    def text(self):
        body = super().text()
        lines = body.rstrip("\n").split("\n")
        extend = ['  "extend": {"scene": %s, "objects": [' % json.dumps(self.scene)]
        for i, obj in enumerate(self.objects):
            extend.append("    " + json.dumps(obj, ensure_ascii=False, separators=(",", ":")) +
                          ("," if i + 1 < len(self.objects) else ""))
        extend.append("  ]},")
        return "\n".join(lines[:2] + extend + lines[2:]) + "\n"


def sprite(name):
    return {"type": "Sprite", "picture": name}


def button(on_click=None, **more):
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = on_click
    b.update(more)
    return b


def menu_button(name, place, picture, *components):
    return {"name": name, "position": place, "components": list(components) + [sprite(picture)]}


def set_menu_btn(name, place, picture, handler):
    return menu_button(name, place, picture, {"type": "SET_menu_btn"}, button(handler))


def build_menu():
    lib = MenuLibrary(GENERATED + " The ride's settings menu (button, panels, consent markers), the parental gate "
                      "(panel, hold button, digits), the notice and the paid-edition panel, and the objects the "
                      "ride scene gets for them. Places on the screen: LAYOUT in tools/ride_assets/menu.py.",
                      "MainScene")
    words = {
        "j": {"title": "せってい", "parents": "おうちの かたへ", "pp": "プライバシーポリシー", "inquiry": "おといあわせ",
              "site": "ホームページ", "apps": "ほかの アプリ", "howto": "あそびかた", "notice": "ごちゅうい"},
        "e": {"title": "Settings", "parents": "For parents", "pp": "Privacy policy", "inquiry": "Contact us",
              "site": "Our website", "apps": "More apps", "howto": "How to play", "notice": "Notice"},
    }
    lib.picture("menu_pic_settings_btn", settings_button(), size=(64, 64))
    for lang, w in words.items():
        lib.picture("menu_pic_panel_" + lang, menu_panel(w["title"], w["parents"]))
        for key, colours in (("pp", ("#E3F2FD", "#1565C0", "#0D47A1", 260, 88, 22)), ("inquiry", ()), ("site", ()),
                             ("apps", ("#E0F2F1", PARENT, "#004D40")),
                             ("howto", ("#FFF3E0", "#E65100", "#BF360C")),
                             ("notice", ("#FFFDE7", "#F9A825", "#E65100"))):
            lib.picture("menu_pic_%s_%s" % (key, lang), pill(w[key], *colours))
    lib.picture("menu_pic_gdpr_on", consent_marker(True))
    lib.picture("menu_pic_gdpr_off", consent_marker(False))
    lib.picture("menu_pic_gate_panel", gate_panel())
    lib.picture("menu_pic_gate_hold_up", hold_button(False), size=(220, 220))
    lib.picture("menu_pic_gate_hold_down", hold_button(True), size=(220, 220))
    for n in (1, 2, 3):
        lib.picture("menu_pic_gate_digit_%d" % n, digit(n))
    lib.picture("menu_pic_gate_idle", idle_display())
    lib.picture("menu_pic_back", back_button(), size=(110, 110))
    lib.picture("menu_pic_notice", notice())
    lib.picture("menu_pic_sell_panel", sell_panel())
    lib.picture("menu_pic_sell_link", pill("ストアで みる ・ Open the store", "#E0F2F1", PARENT, "#004D40", 420))
    lib.picture("menu_pic_pp_title", pill("プライバシーポリシー", w=240, h=100, size=22))

    lib.animator("menu_btn_tap", {
        "parameters": {"tap": "trigger"}, "default": "idle",
        "states": {"idle": {"length": 1, "loop": True},
                   "tap": {"length": 0.3, "loop": False, "scale": [[0, 1], [0.08, 1.15], [0.18, 0.95], [0.3, 1]]}},
        "transitions": [{"from": "idle", "to": "tap", "when": [["tap", "set"]]},
                        {"from": "tap", "to": "idle", "afterEnd": True}]})

    # The menu panel, tagged "Set_menu". Its root takes the taps that miss its
    # buttons, so nothing of the ride under it is pressed through it.
    for lang in ("j", "e"):
        pp_handler = "OnUserClickPrivacyPolicy_" + lang
        children = [
            set_menu_btn("pp_link", [-300, 140, 0], "menu_pic_pp_" + lang, pp_handler),
            set_menu_btn("inquiry_link", [0, 140, 0], "menu_pic_inquiry_" + lang, "OnUserClick_Inquiry"),
            set_menu_btn("site_link", [300, 140, 0], "menu_pic_site_" + lang, "OnUserClick_MOFURA"),
            menu_button("apps_link", [-300, 30, 0], "menu_pic_apps_" + lang,
                        {"type": "MofuraApplink_BtnScript", "oyanogate_on": True, "se": "pop",
                         "MOFURA_Gate": "menu_gate", "canvas": "Canvas"},
                        button("OnClickAct"), {"type": "Animator", "controller": "menu_btn_tap"},
                        {"type": "SoundPlayer"}),
            menu_button("howto_btn", [0, 30, 0], "menu_pic_howto_" + lang,
                        {"type": "howtoBtnScript", "howto_j": "ride_howto_1_j", "howto_e": "ride_howto_1_e",
                         "se": "pop"},
                        button("onClickAct"), {"type": "Animator", "controller": "menu_btn_tap"},
                        {"type": "SoundPlayer"}),
            menu_button("notice_btn", [300, 30, 0], "menu_pic_notice_" + lang,
                        {"type": "menu_btn", "ChuuiObj": "Chuui"}, button("onClickAct")),
            # The rate button belongs to the review prompts: it hides this panel
            # and opens the rating pop-up.
            {"use": "review_menu_rate_btn_" + lang, "position": [300, -100, 0]},
            set_menu_btn("close_btn", [num(MENU_W / 2 - 50), num(MENU_H / 2 - 50), 0], "ride_pic_howto_close",
                         "OnUserClick_close"),
        ]
        lib.template("menu_panel_" + lang, {
            "name": "panelMenu_" + lang, "tag": "Set_menu", "position": LAYOUT["menu_panel"],
            "comment": "the consent marker and the ad-settings button are added under it when it opens",
            "components": [sprite("menu_pic_panel_" + lang), button(width=MENU_W, height=MENU_H)],
            "children": children})
    lib.template("menu_gdpr_on", {"name": "GDPR_on", "position": [-160, -100, 0],
                                  "components": [sprite("menu_pic_gdpr_on")]})
    lib.template("menu_gdpr_off", {"name": "GDPR_off", "position": [-160, -100, 0],
                                   "components": [sprite("menu_pic_gdpr_off")]})

    # The parental gate. Its root takes every tap on the screen that misses
    # its own controls: only the hold button and the back button answer.
    hold = LAYOUT["gate_hold"]
    lib.template("menu_gate", {
        "name": "MOFURA_Gate", "tag": "mofura_gate", "position": LAYOUT["gate_panel"],
        "components": [sprite("menu_pic_gate_panel"), button(width=1280, height=720)],
        "children": [
            {"name": "oyagate_btn", "position": [hold[0], hold[1], -0.01],
             "comment": "the gate itself; the pressed and released pictures lie over it",
             "components": [
                 {"type": "OyanogateScript", "po": "po",
                  "suuji_kirikae": ["menu_gate_idle", "menu_gate_digit_1", "menu_gate_digit_2", "menu_gate_digit_3",
                                    "menu_gate_idle"],
                  "btn_kirikae": ["menu_gate_hold_up", "menu_gate_hold_down"]},
                 {"type": "Button", "onDown": "onButtonDown", "onUp": "onButtonUp", "width": 210, "height": 210},
                 {"type": "SoundPlayer"}, sprite("menu_pic_gate_hold_up")]},
            {"name": "mofura_back", "position": [num(-GATE_W / 2 + 70), num(GATE_H / 2 - 70), -0.01],
             "components": [{"type": "MofuraApplink_backBtnScript"}, button("onClickAct"), sprite("menu_pic_back")]},
        ]})
    for n in (1, 2, 3):
        lib.template("menu_gate_digit_%d" % n, {"name": "countdown_%d" % n, "tag": "countdown",
                                                "position": LAYOUT["gate_digit"],
                                                "components": [sprite("menu_pic_gate_digit_%d" % n)]})
    lib.template("menu_gate_idle", {"name": "countdown_idle", "tag": "countdown", "position": LAYOUT["gate_digit"],
                                    "components": [sprite("menu_pic_gate_idle")]})
    lib.template("menu_gate_hold_up", {"name": "oyagate_up", "tag": "oyagate", "position": hold,
                                       "components": [sprite("menu_pic_gate_hold_up")]})
    lib.template("menu_gate_hold_down", {"name": "oyagate_down", "tag": "oyagate", "position": hold,
                                         "components": [sprite("menu_pic_gate_hold_down")]})

    lib.objects = [
        {"name": "Oyanogate", "comment": "the gate every link waits for when the parents ask (--gate all)",
         "components": [{"type": "OyanogateSettings", "MOFURA_Gate": "menu_gate", "canvas": "Canvas"}]},
        {"name": "SET_menu_open", "under": "Canvas", "anchor": "top-right", "position": LAYOUT["settings_button"], "components": [
            {"type": "SET_menu", "panelMenu_j": "menu_panel_j", "panelMenu_e": "menu_panel_e",
             "GDPR_on": "menu_gdpr_on", "GDPR_off": "menu_gdpr_off", "AdsSettings": "AdsSettings",
             "canvas": "Canvas"},
            button("ShowMenu"), sprite("menu_pic_settings_btn")]},
        {"name": "Chuui", "under": "Canvas", "active": False, "position": LAYOUT["notice"],
         "comment": "the notice: shown from the menu, hidden by a tap on it, never destroyed",
         "components": [{"type": "ChuuiScript"}, button("onClickAct"), sprite("menu_pic_notice")]},
        {"name": "sell_btn", "under": "Canvas", "position": LAYOUT["sell_panel_rest"],
         "comment": "the paid-edition panel: out of view until the no-ads button brings it 30 nearer",
         "components": [sprite("menu_pic_sell_panel"), button(width=760, height=460)],
         "children": [
             {"name": "sell_link", "position": [0, -130, -0.01],
              "components": [{"type": "Sell_linkBtnScript"}, button("onClickAct"), sprite("menu_pic_sell_link")]},
             {"name": "sell_back", "position": [-310, 160, -0.01],
              "components": [{"type": "Sell_backBtnScript"}, button("onClickAct"), sprite("menu_pic_back")]}]},
    ]
    return lib
