#!/usr/bin/env bash
# Times the compiler headless on a program of 990 lines, built from the LET
# and PRINT statements of the test fixtures and the examples, and on a
# program of 3 lines. Prints the median CPU time (user + system) of each
# over several runs and the ratio between the two.
#
#   scripts/bench.sh [kv4] [other-kv4]
#
# kv4 defaults to build/kv4 (scripts/build.sh makes it). With a second
# executable, both are timed in turns on the same programs (one run of each
# per round, so that both meet the same load of the machine), and the ratio
# of the second to the first is printed as well.
# BENCH_RUNS sets the number of runs of each (default 9). This is a
# measurement, not a test: nothing fails on a time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${BENCH_RUNS:-9}
first=$(realpath "${1:-$top/build/kv4}")
second=${2:+$(realpath "$2")}
for exe in "$first" ${second:+"$second"}; do
  [ -x "$exe" ] || { echo "no executable $exe (build it first: scripts/build.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null ZYL59_CONSOLE=headless

# One folder per executable: kv4 reads zyl59.ini beside itself.
setup() {
  mkdir -p "$work/$1"
  cp "$2" "$work/$1/kv4"
  printf 'SRC=%s/\r\n' "$work/$1" >"$work/$1/zyl59.ini"
}
setup a "$first"
[ -z "$second" ] || setup b "$second"

# The answers: Enter for the entry point, the register base and the
# arrays' areas, and for the key at the end of the run.
printf '\n%.0s' {1..20} >"$work/keys"

# Exit status of kv4 in folder $1 on program $2.
compile() {
  (cd "$work/$1" && cp "$work/$2.BAS" . && ./kv4 "$2" <"$work/keys" >/dev/null 2>&1) && echo 0 || echo $?
}

# CPU seconds of one run of kv4 in folder $1 on program $2.
cpu_time() {
  local out
  cp "$work/$2.BAS" "$work/$1/"
  out=$({ TIMEFORMAT='%3U %3S'; time "$work/$1/kv4" "$2" <"$work/keys" >/dev/null 2>&1; } 2>&1 |
    tail -n 1) || true
  awk '{ printf "%.3f\n", $1 + $2 }' <<<"$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The statements: every LET and PRINT line of the fixtures that calls no
# user function and prints with no image; the arrays they use are declared
# once at the top.
statements() {
  cat "$top"/tests/fixtures/*/*.BAS "$top"/examples/*.BAS | tr -d '\r' |
    awk '$2 == "LET" || $2 == "PRINT" { sub(/^[0-9]+ +/, ""); print }' |
    grep -v -e 'FN' -e 'USING' | sort -u
}
declare_arrays='10 DIM A(5), B(5), T(2,10)'

# Only the statements that every executable compiles without an error, so
# that each run goes through all three passes on the same program. The
# program repeats them until it has 990 lines, then ends.
: >"$work/kept"
while IFS= read -r statement; do
  printf '%s\r\n20 %s\r\n30 END\r\n' "$declare_arrays" "$statement" >"$work/ONE.BAS"
  [ "$(compile a ONE)" = 0 ] || continue
  [ -z "$second" ] || [ "$(compile b ONE)" = 0 ] || continue
  echo "$statement" >>"$work/kept"
done < <(statements)
{
  echo "$declare_arrays"
  awk '{ s[NR] = $0 } END { for (i = 1; i <= 988; i++) print (i + 1) * 10, s[(i - 1) % NR + 1] }' \
    "$work/kept"
  echo "9990 END"
} | sed 's/$/\r/' >"$work/LONG.BAS"
printf '10 LET A = 1\r\n20 PRINT A\r\n30 END\r\n' >"$work/SHORT.BAS"
for tag in a ${second:+b}; do
  status=$(compile "$tag" LONG)
  if [ "$status" != 0 ]; then
    echo "the 990-line program does not compile cleanly (exit status $status)" >&2
    exit 1
  fi
done
echo "$(wc -l <"$work/kept") distinct statements; $runs runs of each program"

for ((i = 0; i < runs; i++)); do
  for prog in SHORT LONG; do
    cpu_time a "$prog" >>"$work/$prog.a"
    [ -z "$second" ] || cpu_time b "$prog" >>"$work/$prog.b"
  done
done

report() {
  local short long
  short=$(median <"$work/SHORT.$1")
  long=$(median <"$work/LONG.$1")
  echo "$2"
  echo "  3 lines:   $short s CPU (median)"
  echo "  990 lines: $long s CPU (median)"
  awk -v s="$short" -v l="$long" 'BEGIN { printf "  990 lines / 3 lines: %.2f\n", l / s }'
}
report a "$first"
if [ -n "$second" ]; then
  report b "$second"
  awk -v a="$(median <"$work/LONG.a")" -v b="$(median <"$work/LONG.b")" \
    'BEGIN { printf "second / first on 990 lines: %.2f\n", b / a }'
fi
