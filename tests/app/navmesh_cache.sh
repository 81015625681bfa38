#!/usr/bin/env bash
# The level's navigation mesh is baked into the data directory on the first load and
# read back after; a damaged file is rebuilt with a logged line and the level still
# plays through.
set -u
prowl=$1
level=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
play() {
  "$prowl" --no-render --data-dir "$dir/data" --script "$level" 2>&1 >/dev/null
}
err=$(play)
status=$?
cache="$dir/data/level-navmesh.bin"
if [ "$status" -ne 0 ] || [ ! -s "$cache" ]; then
  echo "first run: status $status, cache file: $(ls -l "$cache" 2>&1)"
  fail=1
fi
err=$(play)
if [ $? -ne 0 ] || ! grep -q "read from the cache" <<<"$err"; then
  echo "second run did not read the cache: $(grep navmesh <<<"$err")"
  fail=1
fi
size=$(stat -c %s "$cache")
printf '\xa5\x5a\xa5\x5a' | dd of="$cache" bs=1 seek=$((size / 2)) conv=notrunc status=none
err=$(play)
status=$?
if [ "$status" -ne 0 ] || ! grep -q "level-navmesh.bin is damaged (checksum mismatch); building it again" <<<"$err"; then
  echo "damaged cache: status $status, $(grep navmesh <<<"$err")"
  fail=1
fi
err=$(play)
if [ $? -ne 0 ] || ! grep -q "read from the cache" <<<"$err"; then
  echo "the rebuilt cache was not written back: $(grep navmesh <<<"$err")"
  fail=1
fi
exit $fail
