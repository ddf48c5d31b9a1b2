#!/usr/bin/env bash
# A display whose socket another X server holds, out of sight of this machine's /tmp (a server in
# another container on the same network leaves no lock file here, only its abstract socket), is
# passed over: the harness starts its server on the next free display instead of failing.
#
# Usage: taken_display.sh
set -euo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

e2e_init
command -v python3 >/dev/null || e2e_fail "python3 is missing"

# Two displays in a row held by their abstract sockets alone, far from where the other tests look.
first=$((2000 + RANDOM % 5000))
python3 -c '
import socket, sys, time
held = []
for number in sys.argv[1:]:
    s = socket.socket(socket.AF_UNIX)
    s.bind("\0/tmp/.X11-unix/X" + number)
    s.listen()
    held.append(s)
print("held", flush=True)
time.sleep(60)
' "$first" "$((first + 1))" >"$E2E_DIR/holder.out" 2>&1 &
holder=$!
trap 'status=$?; kill $holder 2>/dev/null; (exit $status); e2e_cleanup' EXIT
e2e_wait_until 10 grep -q held "$E2E_DIR/holder.out" || e2e_fail "could not hold displays $first and $((first + 1))"

E2E_FIRST_DISPLAY=$first e2e_start_xvfb 320x240
[[ $DISPLAY == ":$((first + 2))" ]] || e2e_fail "Xvfb is on $DISPLAY, expected :$((first + 2))"
[[ $(xdotool getdisplaygeometry) == "320 240" ]] || e2e_fail "the server on $DISPLAY does not answer"
e2e_log "displays $first and $((first + 1)) were passed over; the server is on $DISPLAY"
