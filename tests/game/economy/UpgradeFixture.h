/*
 * Builds everything an upgrade button needs to run and records what it raises. A track made in
 * code supplies the price and value curves; load() binds it to the preference store and then hands
 * the same track to the data-asset host and the button. The button's four events and the track's
 * level event write to one journal, so a test can check their order as well as their number. Call
 * load() first: the component pointers are null until then.
 */
#pragma once
// A scene with a wallet, the data-asset host and one upgrade button on a track made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/util/SOProMono.h"

namespace game::test {

// Prices from `first`, rising by 10 a level, up to a last key at `maxLevel`.
inline std::unique_ptr<IncrementalData> makeTrack(const std::string& name, float first,
                                                  int maxLevel) {
  auto track = std::make_unique<IncrementalData>();
  track->setName(name);
  // With first = 100 and maxLevel = 10 the line runs from 100 at level 0 to 200 at level 10, so
  // level 3 costs 130.
  track->priceIncreaseCurve =
      engine::AnimationCurve::linear(0, first, float(maxLevel), first + 10.0f * float(maxLevel));
  track->valueIncreaseCurve = engine::AnimationCurve::linear(0, 1, float(maxLevel), 2);
  return track;
}

// Members are destroyed in reverse order. The track comes first because the scene's components
// keep plain pointers to it and the engine takes them down.
struct UpgradeScene : ::testing::Test {
  std::unique_ptr<IncrementalData> track = makeTrack("Track", 100, 10);  // outlives the engine
  engine::Engine engine{engine::EngineOptions{}};
  MoneyControlManager* wallet = nullptr;
  IncrementalButton* button = nullptr;
  engine::Text* level = nullptr;
  engine::Text* price = nullptr;
  std::vector<std::string> journal;

  // The button is built inactive when `enabled` is false, to be switched on later.
  void load(float money, bool enabled = true) {
    // Bound before the scene loads, so the components that wake during loading find the track
    // already tied to its store.
    track->bind(engine.prefs());
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& managers = s.createObject("Managers");
      wallet = &managers.addComponent<MoneyControlManager>();
      wallet->currentMoney = money;
      managers.addComponent<SOProMono>().ScriptableObjectPros = {track.get()};
      engine::Object& root = s.createObject("UpgradeButton");
      level = &s.createObject("Level", &root.transform()).addComponent<engine::Text>();
      price = &s.createObject("Price", &root.transform()).addComponent<engine::Text>();
      button = &root.addComponent<IncrementalButton>();
      button->incrementalData = track.get();
      button->_references = {root.addComponent<engine::Button>(), *level, *price};
      // The returned listener keeps the pointer, not the text, so pass string literals, which last
      // as long as the program.
      auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
      button->ButtonEvents.OnBought.subscribe(note("OnBought"));
      button->ButtonEvents.OnCanBuy.subscribe(note("OnCanBuy"));
      button->ButtonEvents.OnNotEnoughMoney.subscribe(note("OnNotEnoughMoney"));
      button->ButtonEvents.OnMax.subscribe(note("OnMax"));
      if (!enabled) root.setActive(false);
    });
    track->OnLevelIncrease.subscribe([this] { journal.push_back("OnLevelIncrease"); });
  }
  int haptic(engine::HapticPattern p) {
    auto& counts = engine.haptics().counts();
    // A pattern that was never played has no entry and counts as 0. Using find also avoids adding
    // one.
    auto it = counts.find(int(p));
    return it == counts.end() ? 0 : it->second;
  }
};

}  // namespace game::test
