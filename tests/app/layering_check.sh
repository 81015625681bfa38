#!/usr/bin/env bash
# The layering check itself: a small tree that keeps the rules passes, and each kind of
# include across the layers, planted alone, fails with its rule named. Then the real
# sources are checked.
set -u
check=$1
repo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{app,scenes,game/lion,platform/core,platform/sdl,platform/content}
  printf '#include "scenes/Level.h"\n#include "game/lion/Lion.h"\n' >"$work/tree/app/App.cpp"
  printf '#include "game/lion/Lion.h"\n#include "platform/core/Entity.h"\n' >"$work/tree/scenes/Level.cpp"
  printf '#include <vector>\n#include "platform/core/Entity.h"\n' >"$work/tree/game/lion/Lion.cpp"
  printf '#include <cmath>\n#include "platform/core/Math.h"\n' >"$work/tree/platform/core/Entity.cpp"
  printf '#include <SDL.h>\n' >"$work/tree/platform/sdl/Window.cpp"
  printf '#include <toml++/toml.hpp>\n' >"$work/tree/platform/content/Reader.cpp"
}

clean_tree
bash "$check" "$work/tree" >/dev/null || fail "a tree that keeps the rules was refused: $(bash "$check" "$work/tree")"

while IFS='|' read -r file include rule; do
  [ -z "$file" ] && continue
  clean_tree
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '%s\n' "$include" >>"$work/tree/$file"
  out=$(bash "$check" "$work/tree")
  status=$?
  [ "$status" != 0 ] || fail "$file with '$include' passed"
  grep -qF -- "$rule" <<<"$out" || fail "$file with '$include': no '$rule' in: $out"
done <<'ROWS'
platform/core/Time.cpp|#include "game/state/GameStatics.h"|platform/ includes game, scenes or app code
platform/ui/Button.h|#include "scenes/hud/Hud.h"|platform/ includes game, scenes or app code
platform/core/Log.cpp|  #  include "app/App.h"|platform/ includes game, scenes or app code
game/lion/Lion.h|#include "scenes/Level.h"|game/ includes scenes or app code
game/lion/Lion.cpp|#include <SDL2/SDL_events.h>|game/ includes a library header
game/hud/Hud.cpp|#include <epoxy/gl.h>|game/ includes a library header
game/hud/Hud.cpp|#include <GL/gl.h>|game/ includes a library header
game/lion/Lion.cpp|#include <btBulletDynamicsCommon.h>|game/ includes a library header
game/lion/Lion.cpp|#include <BulletCollision/CollisionShapes/btBoxShape.h>|game/ includes a library header
game/ai/Path.cpp|#include <recastnavigation/DetourNavMesh.h>|game/ includes a library header
game/ai/Path.cpp|#include "DetourCrowd.h"|game/ includes a library header
game/state/Save.cpp|#include <sqlite3.h>|game/ includes a library header
game/state/Data.cpp|#include <toml++/toml.hpp>|game/ includes a library header
game/debug/Panel.cpp|#include <imgui.h>|game/ includes a library header
game/hud/Font.cpp|#include <stb/stb_truetype.h>|game/ includes a library header
scenes/Level.cpp|#include "app/ScriptRunner.h"|scenes/ includes app code
platform/input/Keys.cpp|#include <SDL2/SDL_keycode.h>|SDL is included outside platform/sdl/
scenes/Data.cpp|#include <toml++/toml.hpp>|toml++ is included outside platform/content/
ROWS

bash "$check" "$repo" || fail "the game's own sources break the layering"
[ "$failures" = 0 ] && echo "the layering check holds and catches each kind of fault"
exit $((failures > 0))
