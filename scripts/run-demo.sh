#!/usr/bin/env bash
# `make run`: starts TAV on demo data.
#   scripts/run-demo.sh BUILD RUN_DIR
# Works in RUN_DIR (kept out of git). Generates RUN_DIR/GeoData with
# tav-demo-geodata (invented terrain and land cover, the real ITU maps of
# data/ITU) when it is missing, or when it is a demo folder of an older
# version; writes RUN_DIR/geoData.cfg pointing at it unless a geoData.cfg is
# already there (so a real GeoData folder configured by the user wins). Then, in
# RUN_DIR, starts tav, or without tav (or without a display) runs
# `tav-calc --preset СМВ`. On the first run it also writes RUN_DIR/tav.cfg with
# the "СМВ" set of "Типовые ИД" (tav keeps it up to date when it closes).
set -euo pipefail

say() { echo "run-demo: $*"; }
fail() { echo "run-demo: $*" >&2; exit 1; }

[ $# -eq 2 ] || { echo "usage: $0 BUILD RUN_DIR" >&2; exit 2; }
[ -d "$1" ] || fail "no build folder '$1': build first (make build)"
build=$(cd "$1" && pwd)
mkdir -p "$2"
run_dir=$(cd "$2" && pwd)
geodata="$run_dir/GeoData"
generator="$build/src/tav-demo-geodata"
itu_maps="$(cd "$(dirname "$0")/.." && pwd)/data/ITU"

[ -x "$generator" ] || fail "$generator is missing: build first (make build)"
version=$("$generator" --version)

if [ ! -e "$geodata" ]; then
  say "generating demo GeoData in $geodata"
  # Generated aside and moved into place, so an interrupted run leaves no half folder.
  rm -rf "$geodata.partial"
  "$generator" "$geodata.partial" "$itu_maps"
  mv "$geodata.partial" "$geodata"
elif grep -qs "DEMO DATA" "$geodata/README.md" && ! grep -qxF "$version" "$geodata/README.md"; then
  say "updating the demo GeoData in $geodata to: $version"
  "$generator" "$geodata" "$itu_maps"
fi

if [ -e "$run_dir/geoData.cfg" ]; then
  say "keeping $run_dir/geoData.cfg: GeoData folder $(head -n 1 "$run_dir/geoData.cfg")"
else
  printf '%s/\n' "$geodata" > "$run_dir/geoData.cfg"
  say "wrote $run_dir/geoData.cfg: GeoData folder $geodata/"
fi

# The input data tav starts with: the "СМВ" typical set, in the 69-line layout
# of the input-data files (one value per line; tav writes this file itself
# whenever it closes).
if [ ! -e "$run_dir/tav.cfg" ]; then
  {
    printf '%s\n' "OpenStreetMap Standard" 11 \
      54.8572 37.03161 54.8662 37.292258 5.25 6.4 30 30 12 30 15 15 -85 -85 1 99.5 H
    for _ in $(seq 40); do echo 0; done            # the ten additional obstacles
    for _ in $(seq 8); do echo 0; done             # spectrum width, base, node 0, reserved value
    printf '%s\n' "СМВ1" "СМВ2"
  } > "$run_dir/tav.cfg"
  say "wrote $run_dir/tav.cfg: the СМВ typical input data"
fi

cd "$run_dir"
if [ -x "$build/src/tav" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    say "starting $build/src/tav in $run_dir"
    exec "$build/src/tav"
  fi
  say "no display (DISPLAY and WAYLAND_DISPLAY are unset): running the command-line calculator instead"
fi

calc="$build/src/tav-calc"
[ -x "$calc" ] || fail "$calc is missing: build first (make build)"
say "running: $calc --preset СМВ   (in $run_dir)"
status=0
"$calc" --preset СМВ || status=$?
[ "$status" -eq 0 ] || fail "'tav-calc --preset СМВ' failed with status $status (its message is above)"
