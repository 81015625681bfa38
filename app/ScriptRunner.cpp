#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticRegistry.h"
#include "platform/core/TextFile.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"

namespace app {

using engine::Entity;
using engine::FieldList;
using engine::FieldRef;

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool IsOp(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool ToDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

bool ToLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return end && *end == '\0';
}

bool ToBool(const std::string& s, bool& out) {
  if (s == "true") {
    out = true;
  } else if (s == "false") {
    out = false;
  } else {
    return false;
  }
  return true;
}

template <class T>
bool Compare(const T& a, const std::string& op, const T& b) {
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

// Floats hold a little rounding from the arithmetic that produced them.
bool CompareFloat(double a, const std::string& op, double b) {
  const double tol = 1e-4 * std::max(1.0, std::fabs(b));
  const bool eq = std::fabs(a - b) <= tol;
  if (op == "==") return eq;
  if (op == "!=") return !eq;
  // Strict tests are exact: 0.599999964 is below 0.6.
  if (op == "<") return a < b;
  if (op == "<=") return a < b || eq;
  if (op == ">") return a > b;
  return a > b || eq;
}

std::string Num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// Compares a reflected field to text, as its stored type.
bool CompareField(const FieldRef& f, const std::string& op, const std::string& value, std::string& got,
                  bool& bad) {
  got = FieldList::Format(f);
  bad = false;
  switch (f.kind) {
    case FieldRef::Kind::Int: {
      long v;
      if (!ToLong(value, v)) {
        double d;
        if (!ToDouble(value, d)) return bad = true, false;
        return CompareFloat(*static_cast<int*>(f.ptr), op, d);
      }
      return Compare<long>(*static_cast<int*>(f.ptr), op, v);
    }
    case FieldRef::Kind::Float:
    case FieldRef::Kind::Double: {
      double v;
      if (!ToDouble(value, v)) return bad = true, false;
      const double a =
          f.kind == FieldRef::Kind::Float ? *static_cast<float*>(f.ptr) : *static_cast<double*>(f.ptr);
      return CompareFloat(a, op, v);
    }
    case FieldRef::Kind::Bool: {
      bool v;
      if (!ToBool(value, v)) {
        long l;
        if (!ToLong(value, l)) return bad = true, false;
        v = l != 0;
      }
      return Compare<bool>(*static_cast<bool*>(f.ptr), op, v);
    }
    case FieldRef::Kind::String:
    case FieldRef::Kind::Entity:
    case FieldRef::Kind::Vec3:
      return Compare<std::string>(got, op, value);
  }
  return false;
}

}  // namespace

bool ScriptRunner::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = engine::ReadTextFile(path);
  if (!text) {
    error = path + ": cannot read the script";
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
    std::string lexError;
    if (!LexScriptLine(raw, l.tok, lexError)) {
      error = name + ":" + std::to_string(number) + ": " + lexError;
      return false;
    }
    if (l.tok.empty()) continue;
    // Trim the shown text of comments and surrounding space.
    size_t s = l.text.find_first_not_of(" \t");
    l.text = l.text.substr(s == std::string::npos ? 0 : s);
    while (!l.text.empty() && (l.text.back() == ' ' || l.text.back() == '\r' || l.text.back() == '\t'))
      l.text.pop_back();
    std::string why;
    if (!Check(l, why)) {
      error = name + ":" + std::to_string(number) + ": " + why + ": " + l.text;
      return false;
    }
    lines_.push_back(std::move(l));
  }
  return true;
}

int ScriptRunner::initialScene() const {
  if (!lines_.empty() && lines_[0].tok[0].text == "scene") return std::atoi(lines_[0].tok[1].text.c_str());
  return 0;
}

// ---------------------------------------------------------------- checking

