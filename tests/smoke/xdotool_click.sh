#!/usr/bin/env bash
# Under Xvfb: starts the game in a real window, clicks the fixture's start button with
# xdotool like a player would, and lets the game write its report.
# usage: xdotool_click.sh BINARY DATA_DIR USER_DIR REPORT
set -euo pipefail
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"
binary=$1 data=$2 user=$3 report=$4
# No time limit counts while the game starts: this script ends it once the click is in (the
# limit only ends a game the script failed to end).
"$binary" --data-dir "$data" --user-dir "$user" --scene scenes/smoke --window 1280x720 \
  --seconds 300 --report "$report" &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
window=$(wait_for_game_window)
[ "$(xdotool getwindowname "$window")" = "蔬菜守城记" ] || { echo "window title is wrong"; exit 1; }
# The start button's centre (1280, 1155) in design pixels is (640, 577) in a 1280x720 window.
xdotool mousemove --window "$window" 640 577
sleep 0.3
xdotool click 1
sleep 1
# SDL turns the signal into a quit request: the game ends as when its window is closed, after
# the frames that take the click.
kill -TERM "$game"
wait "$game"
