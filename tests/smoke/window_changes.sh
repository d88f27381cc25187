#!/usr/bin/env bash
# Under Xvfb, which runs no window manager: starts level 1 in a real window, plants a pepper
# through the picker (plant_by_castle.txt), grabs the window's picture with xwd as
# OUT_DIR/0.xwd, then makes each change in turn and grabs the picture after it as 1.xwd, 2.xwd...
# A change is "resize:WxH" or "key:NAME". Extra options for the game come from GAME_OPTIONS.
# usage: window_changes.sh BINARY DATA_DIR USER_DIR OUT_DIR CHANGE...
set -euo pipefail
# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"
binary=$1 data=$2 user=$3 out=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
log="$out/game.log"
# The cap only ends a game this script failed to end.
# shellcheck disable=SC2086
"$binary" --data-dir "$data" --user-dir "$user" --level 1 --window 1600x900 --seconds 300 \
  --input-script "$here/plant_by_castle.txt" ${GAME_OPTIONS:-} >"$log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

window=$(wait_for_game_window)

# The pepper goes in on the game's own clock, which starts once its window is up.
for _ in $(seq 600); do
  grep -q "placed plant 'pepper'" "$log" && break
  sleep 0.1
done
grep -q "placed plant 'pepper'" "$log" || { echo "the pepper was not planted"; cat "$log"; exit 1; }

# Time for the picker to fade out, or for the window to settle after a change, and for the
# game to draw it; all the changes are done before the enemies reach the pepper.
settle() { sleep 1; }
settle
xwd -id "$window" -silent >"$out/0.xwd"
step=0
for change in "$@"; do
  step=$((step + 1))
  case $change in
    resize:*) size=${change#resize:}; xdotool windowsize "$window" "${size%x*}" "${size#*x}" ;;
    key:*) xdotool key --window "$window" "${change#key:}" ;;
    *) echo "unknown change $change"; exit 1 ;;
  esac
  settle
  xwd -id "$window" -silent >"$out/$step.xwd"
done
# SDL turns the signal into a quit request: the game ends as when its window is closed.
kill -TERM "$game"
wait "$game"
