#!/usr/bin/env bash
# Installs the build into a fresh prefix, then plays a short scenario with the installed
# program from another folder, with no hint where its content is: it must find
# <prefix>/share/prowl/data by itself.
set -u
build=$1
scenario=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! cmake --install "$build" --prefix "$dir/prefix" >"$dir/install.log" 2>&1; then
  cat "$dir/install.log"
  exit 1
fi
fail=0
for f in bin/prowl share/prowl/data/levels.toml share/prowl/data/species.toml share/prowl/fonts/DejaVuSans.ttf \
  share/applications/prowl.desktop share/icons/hicolor/64x64/apps/prowl.png; do
  [ -e "$dir/prefix/$f" ] || { echo "not installed: $f"; fail=1; }
done
cp "$scenario" "$dir/play.scn"
mkdir "$dir/elsewhere"
cd "$dir/elsewhere" || exit 1
out=$(env -u PROWL_CONTENT_DIR "$dir/prefix/bin/prowl" --headless --script ../play.scn 2>&1)
status=$?
if [ "$status" -ne 0 ]; then
  echo "installed game: exit status $status"
  printf '%s\n' "$out" | tail -n 20
  fail=1
fi
exit $fail
