/*
 * Parses TOML into a document that the tables handed out by root() share, so they stay usable
 * after the ContentFile itself is gone.
 */
#include "platform/content/ContentFile.h"

#include "platform/content/ContentDocument.h"
#include "platform/content/MessageText.h"
#include "platform/core/TextFile.h"

namespace engine {

ContentFile ContentFile::Parse(std::string_view text, const std::string& source) {
  ContentFile f;
  f.source_ = source;
  auto doc = std::make_shared<ContentDocument>();
  doc->source = source;
  try {
    doc->root = toml::parse(text, std::string_view(source));
  } catch (const toml::parse_error& e) {
    f.error_ =
        OneLine(source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
  }
  // Stored even after a parse error, so root() still has an empty table to point at.
  f.doc_ = std::move(doc);
  return f;
}

ContentFile ContentFile::Load(const std::string& path) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    ContentFile f = Parse("", path);
    // Set after Parse, whose result for empty text carries no error of its own.
    f.error_ = OneLine(path + ": cannot be read");
    return f;
  }
  return Parse(*text, path);
}

ContentTable ContentFile::root() const { return ContentTable(doc_, &doc_->root); }

}  // namespace engine
