#pragma once
// The developer tools' settings asset, found by its resource name. Its `title` is worked out
// from the other three numbers whenever the asset is (re)loaded.
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"

namespace game {

class GeneralSettings : public engine::Asset {
 public:
  static constexpr std::string_view mainPath = "Assets/QUAV/";
  static constexpr std::string_view resourceName = "QUAV/Game Settings";

  std::string Scene;  // the scene the settings belong to, by name
  float first = 0.0f;
  float second = 0.0f;
  float last = 0.0f;
  float title = 0.0f;

  // The asset of that name, if it is a GeneralSettings; none otherwise. The database keeps
  // it, so there is nothing to cache per process.
  static GeneralSettings* Instance(const engine::AssetDatabase& assets) {
    return assets.find<GeneralSettings>(resourceName);
  }
  void OnValidate() { title = CalculateRatio(first, second, last); }
  static float CalculateRatio(float a, float b, float c) { return b / a * c; }
};

}  // namespace game
