#!/usr/bin/env bash
# Remakes docs/screenshot.png: the main window after the precise analysis of the bundled sample
# project, with a row's tooltip showing, on a virtual X display. Installs Xvfb, xdotool and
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

build/bin/sweepwell -path=examples/SampleProject -mode=precise -auto &
app=$!
# The run starts one second after the window opens; give it time to finish and repaint.
sleep "${SCREENSHOT_WAIT:-3}"

window=$(xdotool search --name "Sweepwell - XOJO Code Analyzer" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
# Without a window manager nothing gives the window the focus, and Qt shows tooltips only in the
# active window.
xdotool windowfocus --sync "$window"
# Select the third row (the status line then says where it lives) and rest the pointer on it, so
# its tooltip shows the same.
xdotool mousemove --window "$window" "${SCREENSHOT_POINT_X:-470}" "${SCREENSHOT_POINT_Y:-205}" \
    click 1
sleep 0.5
xdotool mousemove_relative 4 2
sleep 2

mkdir -p docs
# The screen where the window is, tooltip included (a tooltip is a window of its own).
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/screenshot.png
echo "wrote docs/screenshot.png"
