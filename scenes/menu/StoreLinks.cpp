/*
 * Turns the [store] section of a settings text or file into a StoreLinks, stopping at the first
 * failing stage and reporting it as text. Parsing and loading differ only in how they obtain the
 * ContentFile.
 */
#include "scenes/menu/StoreLinks.h"

#include "platform/content/ContentFile.h"

namespace scenes::menu {

namespace {

std::string HttpsOnly(const std::string& value) {
  if (value.rfind("https://", 0) != 0 || value.size() <= 8 ||
      value.find_first_of(" \t\r\n\"'") != std::string::npos) {
    return "must be an https:// address";
  }
  return {};
}

StoreLinksResult FromFile(const engine::ContentFile& file) {
  StoreLinksResult r;
  r.error = file.error();
  // A stage runs only while the error is empty, so the table is dereferenced only when present.
  std::optional<engine::ContentTable> store;
  if (r.ok()) r.error = file.root().Section("", "store", store);
  if (r.ok() && !store)
    r.error = file.source() + ": no [store] section (store_page, developer_page, rate_page)";
  if (r.ok()) r.error = ReadStoreLinks(*store, r.links);
  return r;
}

}  // namespace

std::string ReadStoreLinks(const engine::ContentTable& store, StoreLinks& out) {
  using engine::ContentField;
  StoreLinks links;
  const ContentField fields[] = {
      ContentField::Text("store_page", &links.storePage).Rule(HttpsOnly),
      ContentField::Text("developer_page", &links.developerPage).Rule(HttpsOnly),
      ContentField::Text("rate_page", &links.ratePage).Rule(HttpsOnly),
  };
  std::string error = store.Read("[store] ", fields);
  // Filling a local copy first keeps a half-read set of links from reaching the caller.
  if (error.empty()) out = links;
  return error;
}

StoreLinksResult ParseStoreLinks(const std::string& text, const std::string& sourceName) {
  return FromFile(engine::ContentFile::Parse(text, sourceName));
}

StoreLinksResult LoadStoreLinks(const std::string& path) { return FromFile(engine::ContentFile::Load(path)); }

}  // namespace scenes::menu
