#!/usr/bin/env bash
# Runs one scenario with the real binary. A script may declare the exit status it
# expects on a line "# expect-exit: N" (default 0), and text its output must hold on
# lines "# expect-output: TEXT".
set -u
prowl=$1
script=$2
want=$(sed -n 's/^# expect-exit: *\([0-9]*\).*/\1/p' "$script" | head -n 1)
want=${want:-0}
out=$("$prowl" --headless --script "$script" 2>/tmp/prowl-e2e-$$.err)
status=$?
printf '%s\n' "$out"
if [ "$status" != "$want" ]; then
  echo "exit status $status, expected $want"
  tail -n 40 /tmp/prowl-e2e-$$.err
  rm -f /tmp/prowl-e2e-$$.err
  exit 1
fi
rm -f /tmp/prowl-e2e-$$.err
while IFS= read -r needle; do
  if ! grep -qF -- "$needle" <<<"$out"; then
    echo "output lacks: $needle"
    exit 1
  fi
done < <(sed -n 's/^# expect-output: //p' "$script")
exit 0
