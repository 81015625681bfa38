#!/usr/bin/env bash
# Regenerates docs/balance.md: the built-in autoplayer plays every level on several
# seeds (and free roam), headless and without rendering, and the table shows how much
# time it had left, the stars it earned and the thresholds it suggests.
#
#   scripts/balance.sh [PROWL] [OUT]
#     PROWL  the game binary (default build/release/prowl)
#     OUT    the report (default docs/balance.md)
#   SEEDS="1 2 3 4 5" JOBS=6 LEVELS="1 2 ... 20" override what is played.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
prowl=${1:-$root/build/release/prowl}
out=${2:-$root/docs/balance.md}
seeds=${SEEDS:-1 2 3 4 5}
jobs=${JOBS:-6}
levels=${LEVELS:-$(seq 1 20)}
[ -x "$prowl" ] || { echo "balance: no game binary at $prowl (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: "LEVEL SEED" (LEVEL 0 is free roam) -> its closing line in a file.
play() {
  local level=$1 seed=$2 dir
  dir=$(mktemp -d "$work/data.XXXXXX")
  local mode=(--level "$level")
  [ "$level" = 0 ] && mode=(--mode 1)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prowl" --no-render --scene 2 "${mode[@]}" \
    --autoplay --seed "$seed" --data-dir "$dir" --frames 120000 2>/dev/null |
    grep '^autoplay:' >"$work/run.$level.$seed" || true
  rm -rf "$dir"
}
export -f play
export prowl work

for level in $levels 0; do
  for seed in $seeds; do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'

# The level table of data/levels.toml: number, time, three_stars, two_stars, kills.
awk '
  /^\[\[level\]\]/ { n++ }
  /^\[free_roam\]/ { n = -1 }
  n > 0 && /^time *=/ { time[n] = $3 }
  n > 0 && /^three_stars *=/ { three[n] = $3 }
  n > 0 && /^two_stars *=/ { two[n] = $3 }
  END { for (i = 1; i <= 20; i++) print i, time[i], three[i], two[i] }
' "$root/data/levels.toml" >"$work/levels"

{
  echo "# Balance: the autoplayer on every level"
  echo
  echo "Made by \`scripts/balance.sh\`: the built-in autoplayer (\`prowl --no-render --scene 2"
  echo "--level L --autoplay --seed S\`) plays each level through the player's own controls on"
  echo "seeds $seeds. *Left* is the time left at the finish (min / median / max over the"
  echo "seeds); *stars* counts the runs by rating; *3★* and *2★* are the thresholds in"
  echo "\`data/levels.toml\`, and *suggested* the ones the rule below gives from this table."
  echo
  echo "Thresholds: one star is any completion. Two stars ask for about what the autoplayer"
  echo "leaves on its median run (rounded down to 5 s), so it earns them about half the"
  echo "time. Three stars ask for more than its best run and at least 15% of the level's time"
  echo "over its median (rounded up to 5 s): clearly better play than the bot's."
  echo
  echo "| level | time | won | left min / median / max | stars 3-2-1-0 | 3★ | 2★ | suggested 3★ / 2★ |"
  echo "|---:|---:|:---:|:---:|:---:|---:|---:|:---:|"
  while read -r level time three two; do
    cat "$work"/run."$level".* 2>/dev/null | awk -v level="$level" -v time="$time" -v three="$three" \
      -v two="$two" -v runs="$(echo $seeds | wc -w)" '
      /won/ { won++; left[won] = $6; stars[$9]++ }
      /lost/ { stars[0]++ }
      END {
        n = won
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (left[j] < left[i]) { t = left[i]; left[i] = left[j]; left[j] = t }
        if (n > 0) {
          med = (n % 2) ? left[(n + 1) / 2] : (left[n / 2] + left[n / 2 + 1]) / 2
          min = left[1]; max = left[n]
          s2 = int(med / 5) * 5
          s3 = max + 5; if (med + 0.15 * time > s3) s3 = med + 0.15 * time
          s3 = int((s3 + 4.999) / 5) * 5
          spread = sprintf("%.1f / %.1f / %.1f", min, med, max)
          sug = sprintf("%d / %d", s3, s2)
        } else { spread = "-"; sug = "-" }
        printf "| %d | %d | %d/%d | %s | %d-%d-%d-%d | %s | %s | %s |\n", level, time, n, runs, spread,
               stars[3], stars[2], stars[1], runs - n, three, two, sug
      }'
  done <"$work/levels"
  echo
  echo "Free roam (five minutes, every kind of animal): kills per seed:"
  for seed in $seeds; do
    printf ' %s' "$(sed -n 's/.* with \([0-9]*\) kills.*/\1/p' "$work/run.0.$seed" 2>/dev/null)"
  done
  echo
} >"$out"
echo "balance: wrote $out"
