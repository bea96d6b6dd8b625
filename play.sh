#!/usr/bin/env bash
# Builds Train Ride (installing what is missing on Debian) and starts it in a
# window. Options go to the game: ./play.sh --lang en, ./play.sh --help.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-play -j "$(nproc)" --target trainride
exec build-play/trainride "$@"
