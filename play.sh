#!/usr/bin/env bash
# Builds Train Ride (installing what is missing on Debian) and starts it in a
# window. Options go to the game: ./play.sh --lang en, ./play.sh --help.
# ./play.sh --web builds the game for a browser and serves it on this
# machine only, at http://127.0.0.1:8000/.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh
if [ "${1:-}" = "--web" ]; then
  bash tools/build-web.sh
  echo "Open http://127.0.0.1:8000/ in a browser (Ctrl-C stops the server)."
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
fi
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-play -j "$(nproc)" --target trainride
exec build-play/trainride "$@"
