/*
 * Converts between a field's value and text by switching on the kind stored beside its untyped
 * pointer. The kind decides the cast, so it must match the type behind the pointer, as the typed
 * Add overloads ensure. Assign leaves the field untouched when it returns false. Entity fields can
 * be formatted but not assigned.
 */
#include "platform/core/Fields.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Entity.h"

namespace engine {

// Shortest text that reads back to the same value ("20", "0.95", "1500").
static std::string Shortest(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminator, so the string is ended at r.ptr.
  return std::string(buf, r.ptr);
}

// Floats need their own version: widened to double first, 0.95f would print as 0.94999998 and
// further digits instead of 0.95.
static std::string ShortestF(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FieldList::Format(const FieldRef& f) {
  switch (f.kind) {
    case FieldRef::Kind::Int:
      return std::to_string(*static_cast<int*>(f.ptr));
    case FieldRef::Kind::Float:
      return ShortestF(*static_cast<float*>(f.ptr));
    case FieldRef::Kind::Double:
      return Shortest(*static_cast<double*>(f.ptr));
    case FieldRef::Kind::Bool:
      return *static_cast<bool*>(f.ptr) ? "true" : "false";
    case FieldRef::Kind::String:
      return *static_cast<std::string*>(f.ptr);
    case FieldRef::Kind::Vec3: {
      const Vec3& v = *static_cast<Vec3*>(f.ptr);
      std::string out = "(";
      out.append(ShortestF(v.x))
          .append(", ")
          .append(ShortestF(v.y))
          .append(", ")
          .append(ShortestF(v.z))
          .append(")");
      return out;
    }
    case FieldRef::Kind::Entity: {
      Entity* e = static_cast<Ref<Entity>*>(f.ptr)->Get();
      return e ? e->name() : "null";
    }
  }
  return {};
}

bool FieldList::Assign(const FieldRef& f, std::string_view text) {
  // strtol, strtod and sscanf need a terminated string, which a string_view does not promise.
  const std::string s(text);
  char* end = nullptr;
  switch (f.kind) {
    case FieldRef::Kind::Int: {
      const long v = std::strtol(s.c_str(), &end, 10);
      // Reading no digits or leaving text over is a failure: "" and "12px" are refused, "12" is
      // stored.
      if (end == s.c_str() || *end) return false;
      *static_cast<int*>(f.ptr) = static_cast<int>(v);
      return true;
    }
    case FieldRef::Kind::Float:
    case FieldRef::Kind::Double: {
      const double v = std::strtod(s.c_str(), &end);
      if (end == s.c_str() || *end) return false;
      if (f.kind == FieldRef::Kind::Float) {
        *static_cast<float*>(f.ptr) = static_cast<float>(v);
      } else {
        *static_cast<double*>(f.ptr) = v;
      }
      return true;
    }
    case FieldRef::Kind::Bool:
      if (s == "true" || s == "1") {
        *static_cast<bool*>(f.ptr) = true;
      } else if (s == "false" || s == "0") {
        *static_cast<bool*>(f.ptr) = false;
      } else {
        return false;
      }
      return true;
    case FieldRef::Kind::String:
      *static_cast<std::string*>(f.ptr) = s;
      return true;
    case FieldRef::Kind::Vec3: {
      float x, y, z;
      // The first pattern reads back what Format writes, such as "(1, 2, 3)"; the second takes the
      // plain form "1 2 3".
      if (std::sscanf(s.c_str(), " (%f , %f , %f )", &x, &y, &z) != 3 &&
          std::sscanf(s.c_str(), "%f %f %f", &x, &y, &z) != 3)
        return false;
      *static_cast<Vec3*>(f.ptr) = {x, y, z};
      return true;
    }
    case FieldRef::Kind::Entity:
      return false;
  }
  return false;
}

}  // namespace engine
