#!/usr/bin/env bash
# Installs the game into a temporary DESTDIR (prefix /usr) and checks the
# installed game, as a packager or a parent would use it:
#
#   install-test.sh program  BUILD SOURCE   the files are there and the installed program runs
#                                           headless from another folder, also once moved
#   install-test.sh validate BUILD SOURCE   the menu entry and the metainfo pass their validators
#   install-test.sh package  BUILD SOURCE   cpack's Debian package holds exactly the installed
#                                           files and depends on no development package
#
# Exit status 77 (a skip for CTest) when a tool it needs is not installed
# (tools/setup-debian.sh installs them).
set -euo pipefail

mode=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
need() { command -v "$1" >/dev/null || { echo "$1 is not installed (tools/setup-debian.sh installs it): skipped"; exit 77; }; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
prefix=$root/usr
desktop=$prefix/share/applications/trainride.desktop
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null | head -n1)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")

check_program() {
  for f in bin/trainride share/trainride/game.json share/applications/trainride.desktop \
           share/icons/hicolor/scalable/apps/trainride.svg; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
  done
  [ -n "$metainfo" ] || fail "no metainfo installed"
  # The window module when the build has one, where the program looks for it.
  if [ -f "$build/trainride-window.so" ]; then
    [ -f "$prefix/$libdir/trainride/trainride-window.so" ] || fail "$libdir/trainride/trainride-window.so is not installed"
  fi
  # The first frames' pictures the build painted ahead, entry for entry, where the window module looks for them.
  if [ -d "$build/trainride-painted" ]; then
    local built_entries installed_entries
    built_entries=$(cd "$build/trainride-painted" && find . -maxdepth 1 -name '*.entry' | sort | xargs -r sha256sum)
    installed_entries=$(cd "$prefix/$libdir/trainride/painted" 2>/dev/null && find . -type f | sort | xargs -r sha256sum)
    [ "$built_entries" = "$installed_entries" ] ||
      fail "the pictures painted ahead are not installed as built in $libdir/trainride/painted"
  fi
  for size in 16 24 32 48 64 128 256 512; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/trainride.png" ] || fail "no ${size}x${size} icon"
  done
  local assets_before assets_after
  assets_before=$(cd "$source/assets" && find . -type f | sort | xargs sha256sum)
  assets_after=$(cd "$prefix/share/trainride" && find . -type f | sort | xargs sha256sum)
  [ "$assets_before" = "$assets_after" ] || fail "the installed assets differ from assets/"

  # From a folder of its own, with no --assets and no hint in the environment.
  mkdir "$work/elsewhere"
  cd "$work/elsewhere"
  unset TRAINRIDE_ASSETS
  run_installed "$prefix"
  # A moved installation still finds its assets.
  mv "$root/usr" "$root/moved"
  run_installed "$root/moved"

  # Without its assets it says where it looked, on one line, and stops.
  rm -rf "$root/moved/share/trainride"
  local status=0
  "$root/moved/bin/trainride" check-assets >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [ "$status" -eq 2 ] || fail "a missing assets folder exits with $status, not 2"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "a missing assets folder is not one line: $(cat "$work/err.txt")"
  grep -qF "$root/moved/share/trainride" "$work/err.txt" || fail "the message names not where it looked: $(cat "$work/err.txt")"
  echo "the installed game runs from $PWD, also once moved; without assets: $(cat "$work/err.txt")"
}

run_installed() {  # PREFIX
  local game=$1/bin/trainride
  [ "$("$game" --version)" = "trainride $version" ] || fail "--version says \"$("$game" --version)\", not $version"
  "$game" check-assets >"$work/check.txt" || { cat "$work/check.txt"; fail "check-assets from $1"; }
  grep -qF "($1/share/trainride)" "$work/check.txt" || fail "check-assets read another folder: $(tail -n1 "$work/check.txt")"
  # The window, drawn offscreen, through the installed module.
  if [ -f "$build/trainride-window.so" ]; then
    SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" "$game" --screenshot "$work/shot.png" --frames 2 >"$work/shot.txt" 2>&1 ||
      { tail -n 5 "$work/shot.txt"; fail "a screenshot from $1"; }
    [ -s "$work/shot.png" ] || fail "no screenshot from $1"
    # A first start (its cache empty) reads the first frame's tiles the build painted ahead: it paints none to keep.
    if [ -n "$(find "$build/trainride-painted" -name '*.entry' 2>/dev/null | head -n1)" ]; then
      rm -rf "$work/first-start" "$work/first-data"
      SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/first-data" "$game" --cache "$work/first-start" --screenshot "$work/shot.png" \
        --frames 1 >"$work/shot.txt" 2>&1 || { tail -n 5 "$work/shot.txt"; fail "a first start from $1"; }
      [ -z "$(find "$work/first-start" -size +64k 2>/dev/null)" ] ||
        fail "the first start from $1 painted tiles the build painted ahead"
    fi
  fi
  for script in startup_fresh_install ride_drive; do
    "$game" sim "$source/tests/sim/$script.sim" >"$work/trace.txt" 2>&1 ||
      { tail -n 5 "$work/trace.txt"; fail "sim $script.sim from $1"; }
  done
}

check_validate() {
  need desktop-file-validate
  need appstreamcli
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
  # The metainfo names the menu entry and the icon that are installed.
  grep -qF "<launchable type=\"desktop-id\">trainride.desktop</launchable>" "$metainfo" || fail "launchable"
  grep -qx "Icon=trainride" "$desktop" || fail "the menu entry's icon"
  grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
}

check_package() {
  need dpkg-deb
  need dpkg-shlibdeps
  need readelf
  (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
  local deb
  deb=$(ls "$work/package"/trainride_*.deb)
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/in-package.txt"
  (cd "$root" && find . -type f -o -type l) | sed 's|^\./|/|' | sort >"$work/installed.txt"
  diff -u "$work/installed.txt" "$work/in-package.txt" || fail "the package's files differ from the install step's"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  if tr ',' '\n' <<<"$depends" | grep -E -e '-dev( |$)'; then fail "the package depends on a development package"; fi
  # The Japanese font always; SDL2 and its libraries when the window module is built.
  local wanted=(fonts-vlgothic)
  [ -f "$build/trainride-window.so" ] && readelf -d "$build/trainride-window.so" | grep -q 'NEEDED.*libSDL2-2' &&
    wanted+=(libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0)
  for p in "${wanted[@]}"; do
    grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "the package does not depend on $p"
  done
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
}

case "$mode" in
  program) check_program ;;
  validate) check_validate ;;
  package) check_package ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
