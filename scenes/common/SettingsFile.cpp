/*
 * Turns settings text or a settings file into one result through a chain of steps that each run
 * only while the error is empty, so the first problem found is the one reported. Values read
 * before a failure stay in the result, so check ok() before using them.
 */
#include "scenes/common/SettingsFile.h"

#include "platform/content/ContentFile.h"

namespace scenes {

namespace {

SettingsResult FromFile(const engine::ContentFile& file) {
  SettingsResult r;
  r.error = file.error();
  const engine::ContentTable root = file.root();
  std::optional<engine::ContentTable> ads, store, graphics;
  if (r.ok()) r.error = root.Read("", {}, {"ads", "store", "graphics"});
  if (r.ok()) r.error = root.Section("", "ads", ads);
  if (r.ok() && ads) r.error = engine::ReadAdsSettings(*ads, r.ads);
  if (r.ok()) r.error = root.Section("", "store", store);
  // This must come before the dereference of `store` below; the other two sections may be absent.
  if (r.ok() && !store)
    r.error = file.source() + ": no [store] section (store_page, developer_page, rate_page)";
  if (r.ok()) r.error = menu::ReadStoreLinks(*store, r.links);
  if (r.ok()) r.error = root.Section("", "graphics", graphics);
  if (r.ok() && graphics) {
    const engine::ContentField fields[] = {
        engine::ContentField::Number("render_scale", &r.renderScale, 0.0, 1.0).Optional()};
    r.error = graphics->Read("[graphics] ", fields);
    // The field's range lets 0 to 1 through, so the gap is closed here: 0.1 is refused, 0 and 0.25
    // pass.
    if (r.ok() && r.renderScale > 0.0f && r.renderScale < 0.25f)
      r.error = graphics->Fail("[graphics] ", "render_scale", "0 (automatic) or 0.25 to 1");
  }
  return r;
}

}  // namespace

SettingsResult ParseSettings(const std::string& text, const std::string& sourceName) {
  return FromFile(engine::ContentFile::Parse(text, sourceName));
}

SettingsResult LoadSettings(const std::string& path) { return FromFile(engine::ContentFile::Load(path)); }

}  // namespace scenes
