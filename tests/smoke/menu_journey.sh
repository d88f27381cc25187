#!/usr/bin/env bash
# Under Xvfb: opens the game on its start screen in a real window and plays menu_journey.txt,
# which captures every screen into OUT_DIR (N_name.png and N_name.json). The start button and
# the Escape that opens the pause menu are pressed here with xdotool, as a player would.
# usage: menu_journey.sh BINARY DATA_DIR USER_DIR OUT_DIR
set -euo pipefail
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"
binary=$1 data=$2 user=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
cd "$out"
# The seed fixes the talents offered: the first card must not be the one that starts the
# battle without coins, or the pepper could not be planted. The cap only ends a game this
# script failed to end.
"$binary" --data-dir "$data" --user-dir "$user" --seed 5 --window 1280x720 --seconds 120 \
  --input-script "$here/menu_journey.txt" --report end.json >game.log 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
window=$(wait_for_game_window)

# Waits for a capture of the game's, which it writes whole under its final name; screens
# that load slowly hold the game's clock back, so this may take longer than the script says.
wait_for() {
  for _ in $(seq 1200); do
    [ -f "$1" ] && return 0
    sleep 0.05
  done
  echo "no $1"; cat game.log; exit 1
}

wait_for 0_start.json
# The start button's centre (1280, 775) in design pixels is (640, 387) in a 1280x720 window.
xdotool mousemove --window "$window" 640 387 click 1
wait_for 6_planted.json
xdotool key --window "$window" Escape
wait "$game"
