#!/usr/bin/env bash
# Remakes docs/screenshot.png, the main window after the precise analysis of the bundled sample
# project with a row selected and shown in the inspector, and docs/screenshot-filter.png, the
# same with a filter typed, on a virtual X display. Installs Xvfb, xdotool and
# ImageMagick when missing and builds the program first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh imagemagick x11-utils xdotool

if [ ! -x build/bin/sweepwell ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --parallel 2 --target sweepwell >/dev/null
fi

display=":${SCREENSHOT_DISPLAY:-97}"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
settings=$(mktemp -d)
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$settings"
}
trap cleanup EXIT

# Settings of its own, so the picture does not depend on the user's choices.
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$settings"
sleep 1  # Xvfb's start-up

build/bin/sweepwell -path=examples/SampleProject -auto &
app=$!
# The run starts one second after the window opens; give it time to finish and repaint.
sleep "${SCREENSHOT_WAIT:-3}"

window=$(xdotool search --name "Sweepwell - XOJO Code Analyzer" | head -n 1)
# Without a window manager nothing gives the window the focus.
xdotool windowfocus --sync "$window"
xdotool windowsize --sync "$window" 1000 720
xdotool windowmove --sync "$window" 0 0
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
# Select a row: the inspector shows its place, why it is listed and its code.
xdotool mousemove --window "$window" "${SCREENSHOT_POINT_X:-300}" "${SCREENSHOT_POINT_Y:-${ROW_Y:-250}}" \
    click 1
sleep 1

mkdir -p docs
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/screenshot.png
echo "wrote docs/screenshot.png"

# Ctrl+F and a name: the list narrows and the counts say how far.
xdotool key --window "$window" ctrl+f
xdotool type --delay 50 "${SCREENSHOT_FILTER:-invoice}"
sleep 0.5
xdotool mousemove --window "$window" 300 "${FILTER_ROW_Y:-200}" click 1
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/screenshot-filter.png
echo "wrote docs/screenshot-filter.png"
