# What the game shows and where: the points a player presses and the colours that tell states apart.
#
# Sourced after harness.sh by the scripts that play the real game. Positions are the game's
# layout on the 592 x 1052 canvas. Colours are the art's, taken broadly (by brightness and hue,
# not by exact shade): ivory pegs, dark brown holes, a mint light in a target hole, a red cross on
# a peg that a jump would remove, a gold ring round the selected peg; orange, blue and red menu
# buttons; cream board cards. A dimmed screen, a blank window or a wrong screen reads otherwise.
# shellcheck shell=bash disable=SC2034,SC2046,SC2086,SC2206,SC2207

GAME_TITLE="Pegleap"
# Where the game keeps game.ini: the folder "pegleap" in XDG_DATA_HOME.
GAME_PREF_SUBDIR="pegleap"

PLAY_BUTTON="296 520"
EXIT_BUTTON="296 800"
GO_CHOOSE_BUTTON="296 430"
GO_MENU_BUTTON="296 570"
CREST_BUTTON="296 820" # first page, row 4, column 2

# The logical point of lattice cell (C, R) of a board.
cell() { echo "$((80 + 72 * $1)) $((280 + 72 * $2))"; }

# A cell is read at its centre (a 4 x 4 square) and at the pixels 28 and 29 px to its left,
# where the selected peg's gold ring lies and any other peg shows the wood; each sample is named
# by its class (e2e_classify_colours): a hole is brown, a target's light cyan, a peg light, the
# peg a jump would remove red, the ring yellow. A dimmed hole is black, a dimmed peg dim.
RING_OFFSETS="28 29"
# The three menu buttons, sampled left of their captions: orange Play, blue or teal Info, red Exit.
MENU_POINTS=(160 500 3 160 640 3 160 780 3)
MENU_EXPECTED="orange (cyan|blue) red"
# A selection page: the cream tops of three cards of the first column and the orange left arrow.
PAGE_POINTS=(40 190 3 40 380 3 40 760 3 150 960 3)
PAGE_EXPECTED="light light light orange"

# Prints the board shown in screenshot FILE as seven rows of seven characters, as the game's
# dump writes a board: "." an empty hole, "*" a target, "o" a plain peg, "@" the selected peg,
# "x" a peg to be removed, "?" anything else (no hole, a dimmed or unknown picture).
read_board() {
  local file=$1 c r d x y points=()
  for r in 0 1 2 3 4 5 6; do
    for c in 0 1 2 3 4 5 6; do
      x=$((80 + 72 * c)) y=$((280 + 72 * r))
      points+=($x $y 2)
      for d in $RING_OFFSETS; do points+=($((x - d)) $y 0); done
    done
  done
  # Per cell: the centre's class, then its ring pixels' classes; one gold pixel makes a ring.
  e2e_samples "$file" "${points[@]}" | e2e_classify_colours |
    awk -v n="$(($(wc -w <<<"$RING_OFFSETS") + 1))" '
    { i = (NR - 1) % n
      if (i == 0) { piece = $1; gold = 0 } else if ($1 == "yellow") gold = 1
      if (i < n - 1) next
      ch = "?"
      if (piece == "brown") ch = "."
      else if (piece == "cyan") ch = "*"
      else if (piece == "red") ch = "x"
      else if (piece == "light") ch = gold ? "@" : "o"
      row = row ch; cells++
      if (cells % 7 == 0) { print "  " row; row = "" } }'
}

# A check for e2e_expect: the board in FILE is the seven rows given as one word each, "-" for a
# cell without a hole, which must show no piece. Prints what it saw.
board_is() {
  local file=$1
  shift
  local seen want
  seen=$(read_board "$file")
  want=$(printf '  %s\n' "$@")
  echo "board seen:"$'\n'"$seen"$'\n'"board expected:"$'\n'"$want"
  paste <(echo "$seen") <(echo "$want") | awk '
    { for (i = 1; i <= 7; i++) {
        s = substr($1, i, 1); w = substr($2, i, 1)
        if (w == "-" ? s != "?" : s != w) bad = 1 } }
    END { exit bad }'
}

