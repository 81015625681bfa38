#include "scenes/common/SettingsFile.h"

#include "platform/content/ContentFile.h"

namespace scenes {

namespace {

SettingsResult FromFile(const engine::ContentFile& file) {
  SettingsResult r;
  r.error = file.error();
  const engine::ContentTable root = file.root();
  std::optional<engine::ContentTable> ads, store;
  if (r.ok()) r.error = root.Read("", {}, {"ads", "store"});
  if (r.ok()) r.error = root.Section("", "ads", ads);
  if (r.ok() && ads) r.error = engine::ReadAdsSettings(*ads, r.ads);
  if (r.ok()) r.error = root.Section("", "store", store);
  if (r.ok() && !store)
    r.error = file.source() + ": no [store] section (store_page, developer_page, rate_page)";
  if (r.ok()) r.error = menu::ReadStoreLinks(*store, r.links);
  return r;
}

}  // namespace

SettingsResult ParseSettings(const std::string& text, const std::string& sourceName) {
  return FromFile(engine::ContentFile::Parse(text, sourceName));
}

SettingsResult LoadSettings(const std::string& path) { return FromFile(engine::ContentFile::Load(path)); }

}  // namespace scenes
