#!/usr/bin/env python3
"""Draws the ride scene's large families of pictures and templates.

    python3 tools/gen_ride_assets.py            # writes assets/*/gen_*.json
    python3 tools/gen_ride_assets.py --check    # fails if the committed files differ

Each family of pictures has its own module in tools/ride_assets/ (trains, landscape
tiles, user interface, passing scenery, ride buttons); OUTPUTS below names the file
each one writes, relative to assets/.

Everything the game shows is made of flat shapes (src/platform/Picture.h), so the
trains, the landscape tiles, the placeholder ride buttons and the ride's pop-up
pictures are drawn here, in code, and written out as assets. The output is
committed; the build never runs this. It uses no randomness of the machine: every
variation comes from the item's own index, so the same tool writes the same bytes.

Units: trains, tiles and the station are drawn at 64 picture units per world unit
(their templates scale by 1/64); user-interface pictures are drawn in the canvas's
reference pixels (1280 x 720, origin at the centre, y up).
"""
import os
import sys

from ride_assets.common import ASSETS_ROOT
from ride_assets.trains import build_trains
from ride_assets.tiles import build_tiles
from ride_assets.ui import build_ui
from ride_assets.scenery import build_scenery
from ride_assets.buttons import build_buttons
from ride_assets.review import build_review
from ride_assets.road import build_road
from ride_assets.menu import build_menu
from ride_assets.characters import build_characters

OUTPUTS = [
    ("ride/gen_trains.json", build_trains),
    ("ride/gen_tiles.json", build_tiles),
    ("ride/gen_buttons.json", build_buttons),
    ("ride/gen_scenery.json", build_scenery),
    ("ride/gen_ui_pictures.json", build_ui),
    ("review/gen_review.json", build_review),
    ("traffic/gen_road.json", build_road),
    ("menu/gen_menu.json", build_menu),
    ("traffic/gen_characters.json", build_characters),
]


def main(argv):
    check = "--check" in argv
    stale = []
    for file_name, build in OUTPUTS:
        path = os.path.join(ASSETS_ROOT, file_name)
        content = build().text()
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != content:
                        stale.append(file_name)
            except FileNotFoundError:
                stale.append(file_name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
        print("wrote %s (%d bytes)" % (os.path.relpath(path), len(content.encode("utf-8"))))
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/gen_ride_assets.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
