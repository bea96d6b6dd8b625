#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/: index.html, the
# compiled game (trainride.js, trainride.wasm, trainride.data with the
# assets), the font, the manifest and the service worker. A static folder:
# any web server serves it. Needs Debian's emscripten (bash tools/setup-debian.sh);
# nothing is fetched from the network.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
site=$out/site

if ! command -v em++ >/dev/null; then
  echo "build-web: em++ not found; install emscripten (bash tools/setup-debian.sh)" >&2
  exit 1
fi
# The packaged emscripten's build steps need node to find Debian's modules.
export NODE_PATH=/usr/share/nodejs

# Only the header-only libraries the game uses, not all of /usr/include.
mkdir -p "$out/include" "$out/obj" "$site"
for lib in nlohmann fmt; do
  [ -d "/usr/include/$lib" ] || { echo "build-web: /usr/include/$lib missing (bash tools/setup-debian.sh)" >&2; exit 1; }
  ln -sfn "/usr/include/$lib" "$out/include/$lib"
done

# The engine layer without its desktop and window backends, the game, and the
# page's entry point.
mapfile -t sources < <(cd "$root" && ls src/platform/*.cpp src/platform/headless/*.cpp src/platform/web/*.cpp \
  src/platform/sdl/DrawList.cpp src/web_main.cpp | sort)
# The game's components, sixteen to a file as in the native build: they are
# small and read the same engine headers.
mkdir -p "$out/batches"
mapfile -t components < <(cd "$root" && ls src/{app,ride,traffic,hearts,ads,review,menu}/*.cpp | sort)
for ((i = 0; i < ${#components[@]}; i += 16)); do
  batch="batches/game_$((i / 16)).cpp"
  printf "#include \"$root/%s\"\n" "${components[@]:i:16}" > "$out/$batch.new"
  cmp -s "$out/$batch.new" "$out/$batch" || mv "$out/$batch.new" "$out/$batch"
  rm -f "$out/$batch.new"
  sources+=("build-web/$batch")
done

cflags="-std=c++20 -O2 -fexceptions -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine"
cflags+=" -I$root/src -isystem $out/include"
ldflags="-O2 -fexceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMODULARIZE=0"
ldflags+=" -sEXPORTED_FUNCTIONS=_trainride_sim,_trainride_play,_trainride_pointer,_trainride_pause,_trainride_locate,_trainride_controls -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,allocateUTF8"
ldflags+=" --preload-file $root/assets@/assets"

# The JSON library is behind nearly every file: parsed once, it halves the build.
printf '#include <nlohmann/json.hpp>\n#include <functional>\n#include <memory>\n#include <string>\n#include <vector>\n' \
  > "$out/pch.h.new"
cmp -s "$out/pch.h.new" "$out/pch.h" || mv "$out/pch.h.new" "$out/pch.h"
rm -f "$out/pch.h.new"

{
  echo "rule pch"
  echo "  command = em++ $cflags -MMD -MF \$out.d -x c++-header \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = em++ \$in"
  echo "build pch.h.pch: pch $out/pch.h"
  echo "rule cxx"
  echo "  command = em++ $cflags -include-pch pch.h.pch -MMD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  deps = gcc"
  echo "  description = em++ \$in"
  echo "rule link"
  echo "  command = em++ $ldflags \$in -o \$out"
  echo "  description = linking \$out"
  objects=()
  for s in "${sources[@]}"; do
    o="obj/${s//\//_}.o"
    objects+=("$o")
    echo "build $o: cxx $root/$s | pch.h.pch"
  done
  assets=$(cd "$root" && find assets -type f | sort | sed "s|^|$root/|" | tr '\n' ' ')
  echo "build site/trainride.js | site/trainride.wasm site/trainride.data: link ${objects[*]} | $assets"
} > "$out/build.ninja.new"
# Rewritten only when it changes, so ninja keeps what it built before.
cmp -s "$out/build.ninja.new" "$out/build.ninja" || mv "$out/build.ninja.new" "$out/build.ninja"
rm -f "$out/build.ninja.new"

ninja -C "$out" -j "${TRAINRIDE_WEB_JOBS:-4}"

cp "$root"/web/index.html "$root"/web/page.js "$root"/web/page.css "$root"/web/manifest.webmanifest "$site/"
mkdir -p "$site/icons"
for size in 128x128 256x256 512x512; do cp "$root/packaging/icons/$size/trainride.png" "$site/icons/$size.png"; done
cp "$root/packaging/icons/trainride.svg" "$site/icons/"
# The game's font, cut down to the characters its texts use (every string of
# the assets, what the game's code writes, and printable ASCII).
font=$(fc-match -f '%{file}' 'VL PGothic')
case "$font" in *VL-PGothic*) ;; *) echo "build-web: the font VL PGothic is missing (bash tools/setup-debian.sh)" >&2; exit 1 ;; esac
/usr/bin/python3 - "$root/assets" "$root/src" > "$out/font-text.new" <<'PY'
import json, pathlib, sys
chars = {chr(c) for c in range(0x20, 0x7F)} | {"\u3000"}
def walk(value):
    if isinstance(value, str):
        chars.update(value)
    elif isinstance(value, dict):
        for k, v in value.items():
            walk(k)
            walk(v)
    elif isinstance(value, list):
        for v in value:
            walk(v)
for path in sorted(pathlib.Path(sys.argv[1]).rglob("*.json")):
    walk(json.loads(path.read_text(encoding="utf-8")))
for folder in ("app", "ride", "traffic", "hearts", "ads", "review", "menu"):
    for path in sorted((pathlib.Path(sys.argv[2]) / folder).glob("*.cpp")):
        chars.update(path.read_text(encoding="utf-8"))
print("".join(sorted(c for c in chars if c.isprintable())))
PY
cmp -s "$out/font-text.new" "$out/font-text.txt" || mv "$out/font-text.new" "$out/font-text.txt"
rm -f "$out/font-text.new"
if [ ! -f "$site/trainride-font.woff2" ] || [ "$out/font-text.txt" -nt "$site/trainride-font.woff2" ]; then
  pyftsubset "$font" --text-file="$out/font-text.txt" --flavor=woff2 --layout-features='*' \
    --output-file="$site/trainride-font.woff2"
fi

# The service worker keeps every file of the site; its version follows their contents.
files=$(cd "$site" && find . -type f ! -name service-worker.js | sed 's|^\./||' | sort)
version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '%s\n' "./" $files | python3 -c 'import json,sys; print(json.dumps(sys.stdin.read().split()))')
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$root/web/service-worker.js" > "$site/service-worker.js"
echo "build-web: the site is in $site"
