#!/bin/sh
# Starts the built program under a real X window manager (openbox), which frames its window
# with a title bar, on a 1366 x 768 screen at 125 %, and checks that the whole window, frame
# included, lies on the screen.
set -eu
program=$1

if [ -z "${QUORBEL_IN_XVFB:-}" ]; then
  QUORBEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM

openbox >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break
  sleep 0.1
done
QT_SCALE_FACTOR=1.25 "$program" &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --name '^Quorbel \(QRB-2026\) V\.0\.0\.1$' | head -n 1)
[ -n "$window" ] || { echo "no window with the program's caption"; exit 1; }

# The frame is known once the window manager has set its extents, and the program may place
# the window again after that: the frame must come to lie inside the screen within ten seconds.
frame_inside() {
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  [ -n "$extents" ] || { frame="not framed yet"; return 1; }
  set -- $extents
  info=$(xwininfo -id "$window")
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  width=$(echo "$info" | sed -n 's/.*Width: *//p')
  height=$(echo "$info" | sed -n 's/.*Height: *//p')
  left=$((x - $1)) top=$((y - $3))
  right=$((x + width + $2)) bottom=$((y + height + $4))
  frame="frame from $left,$top to $right,$bottom on 1366x768"
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1366 ] && [ "$bottom" -le 768 ]
}
for _ in $(seq 1 100); do
  if frame_inside; then
    echo "$frame"
    exit 0
  fi
  sleep 0.1
done
echo "$frame: the window's frame is not inside the screen"
exit 1
