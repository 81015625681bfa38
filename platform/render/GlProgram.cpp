/*
 * Compiles a vertex and a fragment source, links them into a GL program and sets its uniforms.
 * Build passes both sources through Compile and keeps the result in id_, where 0 means there is no
 * usable program. The setters write to whichever program is current, so Use must come before Set.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Returns 0 after logging the driver's message and deleting the failed shader, so the caller has
// nothing to free.
GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so a reported log length of 0 still prints as an empty, terminated
    // string.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Errorf("Renderer: %s %s shader does not compile: %s", name.c_str(),
                kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  // Both stages compile before either is checked, so one attempt logs the errors of both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // The shaders are still attached, so GL only marks them here and frees them when the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    Log::Errorf("Renderer: %s program does not link: %s", name.c_str(), log.data());
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

bool GlProgram::BuildOnce(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  if (!tried_) {
    // Set before building, so a failed build also counts as the one attempt and is not repeated.
    tried_ = true;
    Build(name, vertexSource, fragmentSource);
  }
  return id_ != 0;
}

void GlProgram::Use() const { glUseProgram(id_); }
int GlProgram::Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

void GlProgram::Set(int loc, float v) { glUniform1f(loc, v); }
void GlProgram::Set(int loc, int v) { glUniform1i(loc, v); }
void GlProgram::Set(int loc, const Vec2& v) { glUniform2f(loc, v.x, v.y); }
void GlProgram::Set(int loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void GlProgram::Set(int loc, const Vec4& v) { glUniform4f(loc, v.x, v.y, v.z, v.w); }
// No transpose: glm stores matrices by column, as GL expects.
void GlProgram::Set(int loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
