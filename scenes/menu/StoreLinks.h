// StoreLinks: the three store addresses of the menu, from the [store] section of
// data/settings.toml: this game's page, the maker's developer page and the page the
// rating button opens. Only https addresses are accepted.
#pragma once

#include <string>

#include "platform/content/ContentTable.h"

namespace scenes::menu {

struct StoreLinks {
  std::string storePage, developerPage, ratePage;
};

struct StoreLinksResult {
  StoreLinks links;
  std::string error;  // "file:line: [store] field: problem"; empty when all is well
  bool ok() const { return error.empty(); }
};

// Reads a [store] table already found; on a problem `out` is left untouched.
std::string ReadStoreLinks(const engine::ContentTable& store, StoreLinks& out);

StoreLinksResult ParseStoreLinks(const std::string& text, const std::string& sourceName);
StoreLinksResult LoadStoreLinks(const std::string& path);

}  // namespace scenes::menu
