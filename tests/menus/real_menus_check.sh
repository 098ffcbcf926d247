#!/usr/bin/env bash
# Runs inside xvfb-run: starts the built window, opens the File menu and checks the owner-drawn
# items in a screenshot (grey strip, separator lines, the selected item's pale blue box and
# dark blue frame), shows the mask window from the Tools menu and checks the tick and the
# mask's place, opens the About box and checks it, closes it with Enter and ends the program.
set -euo pipefail
app="$1"; out="$2"
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_window.sh"
menubar=$((wh - 440))

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pixel() { # image x y -> "#RRGGBB"
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | sed 's/^/#/'
}
expect() { # image x y colour what
    local got
    got=$(pixel "$1" "$2" "$3")
    if [ "${got^^}" != "${4^^}" ]; then fail "$5 at $2,$3: $got, expected $4"; else echo "ok: $5 is $4"; fi
}
count() { # image x y w h colour -> number of pixels of that colour in the area
    convert "$1" -crop "$4x$5+$2+$3" +repage txt:- | grep -ci "$6" || true
}
# The geometry "x y w h" of the first top-level window whose line in the tree matches $1 and
# that is not the main window or a 1 x 1 helper.
window_geometry() {
    xwininfo -root -tree | grep -E "$1" | grep -v 'Vantelle - ' \
        | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | grep -v '^1x1+' | head -n1 \
        | sed -E 's/([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)/\3 \4 \1 \2/'
}
wait_for_window() { # pattern -> geometry, or empty after 3 s
    local g=""
    for _ in $(seq 1 30); do
        g=$(window_geometry "$1" || true)
        [ -n "$g" ] && break
        sleep 0.1
    done
    echo "$g"
}

