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

# The level table of data/levels.toml: number, time, three_stars, two_stars, and the
# prey and wild animals in its herds (wild kinds from data/animals.toml).
awk '
  function flush() {
    if (kind != "") { if (wild[kind]) w[n] += cnt; else p[n] += cnt }
    kind = ""
  }
  FNR == NR { if ($1 == "name") nm = $3; if ($1 == "wild") wild[nm] = ($3 == "true"); next }
  /^\[\[level\]\]/ { flush(); n++ }
  /^\[free_roam\]/ { flush(); n = -1 }
  /^\[\[(level|free_roam)\.herd\]\]/ { flush(); cnt = 1 }
  n > 0 && /^animal *=/ { kind = $3 }
  n > 0 && /^count *=/ { cnt = $3 }
  n > 0 && /^time *=/ { time[n] = $3 }
  n > 0 && /^three_stars *=/ { three[n] = $3 }
  n > 0 && /^two_stars *=/ { two[n] = $3 }
  END { flush(); for (i = 1; i <= 20; i++) print i, time[i], three[i], two[i], p[i] + 0, w[i] + 0 }
' "$root/data/animals.toml" "$root/data/levels.toml" >"$work/levels"

{
  echo "# Balance: the autoplayer on every level"
  echo
  echo "Made by \`scripts/balance.sh\`: the built-in autoplayer (\`prowl --no-render --scene 2"
  echo "--level L --autoplay --seed S\`) plays each level through the player's own controls on"
  echo "seeds $seeds. *Left* is the time left at the finish (min / median / max over the"
  echo "seeds); *stars* counts the runs by rating; *3★* and *2★* are the thresholds in"
  echo "\`data/levels.toml\`, and the last column what the rule below gives from this table"
  echo "(the countdown's floor, then the thresholds for the level's current countdown)."
  echo "The tutorial's clock never runs, so any finish there is a full rating."
  echo
  echo "*Par* is the time the autoplayer needs on its median run (the level's time less its"
  echo "median time left); *worst* the most it needed. The rule the levels follow:"
  echo
  echo "- the countdown gives at least twice the worst run plus 40 s (rounded up to 5 s), and"
  echo "  10 s more than the level before, so the clock grows level by level;"
  echo "- two stars ask for the par: about what the autoplayer leaves on its median run;"
  echo "- three stars ask for a finish in three quarters of the par: clearly better play;"
  echo "- one star is any completion, which the autoplayer reaches on every seed;"
  echo "- *animals* (prey) and *wild* animals rise or hold level by level, with one exception:"
  echo "  level 9 keeps its three wolves and three deer, because its stand-down scenario"
  echo "  (\`tests/e2e/qa/animals/stand_down.scn\`) changes outcome with any animal added to the"
  echo "  level, wherever it stands (the wolves share the crowd and the physics world with it)."
  echo
  echo "| level | time | animals / wild | won | left min / median / max | par / worst | stars 3-2-1-0 | 3★ | 2★ | rule: time, 3★ / 2★ |"
  echo "|---:|---:|:---:|:---:|:---:|:---:|:---:|---:|---:|:---:|"
  while read -r level time three two prey wild; do
    cat "$work"/run."$level".* 2>/dev/null | awk -v level="$level" -v time="$time" -v three="$three" \
      -v two="$two" -v herds="$prey / $wild" -v runs="$(echo $seeds | wc -w)" '
      /won/ { won++; left[won] = $6; stars[$9]++ }
      /lost/ { stars[0]++ }
      END {
        n = won
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (left[j] < left[i]) { t = left[i]; left[i] = left[j]; left[j] = t }
        if (n > 0) {
          med = (n % 2) ? left[(n + 1) / 2] : (left[n / 2] + left[n / 2 + 1]) / 2
          min = left[1]; max = left[n]
          par = time - med; worst = time - min
          t = int((2 * worst + 40 + 4.999) / 5) * 5
          s3 = time - 0.75 * par; s3 = (s3 == int(s3)) ? s3 : int(s3) + 1
          s2 = int(time - par)
          spread = sprintf("%.1f / %.1f / %.1f", min, med, max)
          pw = sprintf("%.1f / %.1f", par, worst)
          sug = (three == 0 && two == 0) ? "(no clock)" : sprintf("%d+, %d / %d", t, s3, s2)
        } else { spread = "-"; pw = "-"; sug = "-" }
        printf "| %d | %d | %s | %d/%d | %s | %s | %d-%d-%d-%d | %s | %s | %s |\n", level, time, herds, n, runs, spread,
               pw, stars[3], stars[2], stars[1], runs - n, three, two, sug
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
