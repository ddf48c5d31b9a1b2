# Drives a real window under a private Xvfb as a player would, in the game's canvas coordinates.
#
# Sourced by the end-to-end scripts. It starts an X server of its own, launches a program with a
# fresh HOME and data directory, finds its window by name, and then clicks, drags, presses keys
# and reads pixels at logical points of the 592 x 1052 canvas. The canvas is scaled uniformly to
# the window and centred, so a logical point maps to the window through one scale and one offset:
#   scale = min(W / 592, H / 1052), offset = ((W - 592 scale) / 2, (H - 1052 scale) / 2).
# Everything it started is stopped at exit, whatever way the script ends.
#
# Output: E2E_OUT_DIR (set by CTest to a folder of the build) receives the program's log, its
# HOME and a screenshot of every checked step, numbered in order; it is emptied at the start and
# kept afterwards. Without E2E_OUT_DIR a temporary folder is used and removed when the test passes.
#
# Variables such as E2E_WIN and E2E_APP_STATUS are for the scripts that source this file; a point
# is passed as two words, "X Y", so callers split it on purpose.
# shellcheck shell=bash disable=SC2034,SC2119,SC2120

E2E_CANVAS_W=592
E2E_CANVAS_H=1052
E2E_DIR=""
E2E_KEEP_DIR=0
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_APP_STATUS=""
E2E_WIN=""
E2E_HOME=""
E2E_DATA_HOME=""
E2E_SHOT_COUNT=0

e2e_log() { echo "e2e: $*" >&2; }

e2e_fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}

# The real ImageMagick tools, not whatever stand-in may come first on PATH.
e2e_magick() {
  local tool=$1
  shift
  if [[ -x /usr/bin/$tool ]]; then "/usr/bin/$tool" "$@"; else "$tool" "$@"; fi
}
e2e_convert() { e2e_magick convert "$@"; }

# Creates the output folder and the exit trap; checks that the tools are there.
e2e_init() {
  local tool
  for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (apt-get install xvfb xdotool imagemagick)"
  done
  if [[ -n ${E2E_OUT_DIR:-} ]]; then
    E2E_DIR=$E2E_OUT_DIR
    E2E_KEEP_DIR=1
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR"
  else
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/pegleap-e2e.XXXXXX")
  fi
  mkdir -p "$E2E_DIR/shots"
  trap e2e_cleanup EXIT
  # A command that fails where no check expected it says where, rather than end the test mutely.
  set -E
  trap 'e2e_log "unexpected failure (status $?) at line $LINENO: $BASH_COMMAND"' ERR
  trap 'exit 143' TERM
  trap 'exit 130' INT
  trap 'exit 129' HUP
}

e2e_cleanup() {
  local status=$?
  trap - EXIT
  e2e_stop_app >/dev/null 2>&1 || true
  if [[ -n $E2E_XVFB_PID ]]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
  fi
  if [[ $status -ne 0 && -n $E2E_DIR ]]; then
    if [[ -s $E2E_DIR/app.log ]]; then
      e2e_log "the program's output:"
      tail -n 40 "$E2E_DIR/app.log" >&2
    fi
  fi
  if [[ -n $E2E_DIR ]]; then
    if [[ $status -eq 0 && $E2E_KEEP_DIR -eq 0 ]]; then
      rm -rf "$E2E_DIR"
    else
      e2e_log "screenshots and logs are in $E2E_DIR"
    fi
  fi
  exit "$status"
}

