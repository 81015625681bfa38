/*
 * Turns a running session into lines of scenario script as it happens. Scene loads, input events
 * and script lines all go through Write, which first puts out the number of frames finished since
 * the last such line, so timing is kept as gaps between lines. FrameDone raises that number. Open
 * must succeed first and Finish closes the file; with no file open, nothing is written.
 */
#include "app/SessionRecorder.h"

#include <cstring>

#include "app/InputEventWords.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/StaticRegistry.h"
#include "platform/prefs/PrefStore.h"

namespace app {

namespace {

// Turns say "hi" into "say \"hi\"": each inner quote or backslash gains a backslash.
std::string Quoted(const std::string& s) {
  std::string o = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') o += '\\';
    o += c;
  }
  return o + "\"";
}

bool OneLine(const std::string& s) {
  for (char c : s) {
    if (c == '\n' || c == '\r') return false;
  }
  return true;
}

// The values that say how a session came out, where the game has them.
constexpr const char* kOutcome[] = {"GameManager.EnemyKilled", "TimeManager.RemainingTime",
                                    "TimeManager.IstimeStart", "BlendTreeController.CurrentLionDamage"};

}  // namespace

// Closes a recording that never reached Finish; Finish leaves file_ null, so nothing is closed
// twice.
SessionRecorder::~SessionRecorder() {
  if (file_) std::fclose(file_);
}

bool SessionRecorder::Open(const std::string& path, uint64_t seed, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "prowl: cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  Write("# A recorded session: replay it with `prowl --script " + path + "`" +
        (seed != 1 ? " --seed " + std::to_string(seed) : std::string()) + ".");
  Write("# The inputs as the game received them, frame by frame; the closing lines check");
  Write("# that the replay ends as the session did.");
  return true;
}

void SessionRecorder::Write(const std::string& line) {
  if (!file_) return;
  // Comment lines leave the count alone. After three FrameDone calls an input line is preceded by
  // frames 3 and the count restarts at zero, so a second input in the same frame gets no frames
  // line.
  if (pendingFrames_ > 0 && line.rfind('#', 0) != 0) {
    std::fprintf(file_, "frames %ld\n", pendingFrames_);
    pendingFrames_ = 0;
  }
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  dirty_ = true;
}

void SessionRecorder::WriteCarriedValues() {
  for (const engine::FieldRef& f : engine::StaticRegistry::Fields().fields()) {
    using K = engine::FieldRef::Kind;
    if (f.kind != K::Int && f.kind != K::Float && f.kind != K::Double && f.kind != K::Bool) continue;
    Write("set " + f.name + " " + engine::FieldList::Format(f));
  }
}

void SessionRecorder::WritePrefs() {
  engine::PrefStore::ForEach(
      [&](const std::string& key, engine::PrefStore::Type type, const std::string& text) {
        // The key is written without quotes, so one that is empty or holds a blank, quote, # or
        // backslash is skipped. The note omits the name, since a line break in it would split the
        // comment.
        if (!OneLine(key) || key.empty() || key.find_first_of(" \t\"#\\") != std::string::npos) {
          Write("# left out: a preference whose name a line cannot hold");
          return;
        }
        switch (type) {
          case engine::PrefStore::Type::Int:
            Write("pref int " + key + " " + std::to_string(engine::PrefStore::GetInt(key)));
            break;
          case engine::PrefStore::Type::Float: {
            char buf[32];
            // Nine significant digits bring a float back exactly: 0.1f is written as 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(engine::PrefStore::GetFloat(key)));
            Write("pref float " + key + " " + buf);
            break;
          }
          case engine::PrefStore::Type::String:
            if (OneLine(text)) {
              Write("pref string " + key + " " + Quoted(text));
            } else {
              Write("# left out: " + key + ", a text over several lines");
            }
            break;
        }
      });
}

void SessionRecorder::SceneLoad(int buildIndex) {
  if (!file_) return;
  if (!started_) {
    started_ = true;
    WritePrefs();
  }
  WriteCarriedValues();
  Write("scene " + std::to_string(buildIndex));
}

void SessionRecorder::Event(const engine::InputEvent& event) {
  const std::string words = InputEventWords(event);
  if (!words.empty()) Write("input " + words);
}

void SessionRecorder::ScriptLine(const std::string& line) { Write(line); }

void SessionRecorder::FrameDone() {
  if (!file_) return;
  ++pendingFrames_;
  // Quiet frames only raise the count, so the flush is spent on frames that wrote something.
  if (dirty_) {
    std::fflush(file_);
    dirty_ = false;
  }
}

void SessionRecorder::Finish(const std::vector<std::string>& extra) {
  if (!file_) return;
  // The frames since the last input, then the ending.
  Write("# How the session ended.");
  // The heading above is a comment and does not put out the count. Doing it here records the
  // trailing frames even if no line follows.
  if (pendingFrames_ > 0) {
    std::fprintf(file_, "frames %ld\n", pendingFrames_);
    pendingFrames_ = 0;
  }
  for (const std::string& line : extra) Write(line);
  for (const char* name : kOutcome) {
    if (const engine::FieldRef* f = engine::StaticRegistry::Find(name))
      Write("expect static " + f->name + " == " + engine::FieldList::Format(*f));
  }
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace app
