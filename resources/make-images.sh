#!/usr/bin/env bash
# Remakes the picture files of this folder with ImageMagick: the donation button shown by the
# About window and the 256x256 PNG of the application icon.
set -euo pipefail
cd "$(dirname "$0")"

convert -size 190x105 xc:none \
    -fill '#ffc439' -stroke '#d99a00' -strokewidth 3 \
    -draw 'roundrectangle 8,22 181,82 30,30' \
    -stroke none -fill '#1d3b72' -font DejaVu-Sans-Bold -pointsize 30 \
    -gravity center -annotate +0+0 'Donate' \
    -strip PNG32:DonatePayPal.png

convert -background none sweepwell.svg -resize 256x256 -strip PNG32:sweepwell-256.png
