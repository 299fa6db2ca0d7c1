#pragma once
// The developer tools' data assets and how they are read from assets/*.json.
//
// GeneralSettings: "Scene" (optional), "first", "second", "last"; "title" is worked out on load.
// Readme: "title", "icon" (optional), "sections": [{"heading", "text", "linkText", "url"}], each
//   member optional.
#include "engine/assets/AssetDatabase.h"

namespace game {

void registerDevAssets(engine::AssetDatabase& db);

}  // namespace game
