#!/usr/bin/env bash
# Takes the software centre's screenshots with the game itself (its
# --screenshot option, no window needed): the title scene and the start of a
# ride, in English and Japanese, as a returning player sees them (today's
# hearts already given). Writes packaging/screenshots/; they are committed.
#
#   tools/take-screenshots.sh [TRAINRIDE_BINARY]     (default build/trainride)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/trainride}
out=packaging/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

shoot() {  # scene language frames file
  local prefs="$work/prefs-$2.json"
  if [ ! -f "$prefs" ]; then
    # A first short ride gives today's hearts, so the shot shows no welcome pop-up.
    echo '{"kidou": 2, "SaveHeart": 7}' >"$prefs"
    "$binary" --assets assets --prefs "$prefs" --scene MainScene --lang "$2" --seed 7 --frames 5 \
      --screenshot "$work/warm-up.png" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
  fi
  "$binary" --assets assets --prefs "$prefs" --scene "$1" --lang "$2" --seed 7 --frames "$3" \
    --screenshot "$out/$4" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
  echo "wrote $out/$4"
}

for lang in en ja; do
  shoot TitleScene "$lang" 120 "title-$lang.png"
  shoot MainScene "$lang" 600 "ride-$lang.png"
done
