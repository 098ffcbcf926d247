# Sourced by the real-window checks, inside xvfb-run, with $app set: starts the built window
# (ended when the script exits) and sets win, wx, wy, ww, wh to its id, screen place and size.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
unset QT_QPA_PLATFORM
"$app" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

win=""
for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name '^Vantelle - ' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "FAIL: the main window did not appear"; exit 1; }

info=$(xwininfo -id "$win")
wx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
wy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
ww=$(awk '/^ *Width:/ {print $2}' <<<"$info")
wh=$(awk '/^ *Height:/ {print $2}' <<<"$info")