# Polls a command every 0.1 s until it succeeds; fails after TIMEOUT seconds.
e2e_wait_until() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + ${timeout%.*} + 1))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a display that is free, from a random point above 100 so that parallel tests and
# anyone's :0 stay apart; -displayfd makes the server say when it accepts clients.
# Usage: e2e_start_xvfb [WIDTHxHEIGHT], the screen's size (1280x1200, which holds the whole canvas).
# E2E_FIRST_DISPLAY, when set, is where the search starts instead of the random point.
e2e_start_xvfb() {
  local screen=${1:-1280x1200} first=${E2E_FIRST_DISPLAY:-$((100 + (RANDOM ^ BASHPID) % 800))} n
  for ((n = first; n < first + 50; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$E2E_DIR/display"
    Xvfb ":$n" -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
      3>"$E2E_DIR/display" </dev/null >/dev/null 2>"$E2E_DIR/xvfb.log" &
    E2E_XVFB_PID=$!
    local deadline=$((SECONDS + 15))
    while [[ ! -s $E2E_DIR/display ]] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; do
      ((SECONDS < deadline)) || e2e_fail "Xvfb :$n did not become ready"
      sleep 0.05
    done
    if [[ -s $E2E_DIR/display ]]; then
      export DISPLAY=":$n"
      e2e_log "Xvfb on $DISPLAY"
      return 0
    fi
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
    # Another server took the number between the look and the start (tests run side by side):
    # X says so through the lock ("already active") or through the socket ("already running").
    grep -Eq "already active|already running" "$E2E_DIR/xvfb.log" ||
      e2e_fail "Xvfb failed: $(cat "$E2E_DIR/xvfb.log")"
  done
  e2e_fail "no free display for Xvfb"
}

# Runs a program in the background with a fresh HOME and XDG_DATA_HOME, no sound device (the
# machines have none) and the X11 video driver, in the empty folder cwd of the output folder. Usage: e2e_launch [NAME=VALUE...] PROGRAM [ARG...]
# The assignments come after the defaults, so a test can replace any of them. Standard output
# goes to app.log and standard error to app.err (and app.log) in the output folder. A second
# launch in the same test gets the same HOME, so what the first run stored is there.
e2e_launch() {
  local assignments=()
  while [[ $# -gt 0 && $1 == *=* ]]; do
    assignments+=("$1")
    shift
  done
  [[ -x ${1:-} ]] || e2e_fail "not an executable program: ${1:-}"
  set -- "$(realpath "$1")" "${@:2}"
  E2E_HOME="$E2E_DIR/home"
  E2E_DATA_HOME="$E2E_HOME/.local/share"
  mkdir -p "$E2E_DATA_HOME" "$E2E_HOME/.config" "$E2E_HOME/.cache" "$E2E_DIR/cwd"
  # In a folder of its own, so that a file the program writes where it should not is seen.
  cd "$E2E_DIR/cwd" || e2e_fail "cannot enter $E2E_DIR/cwd"
  # A test machine has no D-Bus session bus. Without an address, SDL_Init's D-Bus client forks
  # to autolaunch one; under AddressSanitizer, whose allocator is not fork-safe, that child can
  # deadlock in malloc while the game's painting threads allocate, and SDL_Init then waits for it
  # for ever. An address that leads nowhere makes D-Bus give up at once, as on a desktop without it.
  env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u LD_PRELOAD -u FONTCONFIG_FILE \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/no-session-bus" \
    HOME="$E2E_HOME" XDG_DATA_HOME="$E2E_DATA_HOME" XDG_CONFIG_HOME="$E2E_HOME/.config" \
    XDG_CACHE_HOME="$E2E_HOME/.cache" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 \
    "${assignments[@]}" "$@" </dev/null >"$E2E_DIR/app.log" 2>"$E2E_DIR/app.err" &
  E2E_APP_PID=$!
  cd - >/dev/null || e2e_fail "cannot go back from $E2E_DIR/cwd"
  E2E_APP_STATUS=""
  e2e_log "launched ${assignments[*]} $* (pid $E2E_APP_PID)"
}

# True while the launched program runs (a zombie that has not been reaped counts as ended).
e2e_app_alive() {
  [[ -n $E2E_APP_PID ]] || return 1
  local stat
  stat=$(cat "/proc/$E2E_APP_PID/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# Waits up to TIMEOUT seconds for the program to end by itself; sets E2E_APP_STATUS to its exit
# status, or to 128 + N when signal N ended it (as bash reports it).
e2e_wait_exit() {
  local timeout=${1:-10}
  e2e_wait_until "$timeout" eval '! e2e_app_alive' || return 1
  local status=0
  wait "$E2E_APP_PID" || status=$?
  E2E_APP_STATUS=$status
  E2E_APP_PID=""
}

# Asks the program to stop with SIGTERM (SDL turns it into a quit event), then kills it.
e2e_stop_app() {
  [[ -n $E2E_APP_PID ]] || return 0
  kill -TERM "$E2E_APP_PID" 2>/dev/null || true
  if ! e2e_wait_exit 5; then
    kill -KILL "$E2E_APP_PID" 2>/dev/null || true
    e2e_wait_exit 5 || true
  fi
}

# Fails unless the program has ended by itself within TIMEOUT seconds with exit status STATUS.
e2e_expect_exit() {
  local status=$1 timeout=${2:-10} what=${3:-the program}
  if ! e2e_wait_exit "$timeout"; then
    [[ -n $E2E_WIN ]] && e2e_grab >/dev/null &&
      e2e_fail "$what did not end within $timeout s: $(e2e_keep_shot not-ended)"
    e2e_fail "$what did not end within $timeout s"
  fi
  [[ $E2E_APP_STATUS == "$status" ]] ||
    e2e_fail "$what ended with status $E2E_APP_STATUS, expected $status$(e2e_signal_note)"
}

e2e_signal_note() {
  ((E2E_APP_STATUS > 128)) && echo " (signal $((E2E_APP_STATUS - 128)))"
}

# Finds the program's visible window by its exact title and keeps its id in E2E_WIN. It polls
# rather than use search --sync, so that a program that dies at start fails the test at once.
# What a program that shows no window is doing: its threads' states and, with gdb, their stacks.
e2e_describe_app() {
  [[ -n $E2E_APP_PID ]] || return 0
  local task
  for task in /proc/"$E2E_APP_PID"/task/*; do
    echo "e2e: thread ${task##*/}: $(cut -d' ' -f3 "$task/stat" 2>/dev/null) $(cat "$task/wchan" 2>/dev/null)" >&2
  done
  if command -v gdb >/dev/null; then
    timeout 30 gdb -p "$E2E_APP_PID" -batch -ex "thread apply all bt 12" 2>/dev/null |
      grep -E '^(Thread|#)' | sed 's/^/e2e:   /' >&2 || true
  fi
}

e2e_find_window() {
  # Generous: a sanitizer build on a loaded machine starts many times slower than a player's.
  local name=$1 timeout=${2:-45}
  local deadline=$((SECONDS + timeout))
  E2E_WIN=""
  while [[ -z $E2E_WIN ]]; do
    E2E_WIN=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1) || true
    [[ -n $E2E_WIN ]] && break
    e2e_app_alive || e2e_fail "the program ended before showing a window named '$name'"
    if ((SECONDS >= deadline)); then
      e2e_describe_app
      e2e_fail "no window named '$name' within $timeout s"
    fi
    sleep 0.1
  done
  e2e_refresh_placement
  e2e_log "window '$name' is $E2E_WIN, $(e2e_window_size | tr ' ' x), canvas at $E2E_PLACEMENT"
}

# Prints the window's width and height.
e2e_window_size() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$E2E_WIN")"
  echo "$WIDTH $HEIGHT"
}

# Prints the canvas's scale and the window position of its top-left corner: "SCALE LEFT TOP".
# It is worked out from the window's size when the window is found and again on
# e2e_refresh_placement (after a resize), not on every call: the game's window keeps its size.
E2E_PLACEMENT=""
e2e_refresh_placement() {
  local size
  size=$(e2e_window_size)
  E2E_PLACEMENT=$(awk -v size="$size" -v cw="$E2E_CANVAS_W" -v ch="$E2E_CANVAS_H" 'BEGIN {
    split(size, s, " ")
    scale = s[1] / cw
    if (s[2] / ch < scale) scale = s[2] / ch
    printf "%.6f %.6f %.6f\n", scale, (s[1] - cw * scale) / 2, (s[2] - ch * scale) / 2
  }')
}
e2e_canvas_placement() {
  [[ -n $E2E_PLACEMENT ]] || e2e_fail "the canvas placement is asked for before a window was found"
  echo "$E2E_PLACEMENT"
}

# Prints the window coordinates (whole pixels) of the logical point X Y.
e2e_to_window() {
  local scale left top
  read -r scale left top < <(e2e_canvas_placement)
  awk -v x="$1" -v y="$2" -v scale="$scale" -v left="$left" -v top="$top" \
    'BEGIN { printf "%d %d\n", int(left + x * scale + 0.5), int(top + y * scale + 0.5) }'
}

# Moves the pointer. Not with --sync: that waits for a motion, which never comes when the pointer
# is already there; the X server handles the requests of the test's xdotool runs in order anyway.
e2e_pointer_to() {
  local wx wy
  read -r wx wy < <(e2e_to_window "$1" "$2")
  xdotool mousemove --window "$E2E_WIN" "$wx" "$wy"
}

# A press and release at one logical point; the pauses let the game see them in separate frames,
# as a player's tap would be.
e2e_click() {
  e2e_pointer_to "$1" "$2"
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
  sleep 0.1
}

# Press at one logical point, move there in STEPS steps with the button held, release there.
e2e_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-6} step
  e2e_pointer_to "$x1" "$y1"
  xdotool mousedown 1
  sleep 0.1
  for ((step = 1; step <= steps; step++)); do
    e2e_pointer_to "$((x1 + (x2 - x1) * step / steps))" "$((y1 + (y2 - y1) * step / steps))"
    sleep 0.03
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}

# One press of a key (an X keysym name such as Escape, BackSpace or Return) into the window.
e2e_key() {
  timeout 5 xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null || true
  xdotool key "$1"
  sleep 0.1
}

# Takes a screenshot of the window into the scratch file now.ppm and prints its path. PPM, since
# writing a PNG of the window costs ten times as long; the kept screenshots are PNG.
e2e_grab() {
  local file="$E2E_DIR/now.ppm"
  # import waits for ever on a window that has gone, so it gets a time limit.
  timeout 10 "$(command -v import)" -window "$E2E_WIN" "ppm:$file" 2>/dev/null ||
    e2e_fail "cannot take a screenshot of window $E2E_WIN"
  echo "$file"
}

# Keeps the latest screenshot (the one e2e_grab took last) as shots/NN-NAME.png and prints the
# kept file's path.
e2e_keep_shot() {
  local name=$1 kept
  E2E_SHOT_COUNT=$((E2E_SHOT_COUNT + 1))
  kept=$(printf '%s/shots/%02d-%s.png' "$E2E_DIR" "$E2E_SHOT_COUNT" "$name")
  e2e_convert "$E2E_DIR/now.ppm" -quality 10 "png:$kept"
  echo "$kept"
}

# Prints the mean colours (#RRGGBB, one a line) of small squares of a screenshot, in the order
# given. Each square is "X Y HALF": the logical point and the half-side in logical pixels (0 for
# the one device pixel at the point). One convert run reads them all.
e2e_samples() {
  local file=$1
  shift
  local scale left top args=() geometry
  read -r scale left top < <(e2e_canvas_placement)
  while read -r geometry; do
    args+=("(" -clone 0 -crop "$geometry" +repage -scale 1x1 ")")
  done < <(echo "$@" | awk -v s="$scale" -v l="$left" -v t="$top" '{
    for (i = 1; i + 2 <= NF; i += 3) {
      side = int(2 * $(i + 2) * s + 0.5); if (side < 1) side = 1
      x = int(l + $i * s + 0.5) - int(side / 2); y = int(t + $(i + 1) * s + 0.5) - int(side / 2)
      printf "%dx%d+%d+%d\n", side, side, x, y } }')
  e2e_convert "$file" "${args[@]}" -delete 0 +append -depth 8 txt:- |
    tail -n +2 | grep -o '#[0-9A-Fa-f]\{6\}'
}

# The distance between two #RRGGBB colours, in the RGB cube (0 to 441).
e2e_colour_distance() {
  awk -v a="${1#\#}" -v b="${2#\#}" 'function h(s, i) { return index("0123456789abcdef",
    tolower(substr(s, i, 1))) - 1 }
    function c(s, i) { return 16 * h(s, i) + h(s, i + 1) }
    BEGIN { d = 0; for (i = 1; i <= 5; i += 2) d += (c(a, i) - c(b, i)) ^ 2; printf "%d\n", sqrt(d) }'
}

