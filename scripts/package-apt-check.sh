#!/usr/bin/env bash
# Installs the Debian package as a user does, with apt on a fresh Debian 12
# root, and starts the window from its desktop entry as a desktop menu does
# (GLib's launcher, `gio launch`), on a virtual 1280x720 screen:
#   sudo scripts/package-apt-check.sh PACKAGE.deb ROOT [SCREENSHOT.png]
# ROOT is made by debootstrap from Debian's mirror when it holds no system yet
# (a few minutes) and reused after; it needs root and the mirror, so it is a
# check to run by hand before a release, not part of `make test`. The screen
# shot shows the window as the menu started it, its first-start questions
# closed. Stops exactly the processes
# it started and unmounts what it mounted.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 PACKAGE.deb ROOT [SCREENSHOT.png]" >&2; exit 2; }
package=$(realpath "$1")
root=$(realpath -m "$2")
screenshot=${3:-}
display=:77

if [ ! -f "$root/etc/debian_version" ]; then
  echo "== debootstrap bookworm into $root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi

mounted=()
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A mount stays busy until the processes in the root have ended.
  for pid in "${started[@]}"; do
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  for ((k = ${#mounted[@]} - 1; k >= 0; k--)); do umount "${mounted[k]}" 2>/dev/null || true; done
}
trap cleanup EXIT
for point in proc dev; do
  mountpoint -q "$root/$point" || { mount --bind "/$point" "$root/$point"; mounted+=("$root/$point"); }
done

in_root() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# For a daemon started with `&`: chroot and env exec it, so $! is its own id.
in_root_exec() { exec chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "== apt install ./$(basename "$package")"
cp "$package" "$root/tmp/"
in_root apt-get update -q
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$package")" \
  xvfb libglib2.0-bin imagemagick xdotool
in_root tav --version
in_root tav-calc --version

echo "== the window from the menu entry"
in_root_exec Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp &
started+=($!)
sleep 2
in_root env DISPLAY="$display" gio launch /usr/share/applications/tav.desktop
# The launcher detaches the program: it is the tav whose root is ROOT.
window=
for _ in $(seq 1 30); do
  for pid in $(pgrep -x tav || true); do
    [ "$(readlink "/proc/$pid/root")" = "$root" ] && window=$pid
  done
  [ -n "$window" ] && break
  sleep 1
done
[ -n "$window" ] || { echo "the window did not start from its desktop entry" >&2; exit 1; }
started+=("$window")
sleep 5
kill -0 "$window" || { echo "the window ended right after it started" >&2; exit 1; }
echo "the window runs (pid $window) in $(readlink "/proc/$window/cwd" | sed "s|^$root||")"
# A first start asks for the GeoData folder (messages, then the settings
# dialog): each is closed with Escape, as a user who decides later would.
for _ in 1 2 3 4 5; do
  in_root env DISPLAY="$display" xdotool key Escape
  sleep 1
done
kill -0 "$window" || { echo "the window ended during its first-start questions" >&2; exit 1; }
if [ -n "$screenshot" ]; then
  in_root import -display "$display" -window root /tmp/tav-window.png
  cp "$root/tmp/tav-window.png" "$screenshot"
  echo "screen shot: $screenshot"
fi
echo "package-apt-check: installed with apt and started from the menu entry"
