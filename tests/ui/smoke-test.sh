#!/bin/sh
# Starts the built program in a real X server, waits for its window by its caption and
# closes it with its own "Beenden" button; the program must then end cleanly.
set -eu
program=$1

if [ -z "${QUORBEL_IN_XVFB:-}" ]; then
  QUORBEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --name '^Quorbel \(QRB-2026\) V\.0\.0\.1$' | head -n 1)
[ -n "$window" ] || { echo "no window with the program's caption"; exit 1; }
echo "window $window is shown"

# "Beenden" stands 410 pixels from the right edge and 55 from the bottom edge; 900 by 650.
sleep 1
xdotool mousemove --window "$window" 540 617 click 1
for _ in $(seq 1 50); do
  if ! kill -0 $pid 2>/dev/null; then
    wait $pid
    echo "closed by Beenden"
    trap - EXIT
    exit 0
  fi
  sleep 0.2
done
echo "the program did not end after Beenden"
exit 1
