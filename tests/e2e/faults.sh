#!/usr/bin/env bash
# Runs the real game where its environment is faulty, and checks that it copes as a player needs.
#
# Usage: faults.sh CASE PATH_TO_PEGLEAP, where CASE is one of
#   no-audio    SDL has no audio driver that works: the game starts, shows the menu and plays on.
#   no-font     fontconfig knows no font at all: the game ends with status 1, not by a signal,
#               and says on standard error that a font is missing.
#   no-storage  the data directory cannot be made (XDG_DATA_HOME is a regular file): a whole game
#               is played to its end, no game.ini appears anywhere, the board keeps no mark and
#               the game ends normally.
#   no-display  no X server, no Wayland and no video driver asked for: rather than run unseen on
#               SDL's offscreen fallback, the game ends with status 1 and says there is no display.
#   held-lock   another program holds the store folder's lock while a best result is recorded:
#               the window does not freeze, the player is told after the result message that
#               the result could not be saved, game.ini is untouched, and the game ends within a
#               second of being asked to (SIGTERM, which SDL delivers as the window's closing).
#   close-while-locked  the same lock, and the game is closed while its result message is open:
#               it ends within a second, with status 0.
#   fifo-temporary  a FIFO stands at the old fixed temporary name game.ini.tmp: the save neither
#               opens nor waits on it, and the result is kept.
#   memory-limit  under ulimit -v 60000 the game ends by itself with status 1, not by a signal,
#               and says that the memory limit is too small.
# shellcheck disable=SC2046,SC2086
set -euo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
source "$here/pegleap.sh"

usage="usage: faults.sh no-audio|no-font|no-storage|no-display|held-lock|close-while-locked|fifo-temporary|memory-limit PATH_TO_PEGLEAP"
case_name=${1:?$usage}
game=${2:?$usage}

# From the main menu: Exit, then Enter for yes; the game must end with status 0.
quit_from_menu() {
  DIM_POINTS=("${MENU_DIM_POINTS[@]}")
  dim_reference
  e2e_click $EXIT_BUTTON
  e2e_expect exit-question 5 dimmed
  e2e_key Return
  e2e_expect_exit 0 10 "the game, after Exit answered yes,"
}

# No file named game.ini (or a temporary one beside it) anywhere the game might have put it.
expect_no_store() {
  local found
  found=$(find "$E2E_DIR" -name 'game.ini*' 2>/dev/null)
  [[ -z $found ]] || e2e_fail "$1 a store file appeared: $found"
}

# The store's folder, made before the game starts so that something can be put in it.
store_folder() {
  local folder="$E2E_DIR/home/.local/share/$GAME_PREF_SUBDIR"
  mkdir -p "$folder"
  chmod 700 "$folder"
  echo "$folder"
}

# From the start of the launched game: RCrest played to one peg, and its end message closed.
play_crest_past_its_message() {
  e2e_find_window "$GAME_TITLE"
  e2e_expect menu 10 menu_shown
  open_crest
  play_crest_to_one
  e2e_expect end-message 5 dimmed
  e2e_key Return
}

# Holds the folder's lock in a process of its own (one process: sleep, with the lock's
# descriptor), as `flock DIR sleep 30` would; LOCK_HOLDER is its pid.
LOCK_HOLDER=""
LOCKED_FOLDER=""
lock_taken() { ! flock -n -x "$LOCKED_FOLDER" true; }
hold_lock() {
  LOCKED_FOLDER=$1
  bash -c 'exec 9<"$1" && flock -x 9 && exec sleep 30' _ "$1" &
  LOCK_HOLDER=$!
  e2e_wait_until 5 lock_taken || e2e_fail "the lock on $1 was not taken"
}
let_go_of_lock() {
  [[ -n $LOCK_HOLDER ]] || return 0
  kill "$LOCK_HOLDER" 2>/dev/null || true
  wait "$LOCK_HOLDER" 2>/dev/null || true
  LOCK_HOLDER=""
}

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Asks the game to close, as the window's close button does, and fails unless it has ended with
# status 0 within a second.
close_within_a_second() {
  local asked ended
  asked=$(now_ms)
  kill -TERM "$E2E_APP_PID"
  e2e_expect_exit 0 3 "the game, asked to close,"
  ended=$(now_ms)
  ((ended - asked < 1000)) || e2e_fail "the game took $((ended - asked)) ms to end when asked to close"
  e2e_log "asked to close, the game ended after $((ended - asked)) ms"
}

# A dialog is open and stays open (the screen stays dimmed) for a second: a message after the
# one just answered.
second_message_shown() {
  e2e_expect "$1" 5 dimmed
  sleep 1
  dimmed "$(e2e_grab)" >/dev/null || e2e_fail "$1: no message came after the result message"
  e2e_app_alive || e2e_fail "the game ended$(e2e_signal_note)"
}

e2e_init
[[ $case_name == no-display || $case_name == memory-limit ]] || e2e_start_xvfb

