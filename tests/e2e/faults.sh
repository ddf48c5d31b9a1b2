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
# shellcheck disable=SC2046,SC2086
set -euo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
source "$here/pegleap.sh"

case_name=${1:?usage: faults.sh no-audio|no-font|no-storage|no-display PATH_TO_PEGLEAP}
game=${2:?usage: faults.sh no-audio|no-font|no-storage|no-display PATH_TO_PEGLEAP}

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

e2e_init
[[ $case_name == no-display ]] || e2e_start_xvfb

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
    e2e_find_window "$GAME_TITLE"
    e2e_expect menu 10 menu_shown
    open_crest
    play_crest_to_one
    e2e_expect end-message 5 dimmed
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
  *)
    e2e_fail "unknown case '$case_name'"
    ;;
esac
