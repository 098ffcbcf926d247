#!/usr/bin/env bash
# Runs inside xvfb-run: starts the built window, finds it on the screen, checks the preview's
# colours in a screenshot, types a colour into the face edit and checks that the preview
# follows, then ends the program through its File menu and checks its exit code.
set -euo pipefail
app="$1"; out="$2"
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_window.sh"
[ "$ww" -eq 387 ] || { echo "FAIL: window width $ww, expected 387"; exit 1; }
# The client area is the bottom 440 rows; the menu bar sits above it.
cx=$wx
cy=$((wy + wh - 440))

failures=0
pixel() { # image x y -> "#RRGGBB"
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | sed 's/^/#/'
}
expect() { # image client-x client-y colour what
    local got
    got=$(pixel "$1" $((cx + $2)) $((cy + $3)))
    if [ "${got^^}" != "${4^^}" ]; then
        echo "FAIL: $5 at $2,$3: $got, expected $4"
        failures=$((failures + 1))
    else
        echo "ok: $5 at $2,$3 is $4"
    fi
}

sleep 0.5
import -window root "$out/first.png"
expect "$out/first.png" 270 60 "#C0C0C0" "up button face"
expect "$out/first.png" 305 75 "#000000" "up arrow tip"
expect "$out/first.png" 255 50 "#FFFFFF" "inner top edge"
expect "$out/first.png" 245 35 "#C0C0C0" "outer top edge"
expect "$out/first.png" 350 100 "#808080" "inner right edge"
expect "$out/first.png" 365 100 "#000000" "outer right edge"
expect "$out/first.png" 300 250 "#E0E0E0" "track"
expect "$out/first.png" 300 190 "#C0C0C0" "thumb face"
expect "$out/first.png" 372 100 "#FFFFFF" "unpainted last column"
expect "$out/first.png" 300 404 "#FFFFFF" "unpainted last row"

# Click into the face edit (group box at 12,32; edit at 60,25 inside it) and type a colour.
xdotool mousemove $((cx + 12 + 60 + 50)) $((cy + 32 + 25 + 9)) click 1
sleep 0.3
xdotool type --delay 30 '#3366CC'
sleep 0.5
import -window root "$out/typed.png"
expect "$out/typed.png" 270 60 "#3366CC" "face after typing"
expect "$out/typed.png" 300 190 "#3366CC" "thumb face after typing"
expect "$out/typed.png" 305 75 "#000000" "arrow stays over the face"

# 文件(&F) then 退出(&E): the program ends with exit code 0.
xdotool key alt+f
sleep 0.3
xdotool key e
status=0
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the exit command did not end the program"
    failures=$((failures + 1))
else
    wait "$pid" || status=$?
    trap - EXIT
    if [ "$status" -ne 0 ]; then
        echo "FAIL: exit code $status"
        failures=$((failures + 1))
    else
        echo "ok: the exit command ended the program with exit code 0"
    fi
fi
[ "$failures" -eq 0 ] || exit 1
echo "Screenshots in $out"
