#!/bin/sh
# Redraws the @2x pictures from these drawings (run by hand: sh res/src/render.sh; needs rsvg-convert and
# ImageMagick). Keyed bitmaps get hard edges so no pixel blends into the colour that masks them away.
set -e
cd "$(dirname "$0")/.."

keyed() {
    rsvg-convert -z 2 "src/$1.svg" |
        convert - -channel A -threshold 50% +channel -background "$2" -alpha remove -alpha off \
            -define png:color-type=2 "bitmaps/$1@2x.png"
}

icon() {
    rsvg-convert -z "$3" "src/$1.svg" -o "icons/$2.png"
}

for name in 24 25 31 93 95 116; do
    keyed "$name" "rgb(0,0,255)"
done
for name in 87 88 89 90 92 94; do
    keyed "$name" "rgb(0,0,0)"
done
for name in 68 201 202 print; do
    icon "$name" "$name@2x" 2
done
icon 200 200-128 2
