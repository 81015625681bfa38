#!/usr/bin/env bash
# A bad content file stops start-up before any scene is built: exit status 1 and one
# line "prowl: file:line: field: problem" — never a crash, a half-loaded game or a
# message that outside text can split or flood.
#
# Each case: the file to spoil, a perl substitution applied to its whole text, and a
# regular expression the one line of output must match.
set -u
prowl=$1
src=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

check() {
  local file=$1 edit=$2 expected=$3
  rm -rf "$dir"/* && cp "$src"/*.toml "$dir"/
  perl -0pi -e "$edit" "$dir/$file"
  local out status lines
  out=$(PROWL_CONTENT_DIR="$dir" "$prowl" --headless --frames 2 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -Eq "^prowl: ([^ ]*/)?$expected" <<<"$out" || [ ${#out} -gt 300 ]; then
    echo "$file (${edit:0:80}): status $status, $lines lines, wanted /$expected/, got: ${out:0:400}"
    fail=1
  fi
}

for file in levels.toml animals.toml lions.toml settings.toml species.toml particles.toml; do
  check "$file" 's/\z/\n[broken\n/' "$file:[0-9]+: "
done
while IFS='|' read -r file edit expected; do
  [ -z "$file" ] && continue
  check "$file" "$edit" "$expected"
done <<'CASES'
settings.toml|s{store_page = "https://}{store_page = "http://}|settings.toml:[0-9]+: \[store\] store_page: must be an https:// address
settings.toml|s{rate_page = "[^"]*"}{rate_page = 5}|settings.toml:[0-9]+: \[store\] rate_page: must be a string
settings.toml|s/\z/\nshop_page = "https:\/\/example.org"\n/|settings.toml:[0-9]+: \[store\] shop_page: unknown field
settings.toml|s/\A/volume = 3\n/|settings.toml:1: volume: unknown field
settings.toml|s/\[store\].*\z//s|settings.toml: no \[store\] section
settings.toml|s/test_mode = true/test_mode = 1/|settings.toml:[0-9]+: \[ads\] test_mode: must be true or false
settings.toml|s/has_banner = true/has_banners = true/|settings.toml:[0-9]+: \[ads\] has_banners: unknown field
settings.toml|s/render_scale = 0/render_scale = 1.5/|settings.toml:[0-9]+: \[graphics\] render_scale: must be a number from 0 to 1
settings.toml|s/render_scale = 0/render_scale = 0.1/|settings.toml:[0-9]+: \[graphics\] render_scale: 0 \(automatic\) or 0.25 to 1
animals.toml|s/model = "goat"/model = "go\\nat"/|animals.toml:[0-9]+: animal\[0\]\.model: unknown model "go\\nat"$
animals.toml|s/model = "goat"/model = "go\\u0007at\\"\\\\"/|animals.toml:[0-9]+: animal\[0\]\.model: unknown model "go\\x07at\\"\\\\"$
animals.toml|s/model = "goat"/"mo\\ndel" = "goat"/|animals.toml:[0-9]+: animal\[0\]\.mo\\ndel: unknown field
animals.toml|s/model = "goat"/colour = "grey"\nmodel = "goat"/|animals.toml:[0-9]+: animal\[0\]\.colour: unknown field
lions.toml|s/(\[\[lion\]\]\n)/$1mane_colour = 3\n/|lions.toml:[0-9]+: lion\[0\]\.mane_colour: unknown field
levels.toml|s/time = 1500/time = 1500\nweather = "rain"/|levels.toml:[0-9]+: level\[0\]\.weather: unknown field
levels.toml|s/time = 1500/time = 5/|levels.toml:[0-9]+: level\[0\]\.time: must be a number from 10 to 3600
levels.toml|s/\A/size = 3\n/|levels.toml:1: size: unknown field
species.toml|s/\[deer.shape\]/[dear.shape]/|species.toml:[0-9]+: dear: unknown species
species.toml|s/bone = "Head"/bone = "Horn"/|species.toml:[0-9]+: deer\.part\[0\]\.bone: must be one of "Pelvis", "Spine"
species.toml|s/\nkind = "segment"/\nkind = "horns"/|species.toml:[0-9]+: deer\.part\[1\]\.shape: is not used by a horns
species.toml|s/leg_thickness = 0.085/leg_thickness = -1/|species.toml:[0-9]+: deer\.paint\.leg_thickness: must be a number from 0.005 to 2
species.toml|s/coat = \[0.6, 0.38, 0.2\]/coat = [0.6, 0.38]/|species.toml:[0-9]+: deer\.paint\.coat: must be \[x, y, z\]
particles.toml|s/\[dust\]/[smoke]/|particles.toml:[0-9]+: smoke: unknown effect
particles.toml|s/blend = "alpha"/blend = "multiply"/|particles.toml:[0-9]+: fire_breath\.blend: must be one of "additive", "alpha"
particles.toml|s/lifetime = \[0.5, 0.8\]/lifetime = [0.8, 0.5]/|particles.toml:[0-9]+: fire_breath\.lifetime: must be a pair \[low, high\], low <= high
particles.toml|s/start_colour = \[1.0, 0.78, 0.28, 0.7\]/start_colour = [1.0, 0.78, 0.28, 5]/|particles.toml:[0-9]+: fire_breath\.start_colour: must be \[r, g, b, a\] with each number from 0 to 1
particles.toml|s/\nspin = 90.0/\nspinn = 90.0/|particles.toml:[0-9]+: fire_breath\.spinn: unknown field
CASES

# More herds than a level may hold: 41 copies of level 2's gazelle herd.
check levels.toml 's/(\[\[level\.herd\]\]\nscatter = \d+\nanimal = "Gazelle"\ncount = 3\nat = \[-55, 20\]\nspread = 6\n)/$1 x 41/e' 'levels.toml:[0-9]+: level\[1\]\.herd: 42 herds; a level holds at most 40$'

# A 10 MB value is cut short in the message.
check animals.toml 's/model = "goat"/"model = \"" . ("x" x 10000000) . "\""/e' 'animals.toml:[0-9]+: animal\[0\]\.model: unknown model "x{40}\.\.\."$'
exit $fail