sleep 0.5
# Open 文件(&F) by clicking its title at the left of the menu bar.
xdotool mousemove $((wx + 20)) $((wy + menubar / 2)) click 1
popup=$(wait_for_window '"Vantelle": \(')
[ -n "$popup" ] || { echo "FAIL: the File menu did not open"; exit 1; }
read -r px py pw ph <<<"$popup"
echo "File menu at $px,$py, $pw x $ph"
sleep 0.3
import -window root "$out/file_menu.png"
shot="$out/file_menu.png"
mid=$((py + ph / 2))
expect "$shot" $((px + 10)) "$mid" "#C0C0C0" "grey strip in the middle of the File menu"
expect "$shot" $((px + 10)) $((py + ph - 4)) "#C0C0C0" "grey strip near the bottom"
expect "$shot" $((px + pw - 12)) "$mid" "#FFFFFF" "white item background at the right"
# Rows where a black line runs from just right of the strip to the right edge: the separators.
# One pass over the area right of the strip, counting black pixels per row.
width=$((pw - 24))
lines=0
for y in $(convert "$shot" -crop "${width}x${ph}+$((px + 21))+${py}" +repage txt:- \
        | awk -F'[,:]' -v w="$width" 'NR > 1 && tolower($0) ~ /#000000/ { n[$2]++ }
                                       END { for (y in n) if (n[y] == w) print y }'); do
    lines=$((lines + 1))
    [ "$(pixel "$shot" $((px + 10)) $((py + y)))" = "#C0C0C0" ] || fail "the strip does not run through the separator at $y"
done
[ "$lines" -eq 2 ] && echo "ok: two separator lines" || fail "$lines separator lines, expected 2"
[ "$(count "$shot" "$px" "$py" "$pw" "$ph" '#E6E6FF')" -eq 0 ] && echo "ok: nothing selected yet" \
    || fail "pale blue before any item was selected"

# Point at the first item: the pale blue box with its dark blue frame covers the strip.
xdotool mousemove $((px + 60)) $((py + 10))
sleep 0.4
import -window root "$out/file_menu_selected.png"
shot="$out/file_menu_selected.png"
expect "$shot" $((px + 10)) $((py + 10)) "#E6E6FF" "pale blue over the strip of the selected item"
[ "$(count "$shot" "$px" "$py" "$pw" 24 '#0000C8')" -gt $((2 * pw)) ] && echo "ok: dark blue frame" \
    || fail "no dark blue frame round the selected item"
xdotool key Escape
sleep 0.2
xdotool key Escape
sleep 0.3

# 工具(&T) then 颜色遮罩窗(&W): the mask window shows at 17, 40, 263 x 166, white in a black frame.
xdotool mousemove $((wx + 300)) $((wy + menubar + 435)) click 1
sleep 0.2
xdotool key alt+t
sleep 0.3
xdotool key w
# The only other window of the program now: menus are closed, the About box is not open.
mask=$(wait_for_window '"Vantelle": \(')
sleep 0.4
import -window root "$out/mask.png"
if [ -n "$mask" ]; then
    read -r mx my mw mh <<<"$mask"
    [ "$mx $my $mw $mh" = "17 40 263 166" ] && echo "ok: mask window at 17,40, 263 x 166" \
        || fail "mask window at $mx,$my, $mw x $mh"
    expect "$out/mask.png" 17 40 "#000000" "mask frame"
    expect "$out/mask.png" $((17 + 130)) $((40 + 80)) "#FFFFFF" "mask colour"
else
    fail "the mask window did not appear"
fi
# The Tools menu now shows the tick in the strip.
xdotool key alt+t
popup=$(wait_for_window '"Vantelle": \(')
sleep 0.3
import -window root "$out/tools_menu.png"
if [ -n "$popup" ]; then
    read -r px py pw ph <<<"$popup"
    ticks=$(count "$out/tools_menu.png" "$px" "$py" $((20 - 1)) "$ph" '#000000')
    [ "$ticks" -gt 10 ] && echo "ok: tick in the strip ($ticks black pixels)" || fail "no tick in the Tools menu"
else
    fail "the Tools menu did not open"
fi
xdotool key Escape
sleep 0.3

# 帮助(&H) then 关于(&A): the About box.
xdotool key alt+h
sleep 0.3
xdotool key a
about=$(wait_for_window '"关于"')
[ -n "$about" ] || { echo "FAIL: the About box did not appear"; exit 1; }
read -r ax ay aw ah <<<"$about"
sleep 0.4
import -window root "$out/about.png"
shot="$out/about.png"
[ "$aw x $ah" = "268 x 262" ] && echo "ok: About box 268 x 262" || fail "About box $aw x $ah"
name=$(count "$shot" $((ax + 24)) $((ay + 20)) 211 76 '#000000')
[ "$name" -gt 800 ] && echo "ok: the name in large bold letters ($name black pixels)" || fail "name: $name black pixels"
right=$(count "$shot" $((ax + 236)) $((ay + 20)) $((aw - 236)) 76 '#000000')
[ "$right" -lt 50 ] && echo "ok: the name stays inside its place" || fail "the name runs to the box's edge ($right)"
background=$(pixel "$shot" $((ax + 10)) $((ay + 110)))
# Text pixels of the two link lines: anything but the background (the glyphs are smoothed).
links=$(( 200 * 40 - $(count "$shot" $((ax + 44)) $((ay + 118)) 200 40 "$background") ))
[ "$links" -gt 300 ] && echo "ok: the two link lines ($links text pixels)" || fail "link lines: $links text pixels"
button=$(count "$shot" $((ax + 96)) $((ay + 184)) 75 25 "$background")
[ "$button" -lt $((75 * 25 / 2)) ] && echo "ok: the OK button" || fail "no button at 96,184"

xdotool mousemove $((ax + 130)) $((ay + 60))
xdotool key Return
gone=""
for _ in $(seq 1 30); do
    [ -z "$(window_geometry '"关于"' || true)" ] && { gone=1; break; }
    sleep 0.1
done
[ -n "$gone" ] && echo "ok: Enter closed the About box" || fail "the About box stayed open after Enter"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
trap - EXIT
[ "$failures" -eq 0 ] || exit 1
echo "Screenshots in $out"
