#!/usr/bin/env bash
# End-to-end tests of kv4 in its real window, under an X server (Xvfb in the
# test run): the window is found by its title, looked at in screenshots,
# given keys with xdotool and closed with a WM_DELETE_WINDOW message.
#
# Usage: window_test.sh CASE KV4 SEND_CLOSE SCREEN_CHECK
# Cases:
#   final_key      answers the questions, checks the screen at the final
#                  prompt against the headless run with the same answers,
#                  ends the prompt with a key: the same status and listing.
#   final_close    the same, but closes the window at the final prompt: the
#                  status already set stays.
#   font_failure   SYSTEMROOT=/nonexistent: "Internal error 258" on row 7,
#                  Shift alone does not end the final wait, a key does: 255.
#   close_mid_run  closes the window while the program asks for the file
#                  name: 255.
#   close_in_pass_two  closes the window at the line pause (/L) after the
#                  last line of pass two, whose keys are written: 255, the
#                  listing left empty.
#   close_at_entry_point  closes the window at the entry point question
#                  over the listing of an earlier run: 255, that listing
#                  left as it was.
#   size_43        close_mid_run with the switch /43 (8x14 built-in font).
#   size_50        final_key with the switch /50 (8x8 built-in font).
# Exits 77 (skipped) when there is no display to test on.
set -u

case_name=$1
kv4=$2
send_close=$3
screen_check=$4

if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: window test skipped"
  exit 77
fi
for tool in xdotool xprop xwd convert timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: window test skipped"
    exit 77
  fi
done

TITLE='ZYL-59 CROSS COMPILER for LUMA'
# The program under test plays its beep into OpenAL Soft's null output.
export ALSOFT_DRIVERS=null
unset SYSTEMROOT ZYL59_CONSOLE ZYL59_SCREEN

