"""The page's own frame time on the ride (step and drawing, measured with
performance.now() in the page): median and 99th percentile over 600 frames,
at each size asked for (default 1280x720 and 844x390) and pixel ratio.
Run by hand after tools/build-web.sh; not a test (the figures depend on the
machine and its load, which it prints beside them).

    python3 tests/web/frame_time.py [WxH[@RATIO] ...] [--rounds N] [--shapes]"""
import os
import statistics
import sys

import webtest
from ride_screenshot_test import to_ride


def figures(times):
    times = sorted(times)
    return statistics.median(times), times[int(len(times) * 0.99) - 1]


def measure(driver, address, width, height, ratio, query):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
    if not to_ride(driver, address, query):
        return None
    close = webtest.locate(driver, "howto_close")
    if close:
        webtest.finger_tap(driver, close)
    # The first frames of the ride draw what is new; the next 600 are measured.
    webtest.wait_for(lambda: False, 2)
    driver.execute_script("page.frameTimes.length = 0")
    before = metrics(driver)
    times = webtest.wait_for(lambda: (lambda t: t if len(t) >= 600 else None)(
        driver.execute_script("return page.frameTimes.slice()")), 60, 0.5)
    after = metrics(driver)
    if not times:
        return None
    # Chromium draws a canvas's shapes after the frame's script has run: the
    # page's main thread busy time (all its tasks) per frame counts that too.
    frames = len(times)
    busy = (after["TaskDuration"] - before["TaskDuration"]) * 1000 / frames
    return figures(times) + (busy,)


def metrics(driver):
    found = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return {m["name"]: m["value"] for m in found}


def main(argv):
    rounds = 1
    # --shapes: every picture drawn from its shapes each frame, not copied from its image.
    query = "?shapes" if "--shapes" in argv else ""
    argv = [a for a in argv if a != "--shapes"]
    if "--rounds" in argv:
        at = argv.index("--rounds")
        rounds = int(argv[at + 1])
        del argv[at:at + 2]
    sizes = []
    for arg in argv or ["1280x720", "844x390"]:
        size, _, ratio = arg.partition("@")
        w, h = size.split("x")
        sizes.append((int(w), int(h), float(ratio or 1)))
    with webtest.served(webtest.SITE) as address, webtest.browser() as driver:
        driver.execute_cdp_cmd("Performance.enable", {})
        for _ in range(rounds):
            for width, height, ratio in sizes:
                result = measure(driver, address, width, height, ratio, query)
                load = os.getloadavg()[0]
                if result is None:
                    print("%dx%d@%g: the ride did not start" % (width, height, ratio))
                    continue
                print(("shapes " if query else "images ") + "%dx%d@%g: median %.2f ms, 99th percentile %.2f ms"
                      " over 600 frames; main thread busy %.2f ms a frame (load %.1f)"
                      % (width, height, ratio, result[0], result[1], result[2], load))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
