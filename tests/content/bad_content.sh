#!/usr/bin/env bash
# A broken content file stops start-up with one line naming the file and line, and
# exit status 1 — never a crash or a half-loaded game.
set -u
prowl=$1
src=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
for file in levels.toml animals.toml lions.toml settings.toml; do
  cp "$src"/*.toml "$dir"/
  printf '\n[broken\n' >>"$dir/$file"
  out=$(PROWL_CONTENT_DIR="$dir" "$prowl" --headless --frames 2 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "$file:[0-9]" <<<"$out"; then
    echo "broken $file: status $status, output: $out"
    fail=1
  fi
done
exit $fail
