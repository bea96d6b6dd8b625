"""The ride in the page at two screen sizes: a screenshot of each, every
control of the user interface shown lies whole on the screen (but those that
cover all of it, which catch taps anywhere; a few pixels of a picture's
outline or shadow may reach past the edge), and the lever is on the screen.
Every picture the page keeps as an image holds all its shapes' ink. Prints
the page's own frame time (median and 99th percentile over 600 frames) and
the site's size compressed with gzip, which must stay within 1.5 MB.

    ride_screenshot_test.py"""
import gzip
import os
import statistics
import sys

import webtest
from play_test import check

SIZES = [(1280, 720), (844, 390)]  # a desktop window and a phone on its side
LIMIT_BYTES = 1.5 * 1024 * 1024
EDGE = 4  # CSS pixels of outline or shadow past the screen's edge


def to_ride(driver, address, query=""):
    webtest.open_fresh(driver, address, query)
    webtest.wait_for_line(driver, "scene: GDPR")
    webtest.finger_tap(driver, webtest.locate(driver, "Allow"))
    webtest.wait_for_line(driver, "scene: TitleScene")
    webtest.finger_tap(driver, webtest.locate(driver, "START"))
    return webtest.wait_for_line(driver, "scene: MainScene")


# Every picture kept as an image, drawn for that many pixels to its unit:
# the names of those whose shapes leave ink outside their image (a cut edge,
# a text or an outline clipped).
INK_OUTSIDE_IMAGES = """
const scale = arguments[0], margin = 6, cut = [];
for (const [name, shapes] of page.pictures) {
  if (page.isPlain(name, shapes)) continue;
  const made = page.drawImageOf(name, shapes, '#FFFFFF', scale, scale);
  if (!made) continue;
  const iw = made.bitmap.width, ih = made.bitmap.height, w = iw + 2 * margin, h = ih + 2 * margin;
  const g = new OffscreenCanvas(w, h).getContext('2d');
  g.setTransform(scale, 0, 0, -scale, margin - made.x0 * scale, margin + made.y1 * scale);
  page.drawShapes(g, shapes, '#FFFFFF', 0);
  const ink = g.getImageData(0, 0, w, h).data;
  let outside = 0;
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++)
      if ((x < margin || y < margin || x >= margin + iw || y >= margin + ih) && ink[(y * w + x) * 4 + 3] > 16) outside++;
  if (outside) cut.push(name + ' (' + outside + ' px)');
}
return cut;
"""


def site_gzip_bytes():
    total = 0
    for folder, _, names in os.walk(webtest.SITE):
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                total += len(gzip.compress(f.read(), 9))
    return total


def main():
    webtest.need_tools()
    webtest.build_site()
    failures = []
    shots = os.path.join(webtest.ROOT, "build-web", "screenshots")
    os.makedirs(shots, exist_ok=True)
    with webtest.served(webtest.SITE) as address, webtest.browser() as driver:
        for width, height in SIZES:
            size = "%dx%d" % (width, height)
            webtest.show_at(driver, width, height)
            check(to_ride(driver, address), size + ": the ride starts", failures)
            webtest.wait_for(lambda: False, 1)
            # Drawn with a margin: those wholly beyond the edges (a menu slid away) are not shown.
            controls = [c for c in driver.execute_script("return page.controls()")
                        if c["right"] > 0 and c["left"] < width and c["bottom"] > 0 and c["top"] < height]
            driver.save_screenshot(os.path.join(shots, "ride-%s.png" % size))
            partial = [c for c in controls if c["right"] - c["left"] < width and c["bottom"] - c["top"] < height]
            cut = [c["name"] for c in partial if c["left"] < -EDGE or c["top"] < -EDGE or
                   c["right"] > width + EDGE or c["bottom"] > height + EDGE]
            check(not cut, size + ": every control shown is whole (%d shown; cut: %s)"
                  % (len(controls), ", ".join(cut) or "none"), failures)
            lever = webtest.locate(driver, "mascon_handle")
            check(bool(lever) and 0 <= lever[0] <= width and 0 <= lever[1] <= height,
                  size + ": the lever is on the screen", failures)
        # Once the ride shows, its pictures are drawn into images now and
        # then (a new car, a new size), not again at every frame.
        made = ("return [page.images.made, page.images.frame,"
                " [...page.images.entries.values()].filter((e) => e.bitmap).length]")
        before = driver.execute_script(made)
        webtest.wait_for(lambda: False, 3)
        after = driver.execute_script(made)
        new, frames, kept = after[0] - before[0], after[1] - before[1], after[2]
        check(frames > 0 and new < frames and kept >= 10,
              "pictures are kept as images: %d kept, %d drawn anew in %d frames" % (kept, new, frames), failures)
        # The phone's scale, about half the reference window's.
        cut = driver.execute_script(INK_OUTSIDE_IMAGES, 0.6)
        check(not cut, "every picture's image holds all its ink (cut: %s)" % (", ".join(cut[:10]) or "none"),
              failures)
        times = webtest.wait_for(lambda: (lambda t: t if len(t) >= 600 else None)(
            driver.execute_script("return page.frameTimes")), 30, 0.5)
        if times:
            times = sorted(times)
            print("frame time over %d frames: median %.2f ms, 99th percentile %.2f ms"
                  % (len(times), statistics.median(times), times[int(len(times) * 0.99) - 1]))
    size = site_gzip_bytes()
    check(size <= LIMIT_BYTES, "the site is %.2f MB with gzip (at most 1.5 MB)" % (size / 1048576), failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
