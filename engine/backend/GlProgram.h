#pragma once
// A linked GLSL program, the platform's preamble in front of its sources, with its uniform
// locations looked up once.
#include "engine/backend/Gl.h"

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  GLint at(const char* name);
  void set(const char* name, float v) { glUniform1f(at(name), v); }
  void set(const char* name, int v) { glUniform1i(at(name), v); }
  void set(const char* name, glm::vec2 v) { glUniform2f(at(name), v.x, v.y); }
  void set(const char* name, glm::vec3 v) { glUniform3f(at(name), v.x, v.y, v.z); }
  void set(const char* name, glm::vec4 v) { glUniform4f(at(name), v.x, v.y, v.z, v.w); }
  void set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(at(name), 1, GL_FALSE, &m[0][0]);
  }
  void set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(at(name), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