work=$(mktemp -d "${TMPDIR:-/tmp}/kv4-window-XXXXXX")
pid=
window=
status=

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  if [ -z "${ZYL59_KEEP_TEST_FOLDERS:-}" ]; then
    rm -rf "$work"
  else
    echo "test folder kept: $work"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*"
  if [ -n "$pid" ]; then
    if kill -0 "$pid" 2>/dev/null; then
      echo "kv4 is still running"
    else
      wait "$pid"
      echo "kv4 has ended with status $?"
      pid=
    fi
  fi
  for f in "$work"/*/stderr.txt; do
    [ -s "$f" ] && { echo "--- $f"; cat "$f"; }
  done
  exit 1
}

# The source program T.BAS of every run of a case (printf format), and its
# optimized listing, derived by hand: the stack set-up routine (no variable,
# register base 4: last register 3) and the digit-count routine, then line
# 10 with its label (the entry point) and the PRINT of 1 (rule 5a leaves
# the leading blank), line 20 with R/S.
source_program='10 PRINT 1\r\n20 END\r\n'
expected_listing="$(dirname "$0")/T.SOA.expected"

# A folder of its own with a copy of kv4, a zyl59.ini naming that folder
# and the source program.
make_folder() {
  local folder=$work/$1
  mkdir -p "$folder"
  cp "$kv4" "$folder/kv4"
  printf 'SRC=%s/\r\n' "$folder" >"$folder/zyl59.ini"
  printf "$source_program" >"$folder/T.BAS"
  echo "$folder"
}

# The command line of every run of a case.
kv4_args=()

# Runs kv4 headless in a folder with keys on standard input; the status
# lands in $status, the screen in FOLDER/screen.txt.
run_headless() {
  local folder=$1 keys=$2
  shift 2
  printf '%b' "$keys" | env "$@" ZYL59_CONSOLE=headless ZYL59_SCREEN="$folder/screen.txt" \
    timeout 30 "$folder/kv4" "${kv4_args[@]}" >/dev/null 2>"$folder/stderr.txt"
  status=$?
}

# Row N (from 1) of a screen file, without its trailing blanks.
screen_row() {
  sed -n "${2}p" "$1" | sed 's/ *$//'
}

screen_rows() {
  echo $(($(wc -l <"$1") / 3))
}

# Starts kv4 in its window in a folder; finds the window by its title.
start_window() {
  local folder=$1
  shift
  if [ -n "$(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null)" ]; then
    fail "a window titled '$TITLE' is already open"
  fi
  env "$@" ZYL59_SCREEN="$folder/screen.txt" "$folder/kv4" "${kv4_args[@]}" \
    >/dev/null 2>"$folder/stderr.txt" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no window titled '$TITLE' appeared"
  # Without a window manager the window may hang over the screen's top left
  # edge, where a screenshot cannot see it.
  xdotool windowmove --sync "$window" 0 0 2>/dev/null || fail "cannot move the window"
  # xdotool looks at the focused window before it sends keys (and warns
  # when the focus is at the pointer root, as it is without a window
  # manager).
  xdotool windowfocus --sync "$window" 2>/dev/null || fail "cannot focus the window"
  local name
  name=$(xprop -id "$window" WM_NAME)
  [ "$name" = "WM_NAME(STRING) = \"$TITLE\"" ] || fail "xprop shows: $name"
}

shot() {
  xwd -id "$window" -silent | convert xwd:- "ppm:$1" || fail "no screenshot"
}

# Waits until the window shows exactly the screen of a screen file.
wait_for_screen() {
  local folder=$1 screen=$2
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    kill -0 "$pid" 2>/dev/null || fail "kv4 ended while waiting for its screen"
    shot "$folder/shot.ppm"
    "$screen_check" compare "$folder/shot.ppm" "$screen" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  "$screen_check" compare "$folder/shot.ppm" "$screen"
  fail "the window does not come to show $screen"
}

keys() {
  local err
  err=$(xdotool key --window "$window" "$@" 2>&1) || fail "xdotool key $*: $err"
}

# The key that ends the run: only pressed, since the window may be gone
# before a release could reach it.
last_key() {
  local err
  err=$(xdotool keydown --window "$window" "$1" 2>&1) || fail "xdotool keydown $1: $err"
}

# Waits for kv4 to end; its status lands in $status.
wait_for_end() {
  local deadline=$((SECONDS + 5))
  while ((SECONDS < deadline)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=
      return 0
    fi
    sleep 0.05
  done
  fail "kv4 did not end"
}

still_running_after() {
  sleep "$1"
  kill -0 "$pid" 2>/dev/null
}

expect_status() {
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

# The answers, as xdotool key names; a run is given the shortest beginning
# of them that brings the headless run to the final prompt, so that no key
# is left over to end that prompt early.
answers=(T Return Return Return Return Return Return Return Return)

headless_keys() {
  local text= k
  for k in "$@"; do
    case $k in
      Return) text+='\n' ;;
      ?) text+=$k ;;
      *) fail "no headless text for key $k" ;;
    esac
  done
  printf '%s' "$text"
}

# Finds the answers that reach the final prompt headless; sets $reference
# (the headless folder), $ref_status and $needed (the number of answers).
reference_run() {
  reference=$(make_folder reference)
  local n rows
  for ((n = 1; n <= ${#answers[@]}; n++)); do
    run_headless "$reference" "$(headless_keys "${answers[@]:0:n}")"
    rows=$(screen_rows "$reference/screen.txt")
    if [ "$(screen_row "$reference/screen.txt" "$rows")" = "Press any key to continue" ]; then
      ref_status=$status
      needed=$n
      return 0
    fi
  done
  fail "the answers (${answers[*]}) do not bring the headless run to the final prompt"
}

# The window run, answered with the same keys, up to its final prompt,
# where it must show what the headless run showed.
window_to_final_prompt() {
  folder=$(make_folder window)
  start_window "$folder"
  keys "${answers[@]:0:needed}"
  wait_for_screen "$folder" "$reference/screen.txt"
  cp "$folder/shot.ppm" "$folder/final.ppm"
}

# The window's screen (written at its end) against its screenshot, and
# against the headless run's screen.
check_window_screen() {
  local shot_file=$1
  [ -f "$folder/screen.txt" ] || fail "kv4 wrote no screen"
  "$screen_check" compare "$shot_file" "$folder/screen.txt" || fail "the window does not show the screen"
  if [ -n "${reference:-}" ]; then
    cmp -s "$reference/screen.txt" "$folder/screen.txt" ||
      fail "the window's screen differs from the headless run's: $(diff "$reference/screen.txt" "$folder/screen.txt" | head -n 20)"
  fi
}

# The files the compiler leaves (listings) are those of the headless run,
# byte for byte.
check_listing() {
  local f name
  for f in "$reference"/*.SOA "$reference"/*.OPT; do
    [ -e "$f" ] || continue
    name=${f##*/}
    cmp -s "$f" "$folder/$name" || fail "$name differs from the headless run's"
  done
  for f in "$folder"/*.SOA "$folder"/*.OPT; do
    [ -e "$f" ] || continue
    [ -e "$reference/${f##*/}" ] || fail "the window run left ${f##*/}, the headless run did not"
  done
}

