#!/usr/bin/env bash
# [graphics] render_scale draws the 3D scene smaller and scales it up under the
# interface: the frame keeps the window's size, the interface is drawn at full size
# (the objective panel is the same pixels as at full scale) while the scene is not.
set -u
prowl=$1
source_dir=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
shoot() {  # scale, name
  mkdir -p "$dir/$2/content" "$dir/$2/data"
  cp -r "$source_dir/data/." "$dir/$2/content/"
  sed -i "s/^render_scale = .*/render_scale = $1/" "$dir/$2/content/settings.toml"
  PROWL_CONTENT_DIR="$dir/$2/content" "$prowl" --headless --scene 2 --level 3 --frames 20 \
    --data-dir "$dir/$2/data" --screenshot "$dir/$2.png" >"$dir/$2.log" 2>&1 || {
    echo "run at scale $1 failed:"
    tail -5 "$dir/$2.log"
    fail=1
  }
}
shoot 1 full
shoot 0.5 half
grep -q "scene drawn at 100%" "$dir/full.log" || { echo "full scale not logged"; fail=1; }
grep -q "scene drawn at 50%" "$dir/half.log" || { echo "half scale not logged"; fail=1; }
python3 - "$source_dir/scripts" "$dir/full.png" "$dir/half.png" <<'PY' || fail=1
import sys
sys.path.insert(0, sys.argv[1])
from png_diff import read_png
w1, h1, c1, full = read_png(sys.argv[2])
w2, h2, c2, half = read_png(sys.argv[3])
if (w1, h1, w2, h2) != (1280, 720, 1280, 720):
    sys.exit(f"frames are {w1}x{h1} and {w2}x{h2}, not 1280x720")
def differing(x0, y0, x1, y1):
    n = 0
    for y in range(y0, y1):
        a, b = full[y], half[y]
        n += sum(1 for x in range(x0, x1) if max(abs(a[x * c1 + k] - b[x * c2 + k]) for k in range(3)) > 2)
    return n
panel = differing(330, 180, 950, 540)  # inside the objective panel: interface only
scene = differing(0, 250, 280, 640)    # the world left of the panel
if panel:
    sys.exit(f"{panel} pixels of the objective panel differ: the interface was scaled too")
if scene < 1000:
    sys.exit(f"only {scene} pixels of the world differ: the scene was not drawn smaller")
PY
exit $fail
