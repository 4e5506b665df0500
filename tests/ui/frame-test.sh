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
QT_SCALE_FACTOR=1.25 "$program" &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --name '^Quorbel \(QRB-2026\) V\.0\.0\.1$' | head -n 1)
[ -n "$window" ] || { echo "no window with the program's caption"; exit 1; }

# The frame is known once the window manager has set its extents; the window may move once
# more after that.
for _ in $(seq 1 50); do
  xprop -id "$window" _NET_FRAME_EXTENTS | grep -q = && break
  sleep 0.1
done
sleep 1
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ -n "$extents" ] || { echo "the window manager set no frame"; exit 1; }
set -- $extents
left=$1 right=$2 top=$3 bottom=$4
info=$(xwininfo -id "$window")
x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
width=$(echo "$info" | sed -n 's/.*Width: *//p')
height=$(echo "$info" | sed -n 's/.*Height: *//p')

frame_x=$((x - left)) frame_y=$((y - top))
frame_width=$((width + left + right)) frame_height=$((height + top + bottom))
echo "frame ${frame_width}x${frame_height} at ${frame_x},${frame_y} on 1366x768"
if [ "$frame_x" -lt 0 ] || [ "$frame_y" -lt 0 ] || [ $((frame_x + frame_width)) -gt 1366 ] ||
   [ $((frame_y + frame_height)) -gt 768 ]; then
  echo "the window's frame is not inside the screen"
  exit 1
fi
