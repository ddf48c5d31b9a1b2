#!/usr/bin/env bash
# Under a window manager that puts a title bar on the window, on a screen lower than the canvas,
# the whole window, frame included, lies on the screen, and the game inside it answers as usual.
#
# Usage: window_frame.sh PATH_TO_PEGLEAP
# shellcheck disable=SC2046,SC2086
set -euo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
source "$here/pegleap.sh"

game=${1:?usage: window_frame.sh PATH_TO_PEGLEAP}
screen_height=900

e2e_init
command -v openbox >/dev/null || e2e_fail "openbox is missing (apt-get install openbox)"
command -v xprop >/dev/null || e2e_fail "xprop is missing (apt-get install x11-utils)"
e2e_start_xvfb "1280x$screen_height"

# The window manager dies with the X server at the end; it gets a HOME of its own meanwhile.
mkdir -p "$E2E_DIR/wm-home"
HOME="$E2E_DIR/wm-home" openbox --sm-disable </dev/null >"$E2E_DIR/wm.log" 2>&1 &
e2e_wait_until 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
  e2e_fail "openbox did not start: $(cat "$E2E_DIR/wm.log")"

# Prints "TOP HEIGHT BOTTOM": the screen rows of the frame's top edge, of the inside of the window,
# and of the row just below the frame; empty until the window manager has framed the window.
frame_rows() {
  local extents info y height
  extents=$(xprop -id "$E2E_WIN" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
  [[ -n $extents ]] || return 0
  read -r _ _ top bottom <<<"$extents"
  info=$(xwininfo -id "$E2E_WIN")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  echo "$((y - top)) $height $((y + height + bottom))"
}
frame_on_screen() {
  local rows
  rows=$(frame_rows)
  [[ -n $rows ]] || return 1
  read -r top _ below <<<"$rows"
  ((top >= 0 && below <= screen_height))
}

e2e_launch "$game"
e2e_find_window "$GAME_TITLE"
e2e_wait_until 10 frame_on_screen ||
  e2e_fail "the window's frame does not lie on the screen: rows $(frame_rows) of $screen_height"
e2e_refresh_placement
e2e_log "framed window: top, inside height and row below are $(frame_rows), screen $screen_height"
e2e_expect menu 10 menu_shown
e2e_click $PLAY_BUTTON
e2e_expect first-page 5 page_shown
e2e_key Escape
e2e_expect menu-again 5 menu_shown
e2e_stop_app
e2e_log "on a screen of $screen_height rows the framed window fits and plays"
