# Runs inside xvfb-run: starts the window, waits until it shows, saves a screenshot of the
# whole screen, and ends the window.
set -euo pipefail
app="$1"; out="$2"
"$app" &
pid=$!
for _ in $(seq 1 50); do
    if xwininfo -root -tree 2>/dev/null | grep -q 'Vantelle'; then break; fi
    sleep 0.2
done
sleep 1
import -window root "$out"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "Screenshot saved to $out"
