#!/usr/bin/env bash
# Unpacks the Debian package of the build into an empty root (dpkg -x, as
# `apt install` would place it under /) and runs its programs from there: the
# files and Depends of the package, the menu entry (desktop-file-validate),
# the versions, a link computed by the
# unpacked tav-calc, and the ITU maps taken from the package's own share/tav.
#   package_install_test.sh BUILD VERSION SHARED_GEODATA DEMO_GENERATOR
# The link uses the real tile N57E011 of SHARED_GEODATA when it is there, else
# a demo GeoData folder made with DEMO_GENERATOR and the package's ITU maps.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

[ $# -eq 4 ] || { echo "usage: $0 BUILD VERSION SHARED_GEODATA DEMO_GENERATOR" >&2; exit 2; }
build=$1 version=$2 shared=$3 demo=$4

debs=("$build"/tav_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one tav_${version}_*.deb in $build"
deb=${debs[0]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg -x "$deb" "$root"

for file in usr/bin/tav usr/bin/tav-calc usr/bin/tav-geodata \
            usr/share/tav/landcover/worldcover.csv usr/share/tav/landcover/cgls.csv \
            usr/share/tav/landcover/codes.csv usr/share/tav/help/manual_R.html \
            usr/share/applications/tav.desktop usr/share/icons/hicolor/scalable/apps/tav.svg \
            usr/share/man/man1/tav-calc.1.gz usr/share/man/man1/tav-geodata.1.gz; do
  [ -s "$root/$file" ] || fail "the package has no /$file"
done
maps=$(find "$root/usr/share/tav/ITU" -name '*.txt' | wc -l)
[ "$maps" -eq 14 ] || fail "the package holds $maps ITU maps, not 14"
grep -q '^Name\[ru\]=' "$root/usr/share/applications/tav.desktop" || fail "the menu entry has no Russian name"
grep -q '^Comment\[ru\]=' "$root/usr/share/applications/tav.desktop" || fail "the menu entry has no Russian comment"
# The menu entry as Debian 12's desktop-file-validate reads it (it knows the
# entry versions 1.0 to 1.4 only).
validation=$(desktop-file-validate "$root/usr/share/applications/tav.desktop" 2>&1) ||
  fail "desktop-file-validate refuses the menu entry: $validation"
[ -z "$validation" ] || fail "desktop-file-validate warns about the menu entry: $validation"
for page in tav-calc tav-geodata; do
  gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1" || fail "$page.1 is no manual page"
done

depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6charts6 libqt6network6 libgdal libtbb libzip libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

for program in tav tav-calc tav-geodata; do
  printed=$("$root/usr/bin/$program" --version)
  [ "$printed" = "$program $version" ] || fail "$program --version printed '$printed'"
done

cd "$work"
if [ -f "$shared/SRTM3/N57E011.hgt.zip" ]; then
  geodata=$shared
  stations=(57.60 11.70 57.72 11.98)
else
  "$demo" "$work/GeoData" "$root/usr/share/tav/ITU"
  geodata=$work/GeoData/
  stations=(54.8572 37.03161 54.8662 37.292258)
fi
# The input-data layout: one value per line (map, zoom, both stations, the
# radio fields, obstacles, spectrum fields, station names).
{
  printf '%s\n' "OpenStreetMap Standard" 11 "${stations[@]}" 5.25 6.4 30 30 12 30 15 15 -85 -85 1 99.5 H
  for _ in $(seq 48); do echo 0; done
  printf '%s\n' "A" "B"
} > link.dat
"$root/usr/bin/tav-calc" --geodata "$geodata" --json link.dat > link.json || fail "the unpacked tav-calc failed on $geodata"
grep -q '"pathLengthKm": [1-9]' link.json || fail "no path length in the result: $(head -c 400 link.json)"

# tav-geodata installs the maps of the package, not of the source tree it was
# built from: without one of them it names the package's file.
"$root/usr/bin/tav-geodata" itu --out "$work/Copy" > /dev/null || fail "tav-geodata itu failed with the package's maps"
rm "$root/usr/share/tav/ITU/h0.txt"
if message=$("$root/usr/bin/tav-geodata" itu --out "$work/Copy2" 2>&1); then
  fail "tav-geodata itu succeeded without the package's h0.txt"
fi
grep -qF "$root/usr/share/tav/ITU/h0.txt" <<<"$message" || fail "the message names another map: $message"
echo "package $deb: unpacked, $version, link computed on $geodata"
