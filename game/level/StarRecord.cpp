#include "game/level/StarRecord.h"

#include "platform/prefs/PrefStore.h"

std::string StarRecord::StarsKey(int level) { return "levelStar" + std::to_string(level); }

std::string StarRecord::RelaxedKey(int level) { return "levelStarRelaxed" + std::to_string(level); }

int StarRecord::Stars(int level) { return engine::PrefStore::GetInt(StarsKey(level)); }

bool StarRecord::Relaxed(int level) { return engine::PrefStore::GetInt(RelaxedKey(level)) != 0; }

bool StarRecord::Record(int level, int stars, bool relaxed) {
  const std::string key = StarsKey(level);
  const bool stored = engine::PrefStore::HasKey(key);
  const int best = Stars(level);
  // Three plain stars are the top rating whatever the store holds (even a damaged value).
  const bool keep = relaxed ? (!stored || stars > best)
                            : (!stored || stars == 3 || stars > best || (stars == best && Relaxed(level)));
  if (!keep) return false;
  engine::PrefStore::SetInt(key, stars);
  const std::string mark = RelaxedKey(level);
  // A plain record leaves a save without the key as it was.
  if (relaxed || engine::PrefStore::HasKey(mark)) engine::PrefStore::SetInt(mark, relaxed ? 1 : 0);
  return true;
}
