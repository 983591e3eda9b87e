#!/usr/bin/env bash
# Remakes docs/screenshot.png: the main window after analysing the bundled sample project, on a
# virtual X display. Installs Xvfb and ImageMagick when missing and builds the program first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh imagemagick x11-utils

if [ ! -x build/bin/sweepwell ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --parallel 2 --target sweepwell >/dev/null
fi

display=":${SCREENSHOT_DISPLAY:-97}"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY="$display" QT_QPA_PLATFORM=xcb
sleep 1  # Xvfb's start-up

build/bin/sweepwell -path=examples/SampleProject -auto &
app=$!
# The run starts one second after the window opens; give it time to finish and repaint.
sleep "${SCREENSHOT_WAIT:-3}"

mkdir -p docs
# Just the window when xwininfo can find it, else the whole screen.
window=$(xwininfo -name "Sweepwell - XOJO Code Analyzer" 2>/dev/null |
    awk '/Window id:/ { print $4 }' || true)
import -window "${window:-root}" docs/screenshot.png
echo "wrote docs/screenshot.png"
