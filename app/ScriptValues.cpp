/*
 * Converts script words to numbers and flags and compares them with live values. CompareField
 * picks the comparison from the field's kind and hands it to the typed Compare functions, which
 * expect an operator that IsCompareOp accepts. Floating-point equality has a tolerance, while
 * longs, flags and text compare exactly.
 */
#include "app/ScriptValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

using engine::FieldList;
using engine::FieldRef;

namespace {

template <class T>
bool Compare(const T& a, const std::string& op, const T& b) {
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

}  // namespace

bool IsCompareOp(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool ToDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word has to be consumed, so 12px fails, yet out already holds 12 by then; callers
  // must not count on an earlier default.
  return end && *end == '\0';
}

bool ToLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // Base 10 only: 1.5 and 0x10 stop early and fail, while a value beyond the range of long is
  // clamped by strtol without failing.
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

bool ToNumberOrBool(const std::string& s, double& out) {
  bool b;
  if (ToBool(s, b)) {
    out = b ? 1.0 : 0.0;
    return true;
  }
  return ToDouble(s, out);
}

bool CompareLong(long a, const std::string& op, long b) { return Compare<long>(a, op, b); }
bool CompareBool(bool a, const std::string& op, bool b) { return Compare<bool>(a, op, b); }
bool CompareText(const std::string& a, const std::string& op, const std::string& b) {
  return Compare<std::string>(a, op, b);
}

bool CompareFloat(double a, const std::string& op, double b) {
  // The tolerance grows with the wanted value once that passes 1: it is 0.0001 for 0.5 but 0.02
  // for 200, so 200.015 equals 200.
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

std::string FormatNumber(double v) {
  char buf[64];
  // Nine significant digits tell any two floats apart: 0.6f prints as 0.600000024.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

bool CompareField(const FieldRef& f, const std::string& op, const std::string& value, std::string& got,
                  bool& bad) {
  got = FieldList::Format(f);
  bad = false;
  switch (f.kind) {
    case FieldRef::Kind::Int: {
      long v;
      if (!ToLong(value, v)) {
        // A fraction is still a valid value against an int, so both go through double: a field of
        // 3 is > 2.5.
        double d;
        if (!ToDouble(value, d)) return bad = true, false;
        return CompareFloat(*static_cast<int*>(f.ptr), op, d);
      }
      return CompareLong(*static_cast<int*>(f.ptr), op, v);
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
      return CompareBool(*static_cast<bool*>(f.ptr), op, v);
    }
    case FieldRef::Kind::String:
    case FieldRef::Kind::Entity:
    case FieldRef::Kind::Vec3:
      // got is the formatted field, so the script must spell an entity or vector as Format does,
      // and < orders by characters.
      return CompareText(got, op, value);
  }
  return false;
}

}  // namespace app
