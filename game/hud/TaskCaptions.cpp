/*
 * Start writes the fixed second caption; Update rewrites the first whenever the checker's
 * objective differs from the copy in shown_.
 */
#include "game/hud/TaskCaptions.h"

#include <string_view>

#include "game/level/LevelObjectivesChecker.h"
#include "platform/ui/Text.h"

namespace {
// The first task alone: the objective up to where it goes on to the way home.
std::string_view FirstTask(std::string_view s) {
  // "Hunt 3 goats, then go home." becomes "Hunt 3 goats". Without ", then" only a final full stop
  // is dropped.
  const size_t then = s.find(", then");
  if (then != std::string_view::npos) s = s.substr(0, then);
  if (!s.empty() && s.back() == '.') s.remove_suffix(1);
  return s;
}

std::string_view Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  // Text that is empty or all spaces ends here, so the length below is worked out only when both
  // ends exist.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
}  // namespace

void TaskCaptions::Start() {
  if (engine::Text* t = Task2Caption.Get()) t->SetText("Go To Your Cave");
}

void TaskCaptions::Update() {
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  if (!checker || checker->ObjectiveText == shown_) return;
  shown_ = checker->ObjectiveText;
  if (engine::Text* t = Task1Caption.Get()) t->SetText(std::string(FirstTask(Trimmed(shown_))));
}