# A check: the points of a screenshot read as the classes EXPECTED, one extended regular
# expression a point, in the order of the points. Usage: classes_are FILE EXPECTED X Y HALF...
classes_are() {
  local file=$1 expected=$2
  shift 2
  local seen
  seen=$(e2e_samples "$file" "$@" | e2e_classify_colours | tr '\n' ' ')
  echo "colours seen: ${seen% }, expected: $expected"
  [[ ${seen% } =~ ^${expected// /\ }$ ]]
}

menu_shown() { classes_are "$1" "$MENU_EXPECTED" "${MENU_POINTS[@]}"; }
page_shown() { classes_are "$1" "$PAGE_EXPECTED" "${PAGE_POINTS[@]}"; }

# A dialog dims the screen under it. DIM_POINTS are points that no dialog covers; a check reads
# their brightness against the screenshot taken last before the dialog (dim_reference).
# On a board: the wood between holes above and below the board's middle, the restart button;
# on the main menu: the Exit button.
BOARD_DIM_POINTS=(260 280 4 260 712 4 332 712 4 200 850 4)
MENU_DIM_POINTS=(160 780 4 432 780 4)
DIM_POINTS=("${BOARD_DIM_POINTS[@]}")
DIM_REFERENCE=""
dim_reference() {
  DIM_REFERENCE=$(e2e_samples "$E2E_DIR/now.ppm" "${DIM_POINTS[@]}" | tr '\n' ' ')
}
# A check: every such point is at most 80 % as bright as before (and something is there to dim).
dimmed() {
  local file=$1 now before i ok=0
  now=($(e2e_samples "$file" "${DIM_POINTS[@]}"))
  before=($DIM_REFERENCE)
  echo "brightness before ${before[*]}, now ${now[*]}"
  for i in "${!before[@]}"; do
    local b n
    b=$(e2e_luma "${before[i]}")
    n=$(e2e_luma "${now[i]}")
    ((b >= 20)) || continue
    ((n * 10 <= b * 8)) || return 1
    ok=$((ok + 1))
  done
  ((ok > 0))
}

# --- RCrest, played by the 8-jump solution that leaves one peg ------------------------------------

# RCrest on the 37-hole set, as the boards stand before each jump's release (the pressed peg
# selected, its targets and the pegs they would remove marked) and after it.
crest_start=(--...-- -..o..- ...o... .ooooo. ...o... -..o..- --...--)
# Each move: from C R, to C R, then the board while the peg is pressed, then after the jump.
moves=(
  "2 3 0 3|--...-- -..o..- ...o... *x@ooo. ...o... -..o..- --...--|--...-- -..o..- ...o... o..ooo. ...o... -..o..- --...--"
  "4 3 2 3|--...-- -..o..- ...o... o.*x@x* ...o... -..o..- --...--|--...-- -..o..- ...o... o.o..o. ...o... -..o..- --...--"
  "3 1 3 3|--...-- -..@..- ...x... o.o*.o. ...o... -..o..- --...--|--...-- -.....- ....... o.oo.o. ...o... -..o..- --...--"
  "3 3 1 3|--...-- -.....- ....... o*x@.o. ...o... -..o..- --...--|--...-- -.....- ....... oo...o. ...o... -..o..- --...--"
  "0 3 2 3|--...-- -.....- ....... @x*..o. ...o... -..o..- --...--|--...-- -.....- ....... ..o..o. ...o... -..o..- --...--"
  "3 5 3 3|--...-- -.....- ....... ..o*.o. ...x... -..@..- --...--|--...-- -.....- ....... ..oo.o. ....... -.....- --...--"
  "2 3 4 3|--...-- -.....- ....... ..@x*o. ....... -.....- --...--|--...-- -.....- ....... ....oo. ....... -.....- --...--"
  "4 3 6 3|--...-- -.....- ....... ....@x* ....... -.....- --...--|--...-- -.....- ....... ......o ....... -.....- --...--"
)
# After the end: every hole empty; the after-game buttons cover most of rows 2 and 4.
crest_ended=(--...-- -.....- .-----. ....... .-----. -.....- --...--)
crest_after_two=(--...-- -..o..- ...o... o.o..o. ...o... -..o..- --...--)

# One jump: by two taps (the peg, then the target) or in one gesture (press the peg, drag it in
# steps, release over the target). The board is checked while the peg is pressed and afterwards.
jump() {
  local how=$1 n=$2 from_c to_c from_r to_r press after
  IFS='|' read -r coords press after <<<"${moves[n]}"
  read -r from_c from_r to_c to_r <<<"$coords"
  local name="move$((n + 1))-$how-($from_c,$from_r)-($to_c,$to_r)"
  if [[ $how == tap ]]; then
    e2e_click $(cell $from_c $from_r)
    e2e_expect "$name-selected" 5 board_is $press
    e2e_click $(cell $to_c $to_r)
  else
    e2e_pointer_to $(cell $from_c $from_r)
    xdotool mousedown 1
    e2e_expect "$name-pressed" 5 board_is $press
    local x1 y1 x2 y2 step
    read -r x1 y1 < <(cell $from_c $from_r)
    read -r x2 y2 < <(cell $to_c $to_r)
    for step in 1 2 3 4 5 6; do
      e2e_pointer_to $((x1 + (x2 - x1) * step / 6)) $((y1 + (y2 - y1) * step / 6))
      sleep 0.03
    done
    sleep 0.05
    xdotool mouseup 1
  fi
  if [[ -n ${JUMP_DONE_OR_DIMMED:-} ]]; then
    DIM_POINTS=("${BOARD_DIM_POINTS[@]}")
    dim_reference
    e2e_expect "$name-done" 5 board_or_dimmed $after
  else
    e2e_expect "$name-done" 5 board_is $after
  fi
}

# A check: the board is as given, or a dialog already dims it (see play_crest_to_one).
board_or_dimmed() {
  board_is "$@" || dimmed "$1"
}

# Finds a dialog button by its colour class on a vertical line through X (the longest run of
# that class, since the panel's thin edge may have it too) and clicks the middle of the run.
click_dialog_button() {
  local class=$1 x=$2 y points=() mid
  for ((y = 300; y <= 800; y += 4)); do points+=($x $y 0); done
  mid=$(e2e_samples "$(e2e_grab)" "${points[@]}" | e2e_classify_colours |
    awk -v want="$class" '{ y = 300 + 4 * (NR - 1) }
      $1 == want { if (run == 0) start = y; run++; if (run > best) { best = run; mid = int((start + y) / 2) } }
      $1 != want { run = 0 }
      END { if (best >= 5) print mid }')
  [[ -n $mid ]] || e2e_fail "no $class dialog button on x = $x"
  e2e_click "$x" "$mid"
}
# The dialog's buttons: Yes or OK (orange) in the middle or on the left, No (teal) on the right.
click_no() { click_dialog_button cyan 411; }
click_yes() { click_dialog_button orange 181; }
click_ok() { click_dialog_button orange 296; }

# A check: the board after its end, with the orange goChooseBoard above the blue goMM.
board_ended() {
  board_is "$1" "${crest_ended[@]}" && classes_are "$1" "orange blue" 150 410 3 150 550 3
}

# From the main menu: Play, then the RCrest button; the board must stand as it starts.
open_crest() {
  e2e_click $PLAY_BUTTON
  e2e_expect first-page 5 page_shown
  e2e_click $CREST_BUTTON
  e2e_expect crest-start 5 board_is "${crest_start[@]}"
}

# From the start of RCrest to one peg at (6, 3), by taps and drags in turn. Every release over a
# hole starts that hole's one-second end check, and the check of an earlier release can run out
# just after the last jump and show the end message at once; so the last jump waits until the
# earlier checks are over, which leaves about one second to see the board after it. On a machine
# so slow that the message comes first all the same, the dimmed screen is taken for the board
# after the jump: the stored result, one peg, then shows that the jump was made. The screen as it
# was before the last release is what a later check of the end message's dimming compares with.
play_crest_to_one() {
  play_crest_but_the_last_jump
  JUMP_DONE_OR_DIMMED=1 jump drag 7
}

# The first seven jumps of it, and a wait until their releases' end checks are over.
play_crest_but_the_last_jump() {
  local n
  for n in 0 1 2 3 4 5 6; do
    if ((n % 2 == 0)); then jump tap $n; else jump drag $n; fi
  done
  sleep 1.2
}

# The mark of a best result is a medal at the card's top right: gold for one peg, silver two,
# bronze three. Prints the number of gold (yellow) pixels on a grid over the top right corner of
# the card whose centre is X Y in screenshot FILE.
gold_on_card() {
  local file=$1 x=$2 y=$3 dx dy points=()
  for ((dy = -86; dy <= -30; dy += 4)); do
    for ((dx = 30; dx <= 86; dx += 4)); do points+=($((x + dx)) $((y + dy)) 0); done
  done
  e2e_samples "$file" "${points[@]}" | e2e_classify_colours | grep -c '^yellow$' || true
}
