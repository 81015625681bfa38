// JsonText: values written as JSON that any reader accepts: strings as valid UTF-8
// (malformed bytes become U+FFFD), numbers that are not finite as null.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string JsonString(std::string_view s);
std::string JsonNumber(double v);

}  // namespace app
