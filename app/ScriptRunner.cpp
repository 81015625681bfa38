/*
 * Turns a script into checked lines and then plays them in order, keeping the pass and fail
 * counts. LoadText lexes each line, finds its command and runs that command's check, so Run can
 * look the command up again and call it without testing for null. Commands and expectation readers
 * receive the runner itself and share its path lookup, bindings and counters. A load has to
 * succeed before Run, since a failed one leaves the lines read before the error in place.
 */
#include "app/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/ScriptCommands.h"
#include "app/ScriptExpectations.h"
#include "app/ScriptValues.h"
#include "platform/core/Runtime.h"
#include "platform/core/TextFile.h"

namespace app {

using engine::Entity;

bool ScriptRunner::Load(const std::string& path, std::string& error) {
  std::string why;
  const std::optional<std::string> text = engine::ReadRegularFile(path, kMaxScriptBytes, why);
  if (!text) {
    error = path + ": cannot read the script: " + why;
    return false;
  }
  return LoadText(path, *text, error);
}

bool ScriptRunner::LoadText(const std::string& name, const std::string& text, std::string& error) {
  file_ = name;
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    Line l{number, raw, {}};
    const std::string where = name + ":" + std::to_string(number) + ": ";
    std::string why;
    if (!LexScriptLine(raw, l.tok, why)) {
      error = where + why;
      return false;
    }
    // Skipped lines still advance the count above, so reported numbers match the file.
    if (l.tok.empty()) continue;
    // Trim the shown text of comments and surrounding space.
    size_t s = l.text.find_first_not_of(" \t");
    l.text = l.text.substr(s == std::string::npos ? 0 : s);
    while (!l.text.empty() && (l.text.back() == ' ' || l.text.back() == '\r' || l.text.back() == '\t'))
      l.text.pop_back();
    const ScriptCommand* command = FindScriptCommand(l.tok[0].text);
    if (!command) {
      error = where + "unknown command '" + l.tok[0].text + "': " + l.text;
      return false;
    }
    ArgCheck check(l.tok[0].text, ScriptArgs(l.tok, 1, l.tok.size()), why);
    if (!command->check(check)) {
      error = where + why + ": " + l.text;
      return false;
    }
    lines_.push_back(std::move(l));
  }
  return true;
}

int ScriptRunner::initialScene() const {
  // Reads tok[1] without a size test, so it relies on the check of the scene command requiring a
  // word there.
  if (!lines_.empty() && lines_[0].tok[0].text == "scene") return std::atoi(lines_[0].tok[1].text.c_str());
  return 0;
}

int ScriptRunner::Run() {
  for (const Line& l : lines_) {
    // Points into lines_, which must therefore not change until Run clears the pointer.
    current_ = &l;
    const ScriptCommand* command = FindScriptCommand(l.tok[0].text);
    if (!host_.started() && !command->beforeStart) host_.loadScene(0);
    command->run(*this, ScriptArgs(l.tok, 1, l.tok.size()));
  }
  current_ = nullptr;
  std::printf("%d passed, %d failed\n", passed_, failed_);
  std::fflush(stdout);
  return failed_ == 0 ? 0 : 1;
}

void ScriptRunner::RunFrames(long n) {
  for (long i = 0; i < n; ++i) host_.stepFrame();
}

void ScriptRunner::Fail(const std::string& got) {
  ++failed_;
  const int number = current_ ? current_->number : 0;
  const char* text = current_ ? current_->text.c_str() : "";
  std::printf("FAIL %s:%d: %s (got %s)\n", file_.c_str(), number, text, got.c_str());
  std::fflush(stdout);
}

// Needs at least the keyword in condition. The counts stay untouched, so the caller decides
// whether the answer is a pass or a failure.
bool ScriptRunner::Evaluate(const ScriptArgs& condition, std::string& got) {
  const ScriptExpectation* e = FindScriptExpectation(condition[0]);
  if (!e) return got = "unknown expectation", false;
  return e->read(*this, condition.Sub(1), got);
}

namespace {

// "tag:NAME" or "tag:NAME#K": false on a bad K.
bool SplitTag(const std::string& path, std::string& tag, long& k) {
  tag = path.substr(4);
  k = 1;
  const size_t hash = tag.find('#');
  if (hash == std::string::npos) return true;
  if (!ToLong(tag.substr(hash + 1), k) || k < 1) return false;
  tag.resize(hash);
  return true;
}

void TaggedActive(const std::string& tag, std::vector<Entity*>& out) {
  for (engine::Scene* s : engine::Runtime::Get().scenes().loadedScenes()) s->FindAllWithTag(tag, out);
}

}  // namespace

Entity* ScriptRunner::Resolve(const std::string& path, std::string& error) {
  if (path == "lion") {
    Entity* e = b_.lion ? b_.lion() : nullptr;
    if (!e) error = "no live lion";
    return e;
  }
  if (path.rfind("tag:", 0) == 0) {
    std::string tag;
    long k;
    if (!SplitTag(path, tag, k)) return error = "bad tag index in " + path, nullptr;
    std::vector<Entity*> all;
    TaggedActive(tag, all);
    // K counts from 1: with two hits, #2 returns all[1] and #3 is reported as an error.
    if (static_cast<long>(all.size()) < k) {
      error = "no active entity #" + std::to_string(k) + " tagged " + tag;
      return nullptr;
    }
    return all[static_cast<size_t>(k - 1)];
  }
  std::vector<Entity*> hits;
  engine::FindByPath(path, hits);
  // PickMatch may settle on one of several hits. When it returns null, an empty list means nothing
  // matched and a filled one means the path is ambiguous.
  if (Entity* e = engine::PickMatch(hits)) return e;
  if (hits.empty()) {
    error = "no entity " + path;
  } else {
    error = std::to_string(hits.size()) + " entities match " + path + ":";
    for (size_t i = 0; i < hits.size() && i < 8; ++i)
      error += " " + hits[i]->Path() + (hits[i]->activeInHierarchy() ? "(active)" : "");
  }
  return nullptr;
}

Entity* ScriptRunner::ResolveOrFail(const std::string& path) {
  std::string error;
  Entity* e = Resolve(path, error);
  if (!e) Fail(error);
  return e;
}

// Unlike Resolve it keeps every hit of a plain path and gives no reason on failure. A tag path
// still yields one entity at most, the Kth, and a bad K leaves out empty.
void ScriptRunner::Matches(const std::string& path, std::vector<Entity*>& out) {
  out.clear();
  if (path == "lion") {
    if (Entity* e = b_.lion ? b_.lion() : nullptr) out.push_back(e);
    return;
  }
  if (path.rfind("tag:", 0) == 0) {
    std::string tag;
    long k;
    if (!SplitTag(path, tag, k)) return;
    std::vector<Entity*> all;
    TaggedActive(tag, all);
    if (static_cast<long>(all.size()) >= k) out.push_back(all[static_cast<size_t>(k - 1)]);
    return;
  }
  engine::FindByPath(path, out);
}

}  // namespace app
