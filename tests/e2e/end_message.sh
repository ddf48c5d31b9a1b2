#!/usr/bin/env bash
# The end of a game in the real window: its message waits one second and a frame after the last
# jump whatever the player does meanwhile, and its result is kept while the message shows.
#
# Usage: end_message.sh PATH_TO_PEGLEAP
# RCrest is played to one peg; the last jump is a drag, and the moment before its release is
# taken. Forty clicks on the felt follow within 0.2 s (input that reaches no hole, and must add
# no frame to the game's clock). The end message must come no sooner than one second after that
# moment. While it shows, game.ini already holds RCrest=1; the game is then killed (SIGKILL, as a
# phone kills a swiped-away app), started again, and the first selection page shows RCrest's
# gold medal.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
source "$here/pegleap.sh"

game=${1:?usage: end_message.sh PATH_TO_PEGLEAP}

e2e_init
e2e_start_xvfb
ini="$E2E_DIR/home/.local/share/$GAME_PREF_SUBDIR/game.ini"

e2e_launch "$game"
e2e_find_window "$GAME_TITLE"
e2e_expect menu 10 menu_shown
open_crest
# The earlier releases' end checks are over before the last jump, so only its own check ends
# the game.
play_crest_but_the_last_jump
DIM_POINTS=("${BOARD_DIM_POINTS[@]}")
dim_reference

# The last jump, (4, 3) over (5, 3) to (6, 3), by a drag.
read -r x1 y1 < <(cell 4 3)
read -r x2 y2 < <(cell 6 3)
e2e_pointer_to "$x1" "$y1"
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  e2e_pointer_to $((x1 + (x2 - x1) * step / 6)) $((y1 + (y2 - y1) * step / 6))
  sleep 0.02
done
released=$(date +%s%N)
xdotool mouseup 1
# Forty clicks on the felt between the board and its buttons, where no hole is, within 0.2 s.
e2e_pointer_to 200 770
xdotool click --repeat 40 --delay 5 1
e2e_expect end-message 5 dimmed
shown=$(date +%s%N)
waited_ms=$(((shown - released) / 1000000))
e2e_log "the end message showed $waited_ms ms after the last release (one second and a frame is $((1000 + 17)))"
# A lower bound only: a loaded machine shows the message later, never sooner.
((waited_ms >= 1000)) || e2e_fail "the end message came $waited_ms ms after the last jump: the clicks ran frames"

# The result is kept while the message waits for its OK.
e2e_expect_file_line "$ini" '^[[:space:]]*RCrest[[:space:]]*=[[:space:]]*1[[:space:]]*$' 5
kill -KILL "$E2E_APP_PID"
e2e_wait_exit 10 || e2e_fail "the game did not end on SIGKILL"
e2e_log "killed while the end message showed"

e2e_launch "$game"
e2e_find_window "$GAME_TITLE"
e2e_expect relaunched-menu 10 menu_shown
crest_has_gold() {
  local crest
  crest=$(gold_on_card "$1" $CREST_BUTTON)
  echo "gold samples on the RCrest card: $crest"
  ((crest >= 8))
}
e2e_click $PLAY_BUTTON
e2e_expect page-with-mark 5 crest_has_gold
e2e_stop_app
e2e_log "the result kept through a kill while its message showed"
