// ContentTable: one table of a content file, read through declared fields. Every
// problem comes back as one line "file:line: field: problem", with outside text
// escaped and cut short. A table is a view into its file and keeps the file alive.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentField.h"

namespace engine {

struct ContentDocument;

class ContentTable {
 public:
  ContentTable() = default;

  const std::string& source() const;
  int line() const;
  // "file:line" of the table, or of the value under `key` (the table's when absent).
  std::string Where() const;
  std::string Where(std::string_view key) const;
  bool Has(std::string_view key) const;

  // "file:line: <what><key>: <problem>", placed at the key.
  std::string Fail(std::string_view what, std::string_view key, std::string_view problem) const;

  // Reads the declared fields into their targets. Keys named in `nested` are the
  // caller's to read; any other undeclared key is an error, as is a value of the wrong
  // type or out of range, or a missing required field. Empty on success, else the
  // first problem. `what` prefixes field names in messages ("level[3].", "[ads] ").
  std::string Read(std::string_view what, std::span<const ContentField> fields,
                   std::initializer_list<std::string_view> nested = {}) const;

  // The table under `key`; absent leaves `out` empty, a value that is no table is an error.
  std::string Section(std::string_view what, std::string_view key, std::optional<ContentTable>& out) const;
  // The tables of the list `key` ([[key]] in the file); absent gives none.
  std::string List(std::string_view what, std::string_view key, std::vector<ContentTable>& out) const;
  // The keys in file order.
  std::vector<std::string> Keys() const;

 private:
  friend class ContentFile;
  ContentTable(std::shared_ptr<const ContentDocument> doc, const void* table);

  std::shared_ptr<const ContentDocument> doc_;
  const void* table_ = nullptr;  // the parsed table inside doc_
};

}  // namespace engine
