#!/usr/bin/env bash
# Hostile runs against the saves, for the record rather than for every test run:
#   kill -9 while the menu writes preferences, kill -9 while a level is being finished,
#   starts on randomly damaged save files, and a soak of level reloads in one process.
# Usage: scripts/torture-saves.sh [--prowl PATH] [--kills N] [--level-kills N]
#                                 [--fuzz N] [--soak SECONDS] [--seed S]
# Prints one line per part with its figures; exits non-zero when any trial lost a value,
# left a damaged store behind, moved a healthy store, or crashed.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
prowl="$here/build/release/prowl"
kills=50 levelKills=20 fuzz=100 soak=60 seed=1
while [ $# -gt 0 ]; do
  case $1 in
    --prowl) prowl=$2; shift ;;
    --kills) kills=$2; shift ;;
    --level-kills) levelKills=$2; shift ;;
    --fuzz) fuzz=$2; shift ;;
    --soak) soak=$2; shift ;;
    --seed) seed=$2; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
RANDOM=$seed
work=$(mktemp -d /tmp/prowl-torture-XXXXXX)
trap 'rm -rf "$work"' EXIT
bad=0

# Reads one int from a store without writing to it; "integrity" prints ok or the fault.
store() { python3 - "$@" <<'EOF'
import sqlite3, sys
path, what = sys.argv[1], sys.argv[2]
db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
if what == "integrity":
    print(db.execute("PRAGMA integrity_check").fetchone()[0])
else:
    row = db.execute("SELECT value FROM prefs WHERE key = ?", (what,)).fetchone()
    print(row[0] if row else 0)
EOF
}
aside_count() { ls "$1" | grep -c 'prefs.sqlite3.damaged-' || true; }
# Runs prowl on a script and kills it with SIGKILL at a random moment up to 1.1 x `maxMs`
# (so some runs end by themselves).
kill_run() {
  local dir=$1 script=$2 maxMs=$3
  "$prowl" --headless --data-dir "$dir" --script "$script" >/dev/null 2>&1 &
  local pid=$!
  sleep "$(awk -v r=$RANDOM -v m="$maxMs" 'BEGIN { printf "%.3f", (r / 32767.0) * 1.1 * m / 1000.0 }')"
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
}
run_ms() {
  local start end
  start=$(date +%s%N)
  "$prowl" --headless --data-dir "$1" --script "$2" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# 1. The menu writing: a value that grows with every write, and the player's name.
menu_dir=$work/menu
mkdir -p "$menu_dir"
writer=$work/writer.scn
make_writer() {
  echo "until scene 1 timeout 3"
  for k in $(seq $(($1 + 1)) $(($1 + 4000))); do
    echo "pref int seq $k"
    echo "pref string PlayerName \"Lion $k\""
    echo "frames 1"
  done
}
make_writer 0 >"$writer"
full=$(run_ms "$menu_dir" "$writer")
rm -rf "$menu_dir" && mkdir -p "$menu_dir"
lost=0 damaged=0 seen=0
for t in $(seq 1 "$kills"); do
  # Each trial writes on from what the last one kept, so a lost write shows as a step back.
  base=$(store "$menu_dir/prefs.sqlite3" seq 2>/dev/null || echo 0)
  make_writer "$base" >"$work/w.scn"
  kill_run "$menu_dir" "$work/w.scn" "$full"
  [ -f "$menu_dir/prefs.sqlite3" ] || continue
  [ "$(store "$menu_dir/prefs.sqlite3" integrity)" = ok ] || damaged=$((damaged + 1))
  now=$(store "$menu_dir/prefs.sqlite3" seq)
  [ "$now" -ge "$base" ] || lost=$((lost + 1))
  seen=$((seen + 1))
done
asides=$(aside_count "$menu_dir")
echo "menu kill -9: $kills trials (a full run $full ms), $seen with a store, lost $lost, damaged $damaged, set aside $asides, last seq $(store "$menu_dir/prefs.sqlite3" seq 2>/dev/null || echo 0)"
[ $((lost + damaged + asides)) -eq 0 ] || bad=1

# 2. Finishing a level: the reward is paid once or not at all, never half or twice.
level_dir=$work/level
mkdir -p "$level_dir"
finisher=$work/finish.scn
cat >"$finisher" <<'EOF'
set MainMenu.levelNumber 2
pref int ModeToPlay 0
pref int lvlunlock 2
scene 2
until active StartObjectivePanel true timeout 5
press StartTimer
set TimeManager.IstimeStart false
set TimeManager.RemainingTime 61.9
place lion at tag:FirstTrigger
frames 3
place lion at tag:Home
wait 7
EOF
# Two whole runs first: the first seeds the balance (a new player's 100), the second
# shows what one finish pays.
run_ms "$level_dir" "$finisher" >/dev/null
seeded=$(store "$level_dir/prefs.sqlite3" coins)
full=$(run_ms "$level_dir" "$finisher")
reward=$(($(store "$level_dir/prefs.sqlite3" coins) - seeded))
odd=0 damaged=0 paid=0
for t in $(seq 1 "$levelKills"); do
  before=$(store "$level_dir/prefs.sqlite3" coins 2>/dev/null || echo 0)
  kill_run "$level_dir" "$finisher" "$full"
  [ -f "$level_dir/prefs.sqlite3" ] || continue
  [ "$(store "$level_dir/prefs.sqlite3" integrity)" = ok ] || damaged=$((damaged + 1))
  after=$(store "$level_dir/prefs.sqlite3" coins)
  if [ "$after" -eq "$((before + reward))" ]; then
    paid=$((paid + 1))
  elif [ "$after" -ne "$before" ]; then
    odd=$((odd + 1))
  fi
done
asides=$(aside_count "$level_dir")
echo "level kill -9: $levelKills trials (a full run $full ms, reward $reward), paid $paid, wrong balance $odd, damaged $damaged, set aside $asides"
[ $((odd + damaged + asides)) -eq 0 ] || bad=1

# 3. Damaged files: random byte flips, header flips, truncations.
seed_dir=$work/seed
mkdir -p "$seed_dir"
printf 'until scene 1 timeout 3\npref int coins 5000\npref string PlayerName "Kiara"\nframes 2\n' >"$work/seed.scn"
"$prowl" --headless --data-dir "$seed_dir" --script "$work/seed.scn" >/dev/null 2>&1
check=$work/check.scn
printf 'until scene 1 timeout 3\nframes 2\npref int coins 1\n' >"$check"
crashes=0 setAside=0 kept=0 lostAside=0 untouched=0 unchangedBad=0
for t in $(seq 1 "$fuzz"); do
  d=$work/fuzz$t
  rm -rf "$d" && mkdir -p "$d"
  cp "$seed_dir/prefs.sqlite3" "$d/"
  python3 - "$d/prefs.sqlite3" "$RANDOM" <<'EOF'
import os, random, sys
path, seed = sys.argv[1], int(sys.argv[2])
rnd = random.Random(seed)
data = bytearray(open(path, "rb").read())
kind = rnd.choice(["flip", "header", "truncate"])
if kind == "truncate":
    data = data[: rnd.randrange(0, len(data))]
else:
    span = 100 if kind == "header" else len(data)
    for _ in range(rnd.randint(1, 8)):
        data[rnd.randrange(span)] ^= 1 << rnd.randrange(8)
open(path, "wb").write(data)
EOF
  cp "$d/prefs.sqlite3" "$d/original"
  "$prowl" --headless --data-dir "$d" --script "$check" >/dev/null 2>&1
  status=$?
  [ $status -ge 128 ] && crashes=$((crashes + 1))
  aside=$(ls "$d" | grep 'prefs.sqlite3.damaged-' | grep -v -- '-wal$' | head -n 1)
  if [ -n "$aside" ]; then
    setAside=$((setAside + 1))
    cmp -s "$d/$aside" "$d/original" || lostAside=$((lostAside + 1))
  else
    kept=$((kept + 1))
    # Kept in place: a store SQLite reads whole, or (a file it will not open for another
    # reason than damage, such as a format it does not know) left byte for byte as it was.
    if [ "$(store "$d/prefs.sqlite3" integrity 2>/dev/null)" != ok ]; then
      untouched=$((untouched + 1))
      cmp -s "$d/prefs.sqlite3" "$d/original" || unchangedBad=$((unchangedBad + 1))
    fi
  fi
  rm -rf "$d"
done
echo "fuzzed stores: $fuzz trials, crashes $crashes, set aside $setAside (aside copy differs $lostAside), kept in place $kept (of those not opened and left untouched $untouched, changed although not opened $unchangedBad)"
[ $((crashes + lostAside + unchangedBad)) -eq 0 ] || bad=1

# 4. Soak: level loads and menu visits in one process, memory sampled as it runs.
soak_dir=$work/soak
mkdir -p "$soak_dir"
cycles=$((soak + 1))
{
  echo "set MainMenu.levelNumber 3"
  echo "pref int ModeToPlay 0"
  for c in $(seq 1 "$cycles"); do
    echo "scene 2"
    echo "frames 120"
    echo "scene 1"
    echo "frames 30"
  done
} >"$work/soak.scn"
start=$(date +%s)
"$prowl" --headless --data-dir "$soak_dir" --script "$work/soak.scn" >"$work/soak.out" 2>&1 &
pid=$!
first="" last="" peak=0
while kill -0 $pid 2>/dev/null; do
  rss=$(awk '/^VmRSS/ { print $2 }' /proc/$pid/status 2>/dev/null)
  if [ -n "$rss" ]; then
    [ -z "$first" ] && [ $(($(date +%s) - start)) -ge 5 ] && first=$rss
    last=$rss
    [ "$rss" -gt "$peak" ] && peak=$rss
  fi
  sleep 1
done
wait $pid
status=$?
echo "soak: $cycles level loads in $(($(date +%s) - start)) s, exit $status, RSS after 5 s ${first:-?} kB, at the end ${last:-?} kB, peak $peak kB"
[ $status -eq 0 ] || bad=1

exit $bad
