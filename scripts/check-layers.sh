#!/usr/bin/env bash
# Fails when a source file includes across the layers: app -> scenes -> game -> platform
# -> libraries, each layer including only those to its right.
#   platform/  never includes game/, scenes/ or app/
#   game/      never includes scenes/ or app/, nor a library header (SDL, GL/epoxy,
#              Bullet, Recast/Detour, SQLite, toml++, Dear ImGui, stb)
#   scenes/    never includes app/
#   SDL is included under platform/sdl/ only, toml++ under platform/content/ only.
# Usage: check-layers.sh [ROOT] (default: the repository this script is in).
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

# The #include lines of the sources under a folder, as "file:line:text".
includes() {
  [ -d "$1" ] || return 0
  grep -rnE --include='*.cpp' --include='*.h' --include='*.hpp' '^[[:space:]]*#[[:space:]]*include' "$1"
}

libraries='[<"](SDL[^/]*/|SDL[_.a-z0-9]*\.h|epoxy/|GL/|GLES[0-9]*/|EGL/|bullet/|Bullet|bt[A-Z][A-Za-z0-9]*\.h|LinearMath/|BulletCollision/|BulletDynamics/|recastnavigation/|Recast|Detour|DetourCrowd|sqlite3|toml\+\+/|toml\.h|imgui|stb/|stb_)'

status=0
# report RULE LINES: names the rule and the offending lines, if any.
report() {
  local found=$2
  [ -z "$found" ] && return
  echo "layering: $1"
  sed 's/^/  /' <<<"$found"
  status=1
}

all=$(for layer in app scenes game platform; do includes "$layer"; done)
report "platform/ includes game, scenes or app code" "$(includes platform | grep -E '[<"](game|scenes|app)/')"
report "game/ includes scenes or app code" "$(includes game | grep -E '[<"](scenes|app)/')"
report "game/ includes a library header" "$(includes game | grep -E "$libraries")"
report "scenes/ includes app code" "$(includes scenes | grep -E '[<"]app/')"
report "SDL is included outside platform/sdl/" \
  "$(grep -E '[<"](SDL[^/]*/|SDL[_.a-z0-9]*\.h)' <<<"$all" | grep -v '^platform/sdl/')"
report "toml++ is included outside platform/content/" \
  "$(grep -E '[<"]toml(\+\+/|\.h)' <<<"$all" | grep -v '^platform/content/')"

[ "$status" = 0 ] && echo "layering: every include goes down the layers"
exit "$status"
