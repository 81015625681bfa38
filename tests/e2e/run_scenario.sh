#!/usr/bin/env bash
# Runs one scenario with the real binary. A script may declare the exit status it
# expects on a line "# expect-exit: N" (default 0), and text its output must hold on
# lines "# expect-output: TEXT".
#
# A line "# data-dir: shared-NAME" makes the script one link of a chain: the scripts of
# its folder that carry the same line are played in file-name order against one data
# directory, made fresh for the chain, as runs of the game one after another (a
# restart keeps what the first run saved). Given any link, this plays the chain up to
# and including it, so each link is a test of its own and links never share a folder
# with another test running at the same time.
#
# A line "# data-dir: unusable" plays the script with a data directory that cannot be
# made (under a file), as on a disk where the game may not write.
set -u
prowl=$1
script=$2

run_one() {
  local s=$1
  shift
  local want out status err
  want=$(sed -n 's/^# expect-exit: *\([0-9]*\).*/\1/p' "$s" | head -n 1)
  want=${want:-0}
  err=$(mktemp)
  out=$("$prowl" --headless --script "$s" "$@" 2>"$err")
  status=$?
  printf '%s\n' "$out"
  if [ "$status" != "$want" ]; then
    echo "$s: exit status $status, expected $want"
    tail -n 40 "$err"
    rm -f "$err"
    return 1
  fi
  rm -f "$err"
  while IFS= read -r needle; do
    if ! grep -qF -- "$needle" <<<"$out"; then
      echo "$s: output lacks: $needle"
      return 1
    fi
  done < <(sed -n 's/^# expect-output: //p' "$s")
  # A run meant to fail keeps its data directory for a look; the test has seen it.
  local kept
  kept=$(sed -n 's/^data directory kept: \(.*prowl-script-[A-Za-z0-9]*\)$/\1/p' <<<"$out")
  [ -n "$kept" ] && rm -rf -- "$kept"
  return 0
}

if grep -q -x '# data-dir: unusable' "$script"; then
  run_one "$script" --data-dir /dev/null/prowl
  exit $?
fi

shared=$(sed -n 's/^# data-dir: \(shared-[A-Za-z0-9_-]*\)$/\1/p' "$script" | head -n 1)
if [ -z "$shared" ]; then
  run_one "$script"
  exit $?
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
folder=$(dirname "$script")
target=$(basename "$script")
for link in $(grep -l -x "# data-dir: $shared" "$folder"/*.scn | sort); do
  run_one "$link" --data-dir "$dir" || exit 1
  [ "$(basename "$link")" = "$target" ] && exit 0
done
echo "$script: not found in its own chain $shared"
exit 1