bool ScriptRunner::CheckCondition(const std::vector<ScriptToken>& t, size_t at, size_t end,
                                  std::string& error) const {
  auto count = end - at;
  if (count == 0) return error = "missing expectation", false;
  const std::string& k = t[at].text;
  auto need = [&](size_t n) {
    if (count != n) error = "'" + k + "' takes " + std::to_string(n - 1) + " words";
    return count == n;
  };
  auto op = [&](size_t i) {
    if (!IsOp(t[i].text)) error = "'" + t[i].text + "' is not one of == != < <= > >=";
    return IsOp(t[i].text);
  };
  auto number = [&](size_t i) {
    double d;
    if (!ToDouble(t[i].text, d)) error = "'" + t[i].text + "' is not a number";
    return ToDouble(t[i].text, d);
  };
  auto boolean = [&](size_t i) {
    bool b;
    if (!ToBool(t[i].text, b)) error = "expected true or false, got '" + t[i].text + "'";
    return ToBool(t[i].text, b);
  };
  if (k == "pref") {
    if (count < 2) return error = "pref needs a kind", false;
    const std::string& kind = t[at + 1].text;
    if (kind == "missing" || kind == "present") return need(3);
    if (kind != "int" && kind != "float" && kind != "string")
      return error = "pref kind must be int, float, string, missing or present", false;
    if (count == 4) return kind == "string" || number(at + 3);  // no OP reads as ==
    if (!need(5) || !op(at + 3)) return false;
    return kind == "string" || number(at + 4);
  }
  if (k == "static") return need(4) && op(at + 2);
  if (k == "field") return need(5) && op(at + 3);
  if (k == "text") return need(3);
  if (k == "active" || k == "interactable") return need(3) && boolean(at + 2);
  if (k == "fill")
    return (count == 3 || count == 4 ? true : (error = "fill takes PATH VALUE [TOLERANCE]", false)) &&
           number(at + 2) && (count == 3 || number(at + 3));
  if (k == "anim") return need(5) && op(at + 3) && number(at + 4);
  if (k == "sound") {
    if (!need(3)) return false;
    if (t[at + 2].text != "playing" && t[at + 2].text != "stopped")
      return error = "sound state must be playing or stopped", false;
    return true;
  }
  if (k == "log" || k == "nolog") return need(2);
  if (k == "scene") return need(2) && number(at + 1);
  if (k == "timescale") return need(3) && op(at + 1) && number(at + 2);
  error = "unknown expectation '" + k + "'";
  return false;
}

