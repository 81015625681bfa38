#!/usr/bin/env bash
# --timings writes one frame time per line and prints a summary that agrees with the
# file; an unwritable timings file stops start-up with one line and status 1.
set -u
prowl=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
out=$("$prowl" --no-render --scene 1 --frames 40 --data-dir "$dir/data" --timings "$dir/t.txt" 2>/dev/null)
status=$?
summary=$(grep '^frame time: ' <<<"$out")
lines=$(wc -l <"$dir/t.txt")
if [ "$status" -ne 0 ] || [ "$lines" -ne 40 ] || grep -qvE '^[0-9]+\.[0-9]{3}$' "$dir/t.txt"; then
  echo "run: status $status, $lines lines in the timings file"
  fail=1
fi
# Median and nearest-rank p95 worked out from the file itself.
want=$(sort -n "$dir/t.txt" | awk '{v[NR]=$1} END {
  m = NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; r = int(0.95 * NR); if (r < 0.95 * NR) r++;
  printf "%.3f %.3f %d", m, v[r], NR}')
read -r wm wp wn <<<"$want"
if ! [[ "$summary" =~ ^frame\ time:\ median\ ([0-9.]+)\ ms,\ p95\ ([0-9.]+)\ ms\ over\ ([0-9]+)\ frames$ ]]; then
  echo "summary line: '$summary'"
  fail=1
elif ! awk -v a="${BASH_REMATCH[1]}" -v b="$wm" -v c="${BASH_REMATCH[2]}" -v d="$wp" \
    'BEGIN { exit !((a - b) ^ 2 < 1e-5 && (c - d) ^ 2 < 1e-5) }' || [ "${BASH_REMATCH[3]}" != "$wn" ]; then
  echo "summary '$summary' disagrees with the file: median $wm, p95 $wp over $wn"
  fail=1
fi
err=$("$prowl" --no-render --frames 1 --data-dir "$dir/data" --timings "$dir/missing/t.txt" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ] || [ "$(wc -l <<<"$err")" -ne 1 ] || ! grep -q "missing/t.txt" <<<"$err"; then
  echo "unwritable file: status $status, output: $err"
  fail=1
fi
exit $fail
