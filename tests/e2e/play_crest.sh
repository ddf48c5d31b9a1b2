#!/usr/bin/env bash
# Plays the real game in a real window under Xvfb, as a player would, from the menu to a best result.
#
# Usage: play_crest.sh PATH_TO_PEGLEAP
# With a fresh HOME it opens RCrest from the first selection page, makes one jump by two taps and
# one by dragging, answers the back key's question no (the board stays) and then yes (the main
# menu), opens RCrest again and plays it down to one peg, finds the result in game.ini while the
# end message shows, dismisses it, checks the board and game.ini, and ends the game through Exit. A second run on the same storage shows the
# mark of a best of one peg on the RCrest button, in a window resized so that the canvas is
# scaled and letterboxed. Every step is checked on a screenshot: the
# board is read cell by cell (see pegleap.sh) and must be exactly the expected one.
# shellcheck disable=SC2016,SC2046,SC2086
set -euo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
source "$here/pegleap.sh"

game=${1:?usage: play_crest.sh PATH_TO_PEGLEAP}

e2e_init
e2e_start_xvfb
ini="$E2E_DIR/home/.local/share/$GAME_PREF_SUBDIR/game.ini"

# --- First run: the menu, RCrest, one jump by taps and one by dragging --------------------------
e2e_launch "$game"
e2e_find_window "$GAME_TITLE"
e2e_expect menu 10 menu_shown
open_crest
jump tap 0
jump drag 1
e2e_log "a jump by two taps and a jump by dragging are made"

# --- The back key asks; no keeps the board as it was, yes leads to the main menu ----------------
DIM_POINTS=("${BOARD_DIM_POINTS[@]}")
dim_reference
e2e_key Escape
e2e_expect board-question 5 dimmed
click_no
e2e_expect board-after-no 5 board_is "${crest_after_two[@]}"
e2e_key BackSpace
e2e_expect board-question-again 5 dimmed
e2e_key Return
e2e_expect menu-after-yes 5 menu_shown
[[ -e $ini ]] && e2e_fail "leaving a board unfinished stored something: $(cat "$ini")"
e2e_log "the back key's question: no keeps the board, yes opens the main menu"

# --- RCrest played to one peg, taps and drags in turn -------------------------------------------
open_crest
play_crest_to_one
e2e_log "RCrest is down to one peg, at (6, 3)"

# About one second after the last release the game finds no jump left and shows its message.
e2e_expect end-message 5 dimmed
# The result is kept before its message is shown, so a game killed while it shows loses nothing.
e2e_expect_file_line "$ini" '^[[:space:]]*RCrest[[:space:]]*=[[:space:]]*1[[:space:]]*$' 5
click_ok
e2e_expect board-ended 5 board_ended
grep -q '^\[board_settings\][[:space:]]*$' "$ini" || e2e_fail "game.ini lacks [board_settings]: $(cat "$ini")"
lines=$(grep -cv '^[[:space:]]*$' "$ini")
((lines == 2)) || e2e_fail "game.ini should hold the section and one key: $(cat "$ini")"
e2e_log "RCrest=1 stored as the end message was shown, then the pegs hidden"

# --- goMM, then Exit: no keeps the menu, yes ends the game --------------------------------------
e2e_click $GO_MENU_BUTTON
e2e_expect menu-after-game 5 menu_shown
DIM_POINTS=("${MENU_DIM_POINTS[@]}")
dim_reference
e2e_click $EXIT_BUTTON
e2e_expect exit-question 5 dimmed
e2e_key Escape
e2e_expect menu-after-exit-no 5 menu_shown
e2e_app_alive || e2e_fail "the game ended although the question was answered no"
e2e_click $EXIT_BUTTON
e2e_expect exit-question-again 5 dimmed
click_yes
e2e_expect_exit 0 10 "the game, after Exit answered yes,"
e2e_log "Exit answered yes ended the game"

# --- Second run on the same storage: RCrest's button shows a best of one peg --------------------
# RCrest's card shows the gold medal of a best of one; its neighbour R_H1433 shows none.
crest_has_gold() {
  local crest neighbour
  crest=$(gold_on_card "$1" $CREST_BUTTON)
  neighbour=$(gold_on_card "$1" 106 820)
  echo "gold samples on the RCrest card: $crest, on the R_H1433 card: $neighbour"
  ((crest >= 8 && neighbour == 0))
}
# The window is made wide and low first: the canvas is then scaled down to 0.76 and letterboxed
# at the sides, so the clicks and the checks go through the letterbox's mapping.
e2e_launch "$game"
e2e_find_window "$GAME_TITLE"
e2e_expect relaunched-menu 10 menu_shown
xdotool windowsize "$E2E_WIN" 900 800
e2e_wait_until 10 eval '[[ $(e2e_window_size) == "900 800" ]]' || e2e_fail "the window was not resized"
e2e_refresh_placement
# The menu where the mapping puts it, and bars left and right of it in the colours of the felt at
# the canvas's edges beside them.
letterboxed_menu() {
  menu_shown "$1" || return 1
  local bars left right
  mapfile -t bars < <(e2e_samples "$1" -100 526 3 4 526 3 692 526 3 588 526 3)
  left=$(e2e_colour_distance "${bars[0]}" "${bars[1]}")
  right=$(e2e_colour_distance "${bars[2]}" "${bars[3]}")
  echo "bars ${bars[0]} ${bars[2]} beside edges ${bars[1]} ${bars[3]}: $left and $right apart"
  ((left < 40 && right < 40))
}
e2e_expect resized-menu 5 letterboxed_menu
e2e_click $PLAY_BUTTON
e2e_expect page-with-mark 5 crest_has_gold
e2e_stop_app
[[ $E2E_APP_STATUS == 0 ]] || e2e_fail "the game ended with $E2E_APP_STATUS on SIGTERM$(e2e_signal_note)"
e2e_log "the game was played from the menu to a stored best result and its mark"
