/*
 * Reads the developer tools' two asset types and registers their readers with the database.
 * Optional text goes through one helper, so absent members end up as empty strings.
 */
#include "game/assets/DevAssets.h"

#include "game/flow/dev/GeneralSettings.h"
#include "game/flow/dev/Readme.h"

namespace game {

namespace {

using engine::AssetDatabase;
using engine::AssetReader;

// A member that may be missing or empty.
std::string optionalText(const AssetReader& json, std::string_view key) {
  // Only absence is forgiven: a member that is present but holds, say, a number is refused.
  if (!json.has(key)) return "";
  const AssetReader member = json[key];
  if (!member.json().is_string()) member.fail("a string");
  return member.json().get<std::string>();
}

void readGeneralSettings(GeneralSettings& s, const AssetReader& json, const AssetDatabase&) {
  s.Scene = optionalText(json, "Scene");
  s.first = json["first"].toFloat();
  s.second = json["second"].toFloat();
  s.last = json["last"].toFloat();
  // Must stay after the reads, so that it works on the file's values.
  s.OnValidate();
}

void readReadme(Readme& r, const AssetReader& json, const AssetDatabase&) {
  r.title = json["title"].toString();
  r.icon = optionalText(json, "icon");
  // Empties the list first, so reading replaces earlier sections instead of adding to them.
  r.sections.clear();
  for (const AssetReader& entry : json["sections"].list(0, "sections"))
    r.sections.push_back({optionalText(entry, "heading"), optionalText(entry, "text"),
                          optionalText(entry, "linkText"), optionalText(entry, "url")});
  r.loadedLayout = false;
}

}  // namespace

void registerDevAssets(AssetDatabase& db) {
  db.registerType<GeneralSettings>("GeneralSettings", readGeneralSettings);
  db.registerType<Readme>("Readme", readReadme);
}

}  // namespace game
