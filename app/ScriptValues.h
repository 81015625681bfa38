// ScriptValues: how a scenario line's words read as numbers, flags and comparisons, and
// how an actual value is written back in a FAIL line.
#pragma once

#include <string>

#include "platform/core/Fields.h"

namespace app {

bool IsCompareOp(const std::string& s);
bool ToDouble(const std::string& s, double& out);
bool ToLong(const std::string& s, long& out);
bool ToBool(const std::string& s, bool& out);
// A number, or true / false as 1 / 0 (flags read as numbers).
bool ToNumberOrBool(const std::string& s, double& out);

bool CompareLong(long a, const std::string& op, long b);
bool CompareBool(bool a, const std::string& op, bool b);
bool CompareText(const std::string& a, const std::string& op, const std::string& b);
// Equality allows the rounding a float picks up; strict tests are exact.
bool CompareFloat(double a, const std::string& op, double b);

std::string FormatNumber(double v);

// Compares a reflected field to text, as its stored type; `bad` when the text does not
// parse as that type.
bool CompareField(const engine::FieldRef& f, const std::string& op, const std::string& value,
                  std::string& got, bool& bad);

}  // namespace app