bool ScriptRunner::Check(const Line& l, std::string& error) const {
  const auto& t = l.tok;
  const std::string& c = t[0].text;
  const size_t n = t.size();
  auto args = [&](size_t lo, size_t hi) {
    if (n - 1 < lo || n - 1 > hi) {
      error = "'" + c + "' takes " +
              (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
              " arguments";
      return false;
    }
    return true;
  };
  auto number = [&](size_t i) {
    double d;
    if (!ToDouble(t[i].text, d)) error = "'" + t[i].text + "' is not a number";
    return ToDouble(t[i].text, d);
  };
  if (c == "scene") return args(1, 1) && number(1);
  if (c == "set") return args(2, 2);
  if (c == "pref") {
    if (!args(3, 3)) return false;
    const std::string& k = t[1].text;
    if (k != "int" && k != "float" && k != "string")
      return error = "pref kind must be int, float or string", false;
    return k == "string" || number(3);
  }
  if (c == "wait") return args(1, 1) && number(1);
  if (c == "frames") return args(1, 1) && number(1);
  if (c == "until") {
    size_t end = n;
    if (n >= 4 && t[n - 2].text == "timeout") {
      if (!number(n - 1)) return false;
      end = n - 2;
    }
    return CheckCondition(t, 1, end, error);
  }
  if (c == "expect") return CheckCondition(t, 1, n, error);
  if (c == "press" || c == "down" || c == "up") return args(1, 1);
  if (c == "slider") return args(2, 2) && number(2);
  if (c == "type") return args(2, 2);
  if (c == "axis") return args(2, 2) && number(2);
  if (c == "place") {
    if (n == 4 && t[2].text == "at") return true;
    if (n == 5) return number(2) && number(3) && number(4);
    return error = "place takes PATH at TARGET or PATH X Y Z", false;
  }
  if (c == "walkto") return args(1, 2) && (n == 2 || number(2));
  if (c == "damage") return args(2, 2) && number(2);
  if (c == "ad") {
    if (!args(1, 1)) return false;
    if (t[1].text != "complete" && t[1].text != "skip" && t[1].text != "fail")
      return error = "ad takes complete, skip or fail", false;
    return true;
  }
  if (c == "screenshot") return args(1, 1);
  if (c == "dump") return args(0, 0);
  error = "unknown command '" + c + "'";
  return false;
}

// ---------------------------------------------------------------- running

void ScriptRunner::Fail(const Line& l, const std::string& got) {
  ++failed_;
  std::printf("FAIL %s:%d: %s (got %s)\n", file_.c_str(), l.number, l.text.c_str(), got.c_str());
  std::fflush(stdout);
}

void ScriptRunner::RunFrames(long n) {
  for (long i = 0; i < n; ++i) host_.stepFrame();
}

int ScriptRunner::Run() {
  for (const Line& l : lines_) {
    const std::string& c = l.tok[0].text;
    if (!host_.started() && c != "scene" && c != "set" && c != "pref") host_.loadScene(0);
    Execute(l);
  }
  std::printf("%d passed, %d failed\n", passed_, failed_);
  std::fflush(stdout);
  return failed_ == 0 ? 0 : 1;
}

Entity* ScriptRunner::Resolve(const std::string& path, std::string& error) {
  if (path == "lion") {
    Entity* e = b_.lion ? b_.lion() : nullptr;
    if (!e) error = "no live lion";
    return e;
  }
  if (path.rfind("tag:", 0) == 0) {
    std::string tag = path.substr(4);
    long k = 1;
    const size_t hash = tag.find('#');
    if (hash != std::string::npos) {
      if (!ToLong(tag.substr(hash + 1), k) || k < 1) {
        error = "bad tag index in " + path;
        return nullptr;
      }
      tag = tag.substr(0, hash);
    }
    std::vector<Entity*> all;
    for (engine::Scene* s : engine::Runtime::Get().scenes().loadedScenes()) s->FindAllWithTag(tag, all);
    if (static_cast<long>(all.size()) < k) {
      error = "no active entity #" + std::to_string(k) + " tagged " + tag;
      return nullptr;
    }
    return all[static_cast<size_t>(k - 1)];
  }
  std::vector<Entity*> hits;
  engine::FindByPath(path, hits);
  if (hits.size() == 1) return hits[0];
  Entity* active = nullptr;
  int actives = 0;
  for (Entity* e : hits) {
    if (e->activeInHierarchy()) {
      active = e;
      ++actives;
    }
  }
  if (actives == 1) return active;
  if (actives == 0 && hits.size() > 1) {
    // None is active: the one whose parent is live is the one a player could see next
    // (the live lion's hidden damage box, not the same box on the lions left at home).
    Entity* underLive = nullptr;
    int n = 0;
    for (Entity* e : hits) {
      Entity* p = e->parent();
      if (p && p->activeInHierarchy()) {
        underLive = e;
        ++n;
      }
    }
    if (n == 1) return underLive;
  }
  if (hits.empty()) {
    error = "no entity " + path;
  } else {
    error = std::to_string(hits.size()) + " entities match " + path + ":";
    for (size_t i = 0; i < hits.size() && i < 8; ++i)
      error += " " + hits[i]->Path() + (hits[i]->activeInHierarchy() ? "(active)" : "");
  }
  return nullptr;
}

bool ScriptRunner::Evaluate(const std::vector<ScriptToken>& t, size_t at, size_t end, std::string& got) {
  const std::string& k = t[at].text;
  std::string err;
  if (k == "pref") {
    const std::string& kind = t[at + 1].text;
    const std::string& key = t[at + 2].text;
    if (kind == "missing" || kind == "present") {
      const bool has = engine::PrefStore::HasKey(key);
      got = has ? "present" : "missing";
      return (kind == "present") == has;
    }
    const bool implicitEq = end - at == 4;
    const std::string op = implicitEq ? "==" : t[at + 3].text;
    const std::string& value = implicitEq ? t[at + 3].text : t[at + 4].text;
    if (kind == "int") {
      const int v = engine::PrefStore::GetInt(key);
      got = std::to_string(v);
      double d;
      ToDouble(value, d);
      return CompareFloat(v, op, d);
    }
    if (kind == "float") {
      const float v = engine::PrefStore::GetFloat(key);
      got = Num(v);
      double d;
      ToDouble(value, d);
      return CompareFloat(v, op, d);
    }
    const std::string v = engine::PrefStore::GetString(key);
    got = "\"" + v + "\"";
    return Compare<std::string>(v, op, value);
  }
  if (k == "static") {
    const FieldRef* f = engine::StaticRegistry::Find(t[at + 1].text);
    if (!f) return got = "no static " + t[at + 1].text, false;
    bool bad;
    const bool ok = CompareField(*f, t[at + 2].text, t[at + 3].text, got, bad);
    if (bad) got += " (value does not parse)";
    return ok;
  }
  if (k == "field") {
    Entity* e = Resolve(t[at + 1].text, err);
    if (!e) return got = err, false;
    const std::string& qual = t[at + 2].text;
    const size_t dot = qual.find('.');
    if (dot == std::string::npos) return got = "field must be Component.field", false;
    const std::string comp = qual.substr(0, dot), field = qual.substr(dot + 1);
    for (const auto& c : e->components()) {
      if (c->IsDestroyed() || c->TypeName() != comp) continue;
      FieldList fl;
      c->Fields(fl);
      bool enabledFlag = c->enabled();
      // Every component's enabled flag can be read, as a scene editor shows it.
      if (field == "enabled" && !fl.Find("enabled")) fl.Add("enabled", enabledFlag);
      const FieldRef* f = fl.Find(field);
      if (!f) return got = comp + " has no public field " + field, false;
      bool bad;
      const bool ok = CompareField(*f, t[at + 3].text, t[at + 4].text, got, bad);
      if (bad) got += " (value does not parse)";
      return ok;
    }
    return got = "no " + comp + " on " + e->Path(), false;
  }
  if (k == "active") {
    Entity* e = Resolve(t[at + 1].text, err);
    if (!e) return got = err, false;
    bool want;
    ToBool(t[at + 2].text, want);
    got = e->activeInHierarchy() ? "true" : "false";
    return e->activeInHierarchy() == want;
  }
  if (k == "text") {
    Entity* e = Resolve(t[at + 1].text, err);
    if (!e) return got = err, false;
    std::string text;
    if (!b_.readText || !b_.readText(*e, text)) return got = "no text widget on " + e->Path(), false;
    got = "\"" + text + "\"";
    return text == t[at + 2].text;
  }
  if (k == "interactable") {
    Entity* e = Resolve(t[at + 1].text, err);
    if (!e) return got = err, false;
    bool v, want;
    if (!b_.readInteractable || !b_.readInteractable(*e, v)) return got = "no button on " + e->Path(), false;
    ToBool(t[at + 2].text, want);
    got = v ? "true" : "false";
    return v == want;
  }
  if (k == "fill") {
    Entity* e = Resolve(t[at + 1].text, err);
    if (!e) return got = err, false;
    float v;
    if (!b_.readFill || !b_.readFill(*e, v)) return got = "no image on " + e->Path(), false;
    double want, tol = 0.001;
    ToDouble(t[at + 2].text, want);
    if (at + 3 < t.size()) ToDouble(t[at + 3].text, tol);
    got = Num(v);
    return std::fabs(v - want) <= tol + 1e-9;
  }
  if (k == "anim") {
    Entity* e = Resolve(t[at + 1].text, err);
    if (!e) return got = err, false;
    double v, want;
    if (!b_.readAnim || !b_.readAnim(*e, t[at + 2].text, v, err))
      return got = err.empty() ? "no state machine" : err, false;
    ToDouble(t[at + 4].text, want);
    got = Num(v);
    return CompareFloat(v, t[at + 3].text, want);
  }
  if (k == "sound") {
    bool playing;
    if (!b_.readSound || !b_.readSound(t[at + 1].text, playing, err))
      return got = err.empty() ? "no sound registry" : err, false;
    got = playing ? "playing" : "stopped";
    return playing == (t[at + 2].text == "playing");
  }
  if (k == "log" || k == "nolog") {
    const bool has = engine::Log::Contains(t[at + 1].text);
    got = has ? "written" : "not written";
    return k == "log" ? has : !has;
  }
  if (k == "scene") {
    const int idx = engine::Runtime::Get().scenes().activeIndex();
    got = std::to_string(idx);
    return idx == std::atoi(t[at + 1].text.c_str());
  }
  if (k == "timescale") {
    double want;
    ToDouble(t[at + 2].text, want);
    got = Num(engine::Time::timeScale());
    return CompareFloat(engine::Time::timeScale(), t[at + 1].text, want);
  }
  got = "unknown expectation";
  return false;
}

void ScriptRunner::Execute(const Line& l) {
  const auto& t = l.tok;
  const std::string& c = t[0].text;
  std::string err;
  auto fail = [&](const std::string& why) { Fail(l, why); };
  auto entity = [&](size_t i) -> Entity* {
    Entity* e = Resolve(t[i].text, err);
    if (!e) fail(err);
    return e;
  };
  double num = 0;
  if (c == "scene") {
    if (b_.clearAxes) b_.clearAxes();  // a held stick does not carry into the new scene
    host_.loadScene(std::atoi(t[1].text.c_str()));
  } else if (c == "set") {
    const FieldRef* f = engine::StaticRegistry::Find(t[1].text);
    if (!f) return fail("no static " + t[1].text);
    if (!FieldList::Assign(*f, t[2].text)) return fail("cannot store '" + t[2].text + "' in " + t[1].text);
  } else if (c == "pref") {
    if (t[1].text == "int") {
      engine::PrefStore::SetInt(t[2].text, std::atoi(t[3].text.c_str()));
    } else if (t[1].text == "float") {
      engine::PrefStore::SetFloat(t[2].text, static_cast<float>(std::atof(t[3].text.c_str())));
    } else {
      engine::PrefStore::SetString(t[2].text, t[3].text);
    }
  } else if (c == "wait") {
    ToDouble(t[1].text, num);
    RunFrames(std::lround(num / kFrame));
  } else if (c == "frames") {
    ToDouble(t[1].text, num);
    RunFrames(static_cast<long>(num));
  } else if (c == "until") {
    size_t end = t.size();
    double timeout = 60;
    if (t.size() >= 4 && t[t.size() - 2].text == "timeout") {
      ToDouble(t.back().text, timeout);
      end -= 2;
    }
    const long limit = std::lround(timeout / kFrame);
    std::string got;
    for (long i = 0;; ++i) {
      if (Evaluate(t, 1, end, got)) {
        ++passed_;
        return;
      }
      if (i >= limit) return fail(got + ", timed out after " + Num(timeout) + " s");
      host_.stepFrame();
    }
  } else if (c == "expect") {
    std::string got;
    if (Evaluate(t, 1, t.size(), got)) {
      ++passed_;
    } else {
      fail(got);
    }
  } else if (c == "press" || c == "down" || c == "up") {
    Entity* e = entity(1);
    if (!e) return;
    auto& fn = c == "press" ? b_.press : (c == "down" ? b_.down : b_.up);
    if (!fn) return fail("buttons are not available");
    if (!fn(*e, err)) return fail(err);
    // A control that loads a scene at once (Home) has done so when the press is over,
    // as it would have by the end of the frame the finger lifted in.
    engine::Runtime::Get().scenes().ProcessPendingLoad();
  } else if (c == "slider") {
    Entity* e = entity(1);
    if (!e) return;
    ToDouble(t[2].text, num);
    if (!b_.slider || !b_.slider(*e, static_cast<float>(num), err))
      return fail(err.empty() ? "no slider" : err);
  } else if (c == "type") {
    Entity* e = entity(1);
    if (!e) return;
    if (!b_.type || !b_.type(*e, t[2].text, err)) return fail(err.empty() ? "no text input" : err);
  } else if (c == "axis") {
    ToDouble(t[2].text, num);
    if (!b_.axis) return fail("input axes are not available");
    b_.axis(t[1].text, static_cast<float>(num));
  } else if (c == "place") {
    Entity* e = entity(1);
    if (!e) return;
    engine::Vec3 p;
    if (t.size() == 4) {
      Entity* target = entity(3);
      if (!target) return;
      p = target->transform().position();
    } else {
      p = {std::atof(t[2].text.c_str()), std::atof(t[3].text.c_str()), std::atof(t[4].text.c_str())};
    }
    if (b_.place) {
      b_.place(*e, p);
    } else {
      e->transform().SetPosition(p);
    }
  } else if (c == "walkto") {
    Entity* target = entity(1);
    if (!target) return;
    double radius = 2;
    if (t.size() == 3) ToDouble(t[2].text, radius);
    Entity* lion = b_.lion ? b_.lion() : nullptr;
    if (!lion) return fail("no live lion");
    if (!b_.axis) return fail("input axes are not available");
    const engine::Ref<Entity> lionRef(lion), targetRef(target);
    const long limit = std::lround(120.0 / kFrame);
    for (long i = 0;; ++i) {
      Entity* L = lionRef.Get();
      Entity* T = targetRef.Get();
      if (!L || !T) {
        b_.axis("Vertical", 0);
        b_.axis("Mouse X", 0);
        return fail(!L ? "the lion is gone" : "the target is gone");
      }
      engine::Vec3 d = T->transform().position() - L->transform().position();
      d.y = 0;
      const float dist = glm::length(d);
      if (dist <= radius) break;
      if (i >= limit) {
        b_.axis("Vertical", 0);
        b_.axis("Mouse X", 0);
        return fail("still " + Num(dist) + " m away after 120 s");
      }
      // Steer: turn towards the target (the turn is degrees per fixed step), walk on.
      const engine::Vec3 local = L->transform().InverseTransformDirection(d / dist);
      const float angle = std::atan2(local.x, local.z) * engine::math::kRad2Deg;
      b_.axis("Mouse X", engine::math::Clamp(angle / 3.0f, -1.0f, 1.0f));
      b_.axis("Vertical", std::fabs(angle) > 60.0f ? 0.3f : 1.0f);
      host_.stepFrame();
    }
    b_.axis("Vertical", 0);
    b_.axis("Mouse X", 0);
  } else if (c == "damage") {
    Entity* e = entity(1);
    if (!e) return;
    ToDouble(t[2].text, num);
    if (!b_.damage || !b_.damage(*e, static_cast<float>(num), err))
      return fail(err.empty() ? "no health" : err);
  } else if (c == "ad") {
    if (!b_.ad || !b_.ad(t[1].text, err)) return fail(err.empty() ? "adverts are not available" : err);
  } else if (c == "screenshot") {
    if (!b_.screenshot || !b_.screenshot(t[1].text)) return fail("could not write " + t[1].text);
  } else if (c == "dump") {
    Dump();
  }
}

// ---------------------------------------------------------------- dump

static std::string Json(const std::string& s) {
  std::string o = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') {
      o += '\\';
      o += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      o += buf;
    } else {
      o += ch;
    }
  }
  return o + "\"";
}

