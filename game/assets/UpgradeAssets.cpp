#include "game/assets/UpgradeAssets.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/IncrementalData.h"

namespace game {

engine::AnimationCurve readCurve(const engine::AssetReader& json, size_t minKeys) {
  struct Read {
    engine::Keyframe key;
    bool hasIn = false, hasOut = false;
  };
  std::vector<Read> keys;
  // Far inside a float, so that no slope between two keys overflows.
  constexpr float kMaxNumber = 1e15f;
  for (auto& entry : json.list(minKeys, "keys")) {
    Read r;
    r.key.time = entry["time"].toFloat(-kMaxNumber, kMaxNumber);
    r.key.value = entry["value"].toFloat(-kMaxNumber, kMaxNumber);
    if ((r.hasIn = entry.has("inTangent")))
      r.key.inTangent = entry["inTangent"].toFloat(-kMaxNumber, kMaxNumber);
    if ((r.hasOut = entry.has("outTangent")))
      r.key.outTangent = entry["outTangent"].toFloat(-kMaxNumber, kMaxNumber);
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

namespace {

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// A purchase pays the price at its level, and a negative price would pay the player; a track's
// value is a speed or an income multiplier, and a negative one would run the figures backwards
// or drain the wallet. Levels lie anywhere on the curve (a stored level may also lie beyond
// either end, where the end keys hold), so no key and no stretch between two keys may go below 0.
// Between keys the curve is a cubic: its lowest point is at an end or where its slope is 0.
void requireNoNegative(const engine::AssetReader& json, const engine::AnimationCurve& curve,
                       const std::string& noun) {
  const auto& keys = curve.keys();
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].value < 0) json[i]["value"].fail("a " + noun + " of 0 or more");
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const engine::Keyframe &a = keys[i], &b = keys[i + 1];
    const double span = double(b.time) - double(a.time);
    const double m0 = span * a.outTangent, m1 = span * b.inTangent;
    // value(s) = A s^3 + B s^2 + m0 s + a.value for s from 0 to 1; slope 3A s^2 + 2B s + m0.
    const double A = 2.0 * a.value + m0 - 2.0 * b.value + m1;
    const double B = -3.0 * a.value - 2.0 * m0 + 3.0 * b.value - m1;
    std::vector<double> flat;
    if (A == 0) {
      if (B != 0) flat.push_back(-m0 / (2.0 * B));
    } else if (const double d = 4.0 * B * B - 12.0 * A * m0; d >= 0) {
      flat.push_back((-2.0 * B + std::sqrt(d)) / (6.0 * A));
      flat.push_back((-2.0 * B - std::sqrt(d)) / (6.0 * A));
    }
    for (double s : flat) {
      if (!(s > 0 && s < 1)) continue;
      const float level = float(a.time + s * span);
      const float price = curve.evaluate(level);
      if (price < 0)
        json[i].fail("a " + noun + " curve of 0 or more up to the next key",
                     "a " + noun + " of " + number(price) + " at level " + number(level));
    }
  }
}

}  // namespace

void registerUpgradeAssets(engine::AssetDatabase& db) {
  db.registerType<IncrementalData>(
      "IncrementalData",
      [](IncrementalData& track, const engine::AssetReader& json, const engine::AssetDatabase&) {
        track.valueIncreaseCurve = readCurve(json["valueIncreaseCurve"], 1);
        track.priceIncreaseCurve = readCurve(json["priceIncreaseCurve"], 1);
        requireNoNegative(json["valueIncreaseCurve"], track.valueIncreaseCurve, "value");
        requireNoNegative(json["priceIncreaseCurve"], track.priceIncreaseCurve, "price");
        if (json.has("OnUpdateInterval"))
          track.OnUpdateInterval = json["OnUpdateInterval"].toFloat(0, 60);
      });
}

}  // namespace game