# The luminance of a #RRGGBB colour, 0 to 255.
e2e_luma() {
  awk -v a="${1#\#}" 'function h(s, i) { return index("0123456789abcdef",
    tolower(substr(s, i, 1))) - 1 }
    function c(s, i) { return 16 * h(s, i) + h(s, i + 1) }
    BEGIN { printf "%d\n", 0.299 * c(a, 1) + 0.587 * c(a, 3) + 0.114 * c(a, 5) }'
}

# Names each colour on standard input (#RRGGBB, one a line) by the nearest of the reference
# colours "NAME=#RRGGBB" given as arguments, or "?" when none lies within E2E_COLOUR_RADIUS.
E2E_COLOUR_RADIUS=${E2E_COLOUR_RADIUS:-60}
e2e_name_colours() {
  awk -v radius="$E2E_COLOUR_RADIUS" -v refs="$*" '
    function h(s, i) { return index("0123456789abcdef", tolower(substr(s, i, 1))) - 1 }
    function c(s, i) { return 16 * h(s, i) + h(s, i + 1) }
    BEGIN { n = split(refs, list, " ") }
    {
      colour = substr($1, 2); best = "?"; bestd = radius * radius
      for (k = 1; k <= n; k++) {
        split(list[k], pair, "="); ref = substr(pair[2], 2); d = 0
        for (i = 1; i <= 5; i += 2) d += (c(colour, i) - c(ref, i)) ^ 2
        if (d <= bestd) { bestd = d; best = pair[1] }
      }
      print best
    }'
}

