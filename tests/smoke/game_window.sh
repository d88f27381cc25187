# Sourced by the Xvfb scripts. Prints the id of the game's first visible window once it is up;
# fails after 30 s without one.
wait_for_game_window() {
  local window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --class veggie-keep 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  echo "no game window appeared" >&2
  return 1
}
