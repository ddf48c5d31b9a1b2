#!/usr/bin/env bash
# Checks the end-to-end harness itself on the bare SDL window, whose look is known: one colour.
#
# Usage: bare_window.sh PATH_TO_BARE_SDL
# For both renderers it finds the window, reads its size, checks the colour at logical points
# before and after a resize (which also moves the letterboxed canvas), and stops the program,
# which must end cleanly on SIGTERM. A fault here is the harness's or the machine's, not the game's.
# shellcheck disable=SC2016,SC2046,SC2086
set -euo pipefail
source "$(dirname "$0")/harness.sh"

bare=${1:?usage: bare_window.sh PATH_TO_BARE_SDL}
clear_colours="clear=#2E5A3C"

# A check: the samples all read as the bare program's clear colour.
all_clear() {
  local file=$1 seen
  shift
  seen=$(e2e_samples "$file" "$@" | E2E_COLOUR_RADIUS=8 e2e_name_colours $clear_colours |
    sort -u | tr '\n' ' ')
  echo "samples read as: $seen"
  [[ $seen == "clear " ]]
}

e2e_init
e2e_start_xvfb
for mode in software default; do
  e2e_launch "$bare" "$mode"
  e2e_find_window bare_sdl
  size=$(e2e_window_size)
  [[ $size == "592 1052" ]] || e2e_fail "$mode: window is $size, expected 592 1052"
  read -r scale left top < <(e2e_canvas_placement)
  [[ "$scale $left $top" == "1.000000 0.000000 0.000000" ]] ||
    e2e_fail "$mode: placement $scale $left $top, expected scale 1 at (0, 0)"
  e2e_expect "$mode-start" 10 all_clear 0 0 0 296 526 4 591 1051 0
  # A wide window letterboxes the canvas at the sides: logical 0 lies well right of window x 0.
  xdotool windowsize "$E2E_WIN" 1000 700
  e2e_wait_until 10 eval '[[ $(e2e_window_size) == "1000 700" ]]' || e2e_fail "$mode: resize failed"
  e2e_refresh_placement
  read -r wx wy < <(e2e_to_window 0 0)
  [[ "$wx $wy" == "303 0" ]] || e2e_fail "$mode: logical (0, 0) maps to ($wx, $wy), expected (303, 0)"
  read -r wx wy < <(e2e_to_window 592 1052)
  [[ "$wx $wy" == "697 700" ]] || e2e_fail "$mode: logical (592, 1052) maps to ($wx, $wy)"
  e2e_expect "$mode-resized" 10 all_clear 296 526 4
  e2e_stop_app
  [[ $E2E_APP_STATUS == 0 ]] || e2e_fail "$mode: bare_sdl exited with $E2E_APP_STATUS on SIGTERM"
  e2e_log "$mode: window, geometry, pixels and stop are right"
done
e2e_log "the harness works on both renderers"
