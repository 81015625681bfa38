#!/usr/bin/env bash
# A recorded session replays to the same outcome: play a scripted session with
# --record, replay the recording (its closing lines check the kills, the seconds
# left and where the lion stands), and record the replay: the game must have received
# the very same inputs, frame for frame.
set -u
prowl=$1
session=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$prowl" --headless --script "$session" --record "$work/first.scn" >"$work/session.out" 2>"$work/session.err" ||
  fail "the session itself did not pass: $(cat "$work/session.out")"
[ -s "$work/first.scn" ] || { echo "FAIL: no recording written"; exit 1; }

# The recording holds what the devices sent and a real outcome to check.
for needle in "input key down W" "input pad axis 0 LeftY -0.9" "input pointer down 1 200 560" \
  "input pointer move 0 1060 350" "press HUD/AbilityButtons/AttackButtons/AttackButton" \
  "expect static GameManager.EnemyKilled == 1" "expect scene 2" "expect position lion near"; do
  grep -qF -- "$needle" "$work/first.scn" || fail "the recording lacks: $needle"
done
grep -q '^expect static TimeManager.RemainingTime == [1-9]' "$work/first.scn" ||
  fail "the recording does not check a running clock"

out=$("$prowl" --headless --script "$work/first.scn" --record "$work/second.scn" 2>"$work/replay.err")
status=$?
[ "$status" = 0 ] || fail "the replay ended differently (exit $status): $out"
grep -q ' 0 failed$' <<<"$out" || fail "the replay's closing checks did not all hold: $out"

if ! diff <(grep -v '^#' "$work/first.scn") <(grep -v '^#' "$work/second.scn") >"$work/diff.txt"; then
  fail "the replay received other inputs than the session: $(head -n 20 "$work/diff.txt")"
fi

[ "$failures" = 0 ] && echo "the recording replays to the same outcome"
exit $((failures > 0))
