// InputAxis: the named axes every control feeds, values in [-1, 1]. The names are
// those the game reads ("Horizontal", "Vertical", "Mouse X", "Mouse Y",
// "Mouse ScrollWheel").
#pragma once

#include <string_view>

namespace engine {

enum class InputAxis : int { Horizontal, Vertical, MouseX, MouseY, ScrollWheel, kCount };

constexpr int kInputAxisCount = static_cast<int>(InputAxis::kCount);

const char* InputAxisName(InputAxis axis);
// False when the name is none of the axes.
bool ParseInputAxis(std::string_view name, InputAxis& out);

}  // namespace engine