final_key() {
  reference_run
  window_to_final_prompt
  last_key a
  wait_for_end
  expect_status 0
  expect_status "$ref_status"
  check_window_screen "$folder/final.ppm"
  check_listing
  cmp -s "$folder/T.SOA" "$expected_listing" || fail "T.SOA is not the listing derived by hand"
}

final_close() {
  reference_run
  window_to_final_prompt
  "$send_close" "$window" || fail "cannot send WM_DELETE_WINDOW"
  wait_for_end
  expect_status "$ref_status"
  [ "$status" != 255 ] || fail "the headless run ended with 255: nothing to keep"
  check_window_screen "$folder/final.ppm"
  check_listing
}

font_failure() {
  reference=$(make_folder reference)
  run_headless "$reference" '\n' SYSTEMROOT=/nonexistent
  [ "$(screen_row "$reference/screen.txt" 7)" = "Internal error 258" ] ||
    fail "headless, row 7 reads: $(screen_row "$reference/screen.txt" 7)"
  folder=$(make_folder window)
  start_window "$folder" SYSTEMROOT=/nonexistent
  wait_for_screen "$folder" "$reference/screen.txt"
  cp "$folder/shot.ppm" "$folder/final.ppm"
  keys shift
  still_running_after 0.5 || fail "Shift alone ended the final wait"
  last_key a
  wait_for_end
  expect_status 255
  check_window_screen "$folder/final.ppm"
}

close_mid_run() {
  reference=$(make_folder reference)
  run_headless "$reference" 'ab'
  if ! grep -q "^BASIC file name" "$reference/screen.txt"; then
    echo "the program does not ask for the file name yet: skipped"
    exit 77
  fi
  folder=$(make_folder window)
  start_window "$folder"
  keys a b
  wait_for_screen "$folder" "$reference/screen.txt"
  cp "$folder/shot.ppm" "$folder/prompt.ppm"
  "$send_close" "$window" || fail "cannot send WM_DELETE_WINDOW"
  wait_for_end
  expect_status 255
  [ ! -e "$folder/T.SOA" ] || fail "a listing was created"
  check_listing
  check_window_screen "$folder/prompt.ppm"
}

close_in_pass_two() {
  kv4_args=(T /L)
  # The entry point, a key for each line of pass one, the registers, a key
  # for line 10 of pass two: the run then waits after line 20.
  reference=$(make_folder reference)
  run_headless "$reference" '\nab\nc'
  expect_status 255
  local last
  last=$(head -n "$(screen_rows "$reference/screen.txt")" "$reference/screen.txt" |
    sed 's/ *$//' | grep -v '^$' | tail -n 1)
  [ "$last" = "R/S" ] || fail "headless, the run does not stop after line 20: $last"
  folder=$(make_folder window)
  start_window "$folder"
  keys Return a b Return c
  wait_for_screen "$folder" "$reference/screen.txt"
  cp "$folder/shot.ppm" "$folder/pause.ppm"
  "$send_close" "$window" || fail "cannot send WM_DELETE_WINDOW"
  wait_for_end
  expect_status 255
  [ -e "$folder/T.SOA" ] || fail "the listing was removed"
  [ ! -s "$folder/T.SOA" ] || fail "a cut listing was left: $(head -c 200 "$folder/T.SOA")"
  [ ! -e "$folder/T.OPT" ] || fail "an optimized listing was left"
  check_listing
  check_window_screen "$folder/pause.ppm"
}

close_at_entry_point() {
  kv4_args=(T)
  local old='LBL A\r\n1 PRT\r\nR/S\r\n'
  reference=$(make_folder reference)
  printf "$old" >"$reference/T.SOA"
  run_headless "$reference" ''
  expect_status 255
  [ "$(screen_row "$reference/screen.txt" 7)" = "BASIC line entry point [10]?" ] ||
    fail "headless, row 7 reads: $(screen_row "$reference/screen.txt" 7)"
  folder=$(make_folder window)
  printf "$old" >"$folder/T.SOA"
  start_window "$folder"
  wait_for_screen "$folder" "$reference/screen.txt"
  cp "$folder/shot.ppm" "$folder/prompt.ppm"
  "$send_close" "$window" || fail "cannot send WM_DELETE_WINDOW"
  wait_for_end
  expect_status 255
  printf "$old" | cmp -s - "$folder/T.SOA" || fail "the earlier listing was changed"
  check_listing
  check_window_screen "$folder/prompt.ppm"
}

case $case_name in
  final_key | final_close | font_failure | close_mid_run | close_in_pass_two | close_at_entry_point)
    "$case_name"
    ;;
  size_43)
    kv4_args=(/43)
    close_mid_run
    ;;
  size_50)
    kv4_args=(/50)
    final_key
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "passed: $case_name"
