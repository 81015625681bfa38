// FieldList: a component's public fields by name, so that scripts, tests and the
// developer overlay can read and write them without knowing the class.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Entity;

struct FieldRef {
  enum class Kind { Int, Float, Bool, String, Vec3, Double, Entity };
  std::string name;
  Kind kind;
  void* ptr;
};

class FieldList {
 public:
  void Add(std::string_view name, int& v) { Push(name, FieldRef::Kind::Int, &v); }
  void Add(std::string_view name, float& v) { Push(name, FieldRef::Kind::Float, &v); }
  void Add(std::string_view name, double& v) { Push(name, FieldRef::Kind::Double, &v); }
  void Add(std::string_view name, bool& v) { Push(name, FieldRef::Kind::Bool, &v); }
  void Add(std::string_view name, std::string& v) { Push(name, FieldRef::Kind::String, &v); }
  void Add(std::string_view name, Vec3& v) { Push(name, FieldRef::Kind::Vec3, &v); }
  void Add(std::string_view name, Ref<Entity>& v) { Push(name, FieldRef::Kind::Entity, &v); }

  const std::vector<FieldRef>& fields() const { return fields_; }
  const FieldRef* Find(std::string_view name) const {
    for (const auto& f : fields_) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }

  // The value as text: ints and floats in their shortest decimal form, bools as
  // true/false, vectors as "(x, y, z)", entities by name or "null".
  static std::string Format(const FieldRef& f);
  // Parses and stores text into the field; false when it does not parse.
  static bool Assign(const FieldRef& f, std::string_view text);

 private:
  void Push(std::string_view name, FieldRef::Kind kind, void* p) {
    fields_.push_back({std::string(name), kind, p});
  }
  std::vector<FieldRef> fields_;
};

}  // namespace engine