case $case_name in
  no-audio)
    e2e_launch SDL_AUDIODRIVER=nonexistent "$game"
    e2e_find_window "$GAME_TITLE"
    e2e_expect menu 10 menu_shown
    # The sound starts after the first frame; the game must outlive that and stay usable.
    sleep 1.5
    e2e_app_alive || e2e_fail "the game ended without audio$(e2e_signal_note)"
    e2e_click $PLAY_BUTTON
    e2e_expect first-page 5 page_shown
    e2e_key Escape
    e2e_expect menu-again 5 menu_shown
    quit_from_menu
    e2e_log "without audio the game starts, shows the menu, plays its clicks silently and quits"
    ;;
  no-font)
    fonts_conf="$E2E_DIR/fonts.conf"
    printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n  <cachedir>%s</cachedir>\n</fontconfig>\n' \
      "$E2E_DIR/fontcache" >"$fonts_conf"
    e2e_launch FONTCONFIG_FILE="$fonts_conf" "$game"
    e2e_expect_exit 1 15 "the game, with no font to be found,"
    [[ -s $E2E_DIR/app.err ]] || e2e_fail "the game ended with status 1 but said nothing on stderr"
    grep -qi 'font' "$E2E_DIR/app.err" ||
      e2e_fail "the game's message does not say that a font is missing: $(cat "$E2E_DIR/app.err")"
    e2e_log "with no font the game ends with status 1 and says: $(head -n 3 "$E2E_DIR/app.err")"
    ;;
  no-storage)
    blocker="$E2E_DIR/data-is-a-file"
    echo "not a directory" >"$blocker"
    e2e_launch XDG_DATA_HOME="$blocker" "$game"
    play_crest_past_its_message
    # The player is told that the best result of one peg could not be kept.
    second_message_shown not-saved-message
    e2e_key Return
    e2e_expect board-ended 5 board_ended
    e2e_app_alive || e2e_fail "the game ended after a game it could not store$(e2e_signal_note)"
    expect_no_store "after a finished game"
    [[ $(cat "$blocker") == "not a directory" ]] || e2e_fail "the game changed $blocker"
    crest_unmarked() {
      local gold
      gold=$(gold_on_card "$1" $CREST_BUTTON)
      echo "gold samples on the RCrest card: $gold"
      page_shown "$1" >/dev/null && ((gold == 0))
    }
    e2e_click $GO_CHOOSE_BUTTON
    e2e_expect page-without-mark 5 crest_unmarked
    e2e_key Escape
    e2e_expect menu-again 5 menu_shown
    quit_from_menu
    expect_no_store "after the game ended"
    e2e_log "with nowhere to store, a whole game is played, nothing is written, the game ends cleanly"
    ;;
  no-display)
    e2e_launch DISPLAY= SDL_VIDEODRIVER= "$game"
    e2e_expect_exit 1 15 "the game, with no display to show itself on,"
    grep -qi 'display' "$E2E_DIR/app.err" ||
      e2e_fail "the game's message does not say that there is no display: $(cat "$E2E_DIR/app.err")"
    e2e_log "with no display the game ends with status 1 and says: $(head -n 3 "$E2E_DIR/app.err")"
    ;;
  held-lock | close-while-locked)
    folder=$(store_folder)
    printf '[board_settings]\nR_Arrow=4\n' >"$folder/game.ini"
    e2e_launch "$game"
    e2e_find_window "$GAME_TITLE"
    e2e_expect menu 10 menu_shown
    open_crest
    hold_lock "$folder"
    play_crest_to_one
    e2e_expect end-message 5 dimmed
    if [[ $case_name == held-lock ]]; then
      e2e_key Return
      second_message_shown not-saved-message
    fi
    close_within_a_second
    let_go_of_lock
    [[ $(cat "$folder/game.ini") == $'[board_settings]\nR_Arrow=4' ]] ||
      e2e_fail "game.ini changed: $(cat "$folder/game.ini")"
    e2e_log "with the folder locked by another program the game said so, kept game.ini and closed at once"
    ;;
  fifo-temporary)
    folder=$(store_folder)
    mkfifo "$folder/game.ini.tmp"
    e2e_launch "$game"
    play_crest_past_its_message
    e2e_expect board-ended 5 board_ended
    e2e_expect_file_line "$folder/game.ini" '^[[:space:]]*RCrest[[:space:]]*=[[:space:]]*1[[:space:]]*$' 5
    [[ -p $folder/game.ini.tmp ]] || e2e_fail "the FIFO was replaced"
    close_within_a_second
    e2e_log "a FIFO at game.ini.tmp neither blocked nor stopped the save"
    ;;
  memory-limit)
    e2e_launch /bin/bash -c 'ulimit -v 60000 && exec "$0"' "$(realpath "$game")"
    e2e_expect_exit 1 15 "the game, under a memory limit it cannot start in,"
    grep -qi 'memory limit' "$E2E_DIR/app.err" ||
      e2e_fail "the game's message does not say that memory is short: $(cat "$E2E_DIR/app.err")"
    e2e_log "under ulimit -v 60000 the game ends with status 1 and says: $(head -n 3 "$E2E_DIR/app.err")"
    ;;
  *)
    e2e_fail "unknown case '$case_name'"
    ;;
esac
