// ContentFile: a content or settings file (TOML) parsed once; its root table is read
// through ContentTable. A file that cannot be read or parsed carries one line naming
// the file and line instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ContentTable.h"

namespace engine {

class ContentFile {
 public:
  // `source` names the text in messages (usually its path).
  static ContentFile Parse(std::string_view text, const std::string& source);
  static ContentFile Load(const std::string& path);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& source() const { return source_; }
  // The root table; an empty table when the file did not parse.
  ContentTable root() const;

 private:
  std::shared_ptr<const ContentDocument> doc_;
  std::string source_, error_;
};

}  // namespace engine