# Names each colour on standard input (#RRGGBB, one a line) by a broad class of brightness and
# hue, so that checks hold while the art's exact shades change: "black" (value under 0.2),
# "brown" (dark and warm, value under 0.45), "dim" (any other colour of value under 0.55), "light"
# and "grey" (saturation under 0.25, value above or below 0.8), else the hue: "red", "orange",
# "yellow", "green", "cyan", "blue" or "purple".
e2e_classify_colours() {
  awk 'function h(s, i) { return index("0123456789abcdef", tolower(substr(s, i, 1))) - 1 }
    function c(s, i) { return (16 * h(s, i) + h(s, i + 1)) / 255 }
    {
      s = substr($1, 2); r = c(s, 1); g = c(s, 3); b = c(s, 5)
      mx = r; if (g > mx) mx = g; if (b > mx) mx = b
      mn = r; if (g < mn) mn = g; if (b < mn) mn = b
      v = mx; sat = mx > 0 ? (mx - mn) / mx : 0; hue = 0
      if (mx > mn) {
        if (mx == r) hue = 60 * (g - b) / (mx - mn)
        else if (mx == g) hue = 60 * (2 + (b - r) / (mx - mn))
        else hue = 60 * (4 + (r - g) / (mx - mn))
        if (hue < 0) hue += 360
      }
      if (v < 0.2) name = "black"
      else if (v < 0.45 && sat > 0.4 && hue < 50) name = "brown"
      else if (v < 0.55) name = "dim"
      else if (sat < 0.25) name = v > 0.8 ? "light" : "grey"
      else if (hue < 15 || hue >= 345) name = "red"
      else if (hue < 40) name = "orange"
      else if (hue < 70) name = "yellow"
      else if (hue < 150) name = "green"
      else if (hue < 200) name = "cyan"
      else if (hue < 260) name = "blue"
      else name = "purple"
      print name
    }'
}