void ScriptRunner::Dump() {
  std::string out = "{\"scenes\":[";
  bool firstScene = true;
  for (engine::Scene* s : engine::Runtime::Get().scenes().loadedScenes()) {
    out += firstScene ? "" : ",";
    firstScene = false;
    out +=
        "{\"index\":" + std::to_string(s->buildIndex()) + ",\"name\":" + Json(s->name()) + ",\"entities\":[";
    bool first = true;
    s->ForEachEntity([&](const Entity& e) {
      const engine::Vec3 p = e.transform().position();
      out += first ? "" : ",";
      first = false;
      out += "{\"name\":" + Json(e.name()) + ",\"path\":" + Json(e.Path()) + ",\"tag\":" + Json(e.tag()) +
             ",\"active\":" + (e.activeInHierarchy() ? "true" : "false") + ",\"position\":[" + Num(p.x) +
             "," + Num(p.y) + "," + Num(p.z) + "],\"components\":[";
      bool fc = true;
      for (const auto& c : e.components()) {
        if (c->IsDestroyed()) continue;
        out += (fc ? "" : ",") + Json(c->TypeName());
        fc = false;
      }
      out += "]}";
    });
    out += "]}";
  }
  out += "],\"prefs\":{";
  bool first = true;
  engine::PrefStore::ForEach([&](const std::string& k, engine::PrefStore::Type type, const std::string& v) {
    out += (first ? "" : ",") + Json(k) + ":";
    first = false;
    out += type == engine::PrefStore::Type::String ? Json(v) : v;
  });
  out += "}}";
  std::printf("%s\n", out.c_str());
  std::fflush(stdout);
}

}  // namespace app
