#!/usr/bin/env bash
# The scenario runner on bad input: each case must end with status 2 and one short line on
# standard error, within a few seconds and a bounded amount of memory; the `ini` cases must print
# one clear line and go on.
#
# Usage: runner_bad_input.sh CASE PATH_TO_RUNNER [LIMIT_KIB], where LIMIT_KIB (0: none) is the
# address space the runner is given, so that a case that reads a whole endless input fails.
set -euo pipefail
case_name=${1:?usage: runner_bad_input.sh CASE RUNNER [LIMIT_KIB]}
runner=$(realpath "${2:?usage: runner_bad_input.sh CASE RUNNER [LIMIT_KIB]}")
limit=${3:-0}

work=$(mktemp -d "${TMPDIR:-/tmp}/pegleap-runner.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'dump\n' >fine.scn

fail() {
  echo "runner_bad_input $case_name: FAIL: $*" >&2
  exit 1
}

# Runs the runner with the arguments given, standard input from the file or command in $input,
# and keeps its status, standard output and standard error.
run() {
  local status=0
  (
    ((limit > 0)) && ulimit -v "$limit"
    if [[ -n ${input:-} ]]; then
      eval "$input" | timeout 20 "$runner" "$@"
    else
      timeout 20 "$runner" "$@" </dev/null
    fi
  ) >out.txt 2>err.txt || status=$?
  echo "$status"
}

# The run ended with status 2 and said one line, at most a few hundred characters, matching $1.
expect_refused() {
  local status=$1 pattern=$2 lines length
  [[ $status == 2 ]] || fail "status $status, not 2; stderr: $(head -c 300 err.txt)"
  lines=$(wc -l <err.txt)
  length=$(wc -c <err.txt)
  ((lines == 1 && length <= 400)) || fail "stderr is $lines lines, $length bytes: $(head -c 300 err.txt)"
  grep -Eq -e "$pattern" err.txt || fail "stderr does not match '$pattern': $(cat err.txt)"
  [[ $(tr -d '\0' <err.txt | wc -c) == "$length" ]] || fail "stderr holds a NUL byte"
}

input=""
case $case_name in
  folder-as-script)
    mkdir folder
    expect_refused "$(run folder)" 'cannot read folder: it is a folder'
    ;;
  tmpdir-missing)
    expect_refused "$(TMPDIR=$work/missing run fine.scn)" 'no folder for game\.ini'
    ;;
  tmpdir-a-file)
    echo file >afile
    expect_refused "$(TMPDIR=$work/afile run fine.scn)" 'no folder for game\.ini'
    ;;
  storage-a-file)
    echo file >afile
    expect_refused "$(run --storage afile fine.scn)" '--storage afile: not a folder'
    ;;
  storage-missing)
    expect_refused "$(run --storage missing fine.scn)" '--storage missing: No such file'
    ;;
  gigabyte-line)
    input="head -c 1073741824 /dev/zero | tr '\\0' a"
    expect_refused "$(run -)" 'longer than 16777216 bytes'
    ;;
  endless-input)
    expect_refused "$(run /dev/zero)" 'longer than 16777216 bytes'
    ;;
  more-lines-than-an-int-counts)
    # 2^31 + 1 blank lines and then a bad one: the runner stops long before, at its length limit.
    input="{ head -c 2147483649 /dev/zero | tr '\\0' '\\n'; echo bogus; }"
    expect_refused "$(run -)" 'longer than 16777216 bytes'
    ;;
  nul-byte)
    input="printf 'du\\0mp\\n'"
    expect_refused "$(run -)" "^pegleap-scenario: line 1: unknown command 'du\\\\x00mp'$"
    ;;
  ini-on-a-fifo | ini-on-a-folder | ini-on-a-device)
    mkdir storage
    case $case_name in
      ini-on-a-fifo) mkfifo storage/game.ini ;;
      ini-on-a-folder) mkdir storage/game.ini ;;
      ini-on-a-device) ln -s /dev/zero storage/game.ini ;;
    esac
    printf 'ini\ndump\n' >ini.scn
    status=$(run --storage storage ini.scn)
    [[ $status == 0 ]] || fail "status $status: $(cat err.txt)"
    grep -Eqx 'ini unreadable: it is a (FIFO|folder|device)' out.txt ||
      fail "no clear line for game.ini: $(head -c 300 out.txt)"
    grep -q '^screen Main_menu$' out.txt || fail "the script did not go on after ini"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "runner_bad_input $case_name: ok"