# Waits until a check passes on a fresh screenshot, then keeps that screenshot as NAME.
# Usage: e2e_expect NAME TIMEOUT CHECK [ARG...]; CHECK gets the screenshot's path first and
# prints what it saw; on timeout the last screenshot is kept as NAME-FAILED and the test fails
# with CHECK's last words.
e2e_expect() {
  local name=$1 timeout=$2
  shift 2
  local deadline=$((SECONDS + timeout)) file seen
  while :; do
    file=$(e2e_grab)
    if seen=$("$1" "$file" "${@:2}"); then
      e2e_keep_shot "$name" >/dev/null
      return 0
    fi
    if ((SECONDS >= deadline)); then
      e2e_fail "$name: after $timeout s $(e2e_keep_shot "$name-FAILED") shows:"$'\n'"$seen"
    fi
    sleep 0.1
  done
}

# Waits until FILE holds a line matching the extended regex PATTERN; fails after TIMEOUT seconds.
e2e_expect_file_line() {
  local file=$1 pattern=$2 timeout=${3:-10}
  e2e_wait_until "$timeout" grep -Eq "$pattern" "$file" 2>/dev/null ||
    e2e_fail "$file has no line matching '$pattern'$([[ -f $file ]] && printf ':\n%s' "$(cat "$file")")"
}
