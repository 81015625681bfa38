// GlProgram: a compiled and linked GLSL program; compile and link errors go to the log
// with the program's name.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  // Builds on the first call only; later calls say whether that build succeeded (a
  // failure is logged once, not every frame).
  bool BuildOnce(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void Use() const;
  unsigned id() const { return id_; }
  int Location(const char* uniform) const;

  // Setters by location (-1 is ignored, as GL does).
  static void Set(int loc, float v);
  static void Set(int loc, int v);
  static void Set(int loc, const Vec2& v);
  static void Set(int loc, const Vec3& v);
  static void Set(int loc, const Vec4& v);
  static void Set(int loc, const Mat4& m);

 private:
  unsigned id_ = 0;
  bool tried_ = false;
  std::string name_;
};

}  // namespace engine
