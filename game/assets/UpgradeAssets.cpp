#include "game/assets/UpgradeAssets.h"

#include <optional>

#include "game/economy/IncrementalData.h"

namespace game {

engine::AnimationCurve readCurve(const engine::AssetReader& json, size_t minKeys) {
  struct Read {
    engine::Keyframe key;
    bool hasIn = false, hasOut = false;
  };
  std::vector<Read> keys;
  for (auto& entry : json.list(minKeys, "keys")) {
    Read r;
    r.key.time = entry["time"].toFloat();
    r.key.value = entry["value"].toFloat();
    if ((r.hasIn = entry.has("inTangent"))) r.key.inTangent = entry["inTangent"].toFloat();
    if ((r.hasOut = entry.has("outTangent"))) r.key.outTangent = entry["outTangent"].toFloat();
    if (!keys.empty() && r.key.time <= keys.back().key.time)
      entry["time"].fail("a time after the previous key's " + std::to_string(keys.back().key.time));
    keys.push_back(r);
  }
  auto slope = [&](size_t a, size_t b) {
    const auto &ka = keys.at(a).key, &kb = keys.at(b).key;
    return (kb.value - ka.value) / (kb.time - ka.time);
  };
  std::vector<engine::Keyframe> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::optional<float> before, after;
    if (i > 0) before = slope(i - 1, i);
    if (i + 1 < keys.size()) after = slope(i, i + 1);
    const float smooth =
        before && after ? (*before + *after) * 0.5f : before.value_or(after.value_or(0));
    Read& r = keys.at(i);
    if (!r.hasIn) r.key.inTangent = smooth;
    if (!r.hasOut) r.key.outTangent = smooth;
    out.push_back(r.key);
  }
  return engine::AnimationCurve(std::move(out));
}

void registerUpgradeAssets(engine::AssetDatabase& db) {
  db.registerType<IncrementalData>(
      "IncrementalData",
      [](IncrementalData& track, const engine::AssetReader& json, const engine::AssetDatabase&) {
        track.valueIncreaseCurve = readCurve(json["valueIncreaseCurve"], 1);
        track.priceIncreaseCurve = readCurve(json["priceIncreaseCurve"], 1);
        if (json.has("OnUpdateInterval"))
          track.OnUpdateInterval = json["OnUpdateInterval"].toFloat();
      });
}

}  // namespace game
