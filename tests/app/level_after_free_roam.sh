#!/usr/bin/env bash
# `--scene 2 --level L` plays level L even when the data directory last played free
# roam (its remembered mode used to win, and free roam started instead).
set -u
prowl=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$prowl" --no-render --scene 2 --mode 1 --frames 5 --data-dir "$dir" >/dev/null 2>&1 || {
  echo "free roam start failed"
  exit 1
}
out=$("$prowl" --no-render --scene 2 --level 2 --autoplay --data-dir "$dir" 2>&1)
line=$(grep '^autoplay:' <<<"$out")
case "$line" in
  "autoplay: level 2 "*) echo "ok: $line" ;;
  *) echo "wanted level 2 played, got: ${line:-nothing}"; exit 1 ;;
esac
