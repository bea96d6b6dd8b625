"""The game plays in headless Chromium at a desktop's, a tablet's and a
phone's screen size: it boots to the consent scene, a tap on "Allow" and on
"START" reaches the ride, a finger drag on the lever moves it, a reload keeps
the save and the consent choice. Once, "Allow" is tapped while another finger
rests on the screen.

    play_test.py"""
import json
import sys

import webtest

# Width, height, and whether "Allow" is tapped while another finger rests on
# the screen (a child's other hand): once is enough.
SIZES = [(1280, 720, False), (1024, 768, False), (844, 390, True)]


def check(condition, message, failures):
    print(("ok      " if condition else "FAILED  ") + message)
    if not condition:
        failures.append(message)


def saved(driver):
    return json.loads(driver.execute_script(
        "const s = {}; for (let i = 0; i < localStorage.length; i++) {"
        " const k = localStorage.key(i); if (k.startsWith('trainride:')) s[k] = localStorage.getItem(k); }"
        " return JSON.stringify(s)"))


def play_at(driver, address, width, height, second_finger, failures):
    size = "%dx%d" % (width, height)
    webtest.show_at(driver, width, height)
    webtest.open_fresh(driver, address)
    check(webtest.wait_for_line(driver, "scene: GDPR"), size + ": boots to the consent scene", failures)
    allow = webtest.locate(driver, "Allow")
    check(allow is not None, size + ": the consent scene shows Allow", failures)
    if allow is None:
        return
    if second_finger:
        webtest.second_finger_tap(driver, (2, height - 2), allow)
    else:
        webtest.finger_tap(driver, allow)
    check(webtest.wait_for_line(driver, "scene: TitleScene"),
          size + ": Allow leads to the title" + (" (tapped beside a resting finger)" if second_finger else ""),
          failures)
    start = webtest.locate(driver, "START")
    if start:
        webtest.finger_tap(driver, start)
    check(webtest.wait_for_line(driver, "scene: MainScene"), size + ": START reaches the ride", failures)
    close = webtest.locate(driver, "howto_close")
    if close:
        webtest.finger_tap(driver, close)
    lever = webtest.locate(driver, "mascon_handle")
    check(lever is not None, size + ": the ride shows the lever", failures)
    if lever:
        webtest.finger_drag(driver, lever, (lever[0], lever[1] + 45))
        moved = webtest.wait_for(lambda: (webtest.locate(driver, "mascon_handle") or lever)[1] > lever[1] + 20, 5)
        check(bool(moved), size + ": a finger drag on the lever moves it", failures)
    before = saved(driver)
    driver.refresh()
    check(webtest.wait_for_line(driver, "scene: TitleScene"), size + ": after a reload the title comes", failures)
    check("scene: GDPR" not in webtest.lines(driver), size + ": the consent choice is kept", failures)
    after = saved(driver)
    kept = all(after.get(k) == v for k, v in before.items() if k != "trainride:kidou")
    check(kept and "trainride:npa" in after, size + ": the save is kept (%d keys)" % len(after), failures)


def main():
    webtest.need_tools()
    webtest.build_site()
    failures = []
    with webtest.browser() as driver:
        with webtest.served(webtest.SITE) as address:
            for width, height, second_finger in SIZES:
                play_at(driver, address, width, height, second_finger, failures)
            kept = webtest.wait_for(lambda: driver.execute_script("return !!navigator.serviceWorker.controller"))
            check(bool(kept), "the site is kept for offline play", failures)
        driver.refresh()
        check(webtest.wait_for_line(driver, "scene: TitleScene"), "with the server stopped, a reload still plays",
              failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
