#!/usr/bin/env bash
# Inputs the game must refuse with one line and exit 2 before anything starts: script
# paths that are no readable script, script lines of the wrong shape, carried values
# the content has no room for. Then `dump` must be JSON whatever the saves hold.
set -u
prowl=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect_refused NAME NEEDLE ARGS...: exit 2 and NEEDLE in what it printed.
expect_refused() {
  local name=$1 needle=$2
  shift 2
  local out status
  out=$(timeout 60 "$prowl" --headless "$@" 2>&1)
  status=$?
  [ "$status" = 2 ] || fail "$name: exit $status, expected 2 (output: ${out:0:300})"
  grep -qF -- "$needle" <<<"$out" || fail "$name: output lacks '$needle' (output: ${out:0:300})"
}

# ---- script paths
mkdir "$work/folder"
head -c $((17 * 1024 * 1024)) /dev/zero | tr '\0' '#' >"$work/huge.scn"
expect_refused "a directory" "not a regular file" --script "$work/folder"
expect_refused "an endless device" "not a regular file" --script /dev/zero
expect_refused "a file over the size limit" "larger than" --script "$work/huge.scn"
expect_refused "a missing file" "no such file" --script "$work/none.scn"

# ---- lines of the wrong shape (each one alone in a script)
while IFS='|' read -r line needle; do
  [ -z "$line" ] && continue
  printf 'scene 1\n%s\n' "$line" >"$work/line.scn"
  expect_refused "line '$line'" "line.scn:2: $needle" --script "$work/line.scn"
done <<'LINES'
expect position lion 1 2 3|position takes
expect position lion near 1 2 3 0.5 9|position takes
expect position lion near lion far|'far' is not a number
expect distance lion|'distance' takes 4 arguments
expect distance lion Coin about 3|'about' is not one of
expect height lion > high|'high' is not a number
expect absent|'absent' takes 1 argument
expect present a b|'present' takes 1 argument
expect logcount "line" 3|'logcount' takes 3 arguments
expect mixer Music == loud|'loud' is not a number
expect anim lion Run maybe|expected true or false
expect anim lion Run == maybe|'maybe' is not a number, true or false
autoplay soon|'soon' is not a number
autoplay 1 2|'autoplay' takes 0 to 1 arguments
until absent|'absent' takes 1 argument
input key down Hyper|'Hyper' is not a key name
input pointer down 0 12|'input' takes 5 to 6 arguments
input pointer press 0 1 2|'input' takes one of down, move, up here
input pad axis 0 Trigger 1|'Trigger' is not a pad axis
input teleport|'teleport' is not an input event
frobnicate|unknown command
expect frobnicate|unknown expectation
LINES

# ---- carried values against the content
expect_refused "a lion past the last" "prowl: --lion 4:" --scene 2 --lion 4 --frames 1
expect_refused "a lion far past the last" "prowl: --lion 99:" --scene 2 --lion 99 --frames 1
expect_refused "level 0" "prowl: --level" --scene 2 --level 0 --frames 1
expect_refused "level 21" "prowl: --level" --scene 2 --level 21 --frames 1
expect_refused "scene 3" "prowl: --scene" --scene 3 --frames 1
expect_refused "mode 2" "prowl: --mode" --scene 2 --mode 2 --frames 1

# ---- dump is JSON even for saves no player could make
printf 'scene 1\npref float Odd nan\npref float Far inf\npref string Bad "\xff\xfeok\x01"\ndump\n' >"$work/dump.scn"
timeout 60 "$prowl" --headless --script "$work/dump.scn" 2>/dev/null | head -n 1 >"$work/dump.json"
python3 - "$work/dump.json" <<'PY' || fail "dump is not strict JSON"
import json, sys
def refuse(name):
    raise ValueError("non-finite number " + name)
raw = open(sys.argv[1], "rb").read()
text = raw.decode("utf-8")  # strict: malformed bytes raise
doc = json.loads(text, parse_constant=refuse)
prefs = doc["prefs"]
assert prefs.get("Odd") is None, prefs.get("Odd")
assert prefs.get("Far") is None, prefs.get("Far")
assert prefs["Bad"] == "\ufffd\ufffdok\x01", repr(prefs["Bad"])
PY

[ "$failures" = 0 ] && echo "all refused as they should be"
exit $((failures > 0))
