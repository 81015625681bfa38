#include "scenes/menu/StoreLinks.h"

#include <toml++/toml.h>

#include <string_view>

#include "platform/core/TextFile.h"

namespace scenes::menu {

namespace {

std::string Where(const std::string& source, const toml::source_region& region) {
  return source + ":" + std::to_string(region.begin.line);
}

}  // namespace

StoreLinksResult ParseStoreLinks(const std::string& text, const std::string& sourceName) {
  StoreLinksResult r;
  toml::table root;
  try {
    root = toml::parse(text, std::string_view(sourceName));
  } catch (const toml::parse_error& e) {
    r.error = Where(sourceName, e.source()) + ": " + std::string(e.description());
    return r;
  }
  const toml::table* store = root["store"].as_table();
  if (!store) {
    r.error = sourceName + ": no [store] section (store_page, developer_page, rate_page)";
    return r;
  }
  struct Key {
    std::string_view name;
    std::string* out;
  };
  Key keys[] = {{"store_page", &r.links.storePage},
                {"developer_page", &r.links.developerPage},
                {"rate_page", &r.links.ratePage}};
  for (auto&& [k, node] : *store) {
    bool known = false;
    for (const Key& key : keys) known = known || key.name == k.str();
    if (!known) {
      r.error = Where(sourceName, k.source()) + ": [store] " + std::string(k.str()) + ": unknown field";
      return r;
    }
  }
  for (const Key& key : keys) {
    const toml::node* node = store->get(key.name);
    if (!node) {
      r.error = Where(sourceName, store->source()) + ": [store] " + std::string(key.name) + ": missing";
      return r;
    }
    const auto* s = node->as_string();
    const std::string value = s ? s->get() : std::string();
    if (!s || value.rfind("https://", 0) != 0 || value.size() <= 8 ||
        value.find_first_of(" \t\r\n\"'") != std::string::npos) {
      r.error = Where(sourceName, node->source()) + ": [store] " + std::string(key.name) +
                ": must be an https:// address";
      return r;
    }
    *key.out = value;
  }
  return r;
}

StoreLinksResult LoadStoreLinks(const std::string& path) {
  const std::optional<std::string> text = engine::ReadTextFile(path);
  if (!text) {
    StoreLinksResult r;
    r.error = path + ": cannot be read";
    return r;
  }
  return ParseStoreLinks(*text, path);
}

}  // namespace scenes::menu
