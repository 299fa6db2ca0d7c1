// The shipped scene's screens, played through their buttons: the menu, the HUD's purchases, the
// settings panel, and what a restart keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/TempDir.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "game/assets/GameAssets.h"
#include "game/content/Content.h"
#include "game/court/GameValuesSO.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/tutorial/TutorialControl.h"
#include "support/Frames.h"

using namespace game;

namespace {

// Plays the shipped court scene by clicking its buttons by name, then checks the panels, labels,
// money and stored values. The fixture keeps one asset database and one temporary data folder for
// the whole test, and every GameRun starts an engine over the two. Running one GameRun after
// another on the same folder therefore acts as a restart of the game. Upgrade data read from the
// assets is the same data the scene's buttons change.
std::unique_ptr<engine::AssetDatabase> shippedAssets() {
  return loadGameAssets(COURTLINE_ASSETS_DIR);
}

struct GameRun : support::FrameSteps<GameRun> {
  std::unique_ptr<engine::Engine> engine;
  // The preference has to be written before the scene is built, so that it is already there when
  // the tutorial starts. The assets are borrowed and must outlive the run.
  explicit GameRun(const std::filesystem::path& data, engine::AssetDatabase& assets)
      : engine(std::make_unique<engine::Engine>(
            engine::EngineOptions{.dataDir = data, .assetsDir = COURTLINE_ASSETS_DIR})) {
    // Played, so the tutorial does not hold the buy buttons back.
    engine->prefs().setInt(TutorialControl::kPlayedKey, 1);
    engine->scene().load([&](engine::Scene& s) { buildCourtScene(s, assets); });
    frames(2);
  }
  // Quits before the engine is destroyed. A later run on the same folder relies on the stored
  // values being there by then.
  ~GameRun() { engine->quit(); }
  // A failed ASSERT leaves only this helper, not the calling test, so the checks after a missed
  // click still run. The extra frame lets the click's effects reach the labels and panels.
  void click(const std::string& name) {
    ASSERT_TRUE(engine->ui().click(name)) << name;
    frames(1);
  }
  bool buttonShown(const std::string& name) {
    auto names = engine->ui().activeButtons();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  CanvasManager& screens() { return *CanvasManager::Instance(engine->scene()); }
  MoneyControlManager& wallet() { return *MoneyControlManager::Instance(engine->scene()); }
  // Paths start below the canvas, as in "InGame/IncButtons/BuyButton". A wrong path throws with
  // its name, so the test fails there and says which one.
  engine::Object& find(const std::string& path) {
    engine::Transform* t = engine->scene().findObject("Canvas")->transform().find(path);
    if (!t) throw std::out_of_range("no " + path);
    return t->object();
  }
  engine::Text& text(const std::string& path) { return *find(path).getComponent<engine::Text>(); }
  engine::Image& image(const std::string& path) {
    return *find(path).getComponent<engine::Image>();
  }
};

struct ScreensTest : ::testing::Test {
  std::unique_ptr<engine::AssetDatabase> assets = shippedAssets();
  engine::test::TempDir data;
};

}  // namespace

TEST_F(ScreensTest, AFreshStartShowsTheMenuAndTapToPlayOpensTheCourt) {
  GameRun run(data.path(), *assets);
  EXPECT_TRUE(run.screens().mainMenuRect->activeSelf());
  EXPECT_FALSE(run.screens().inGameRect->activeSelf());
  // Compares the whole list, so any HUD button active behind the menu would fail it.
  EXPECT_EQ(run.engine->ui().activeButtons(), (std::vector<std::string>{"TapToPlayButton"}));
  run.click("TapToPlayButton");
  EXPECT_FALSE(run.screens().mainMenuRect->activeSelf());
  EXPECT_TRUE(run.screens().inGameRect->activeSelf());
  EXPECT_TRUE(GameManager::Instance(run.engine->scene())->isStarted);
  for (const char* name :
       {"SettingsButton", "SpeedUpgradeButton", "BuyButton", "IncomeUpgradeButton"})
    EXPECT_TRUE(run.buttonShown(name)) << name;
  EXPECT_EQ(run.screens().levelText->text, "Level 1");
  EXPECT_EQ(run.screens().coinText->text, "25");
  EXPECT_EQ(run.text("InGame/IncButtons/BuyButton/Level/Label").text, "Level 1");
  EXPECT_EQ(run.text("InGame/IncButtons/BuyButton/Price/Amount/Label").text, "$10");
}

TEST_F(ScreensTest, UpgradeButtonsChargeTheWholePriceAndShowTheirLook) {
  GameRun run(data.path(), *assets);
  run.click("TapToPlayButton");
  auto& speed = assets->get<IncrementalData>("SpeedInc");
  // A reference, so later reads see the live color, while `poorLook` is a copy taken at 25 coins.
  const engine::Image& face = run.image("InGame/IncButtons/SpeedUpgradeButton/Face");
  const engine::Color poorLook = face.color;  // 25 is short of the first price
  run.wallet().ChangeMoney(75.0f);
  EXPECT_NE(face.color, poorLook) << "enough money lights the button up";
  // Read before the click, because buying raises the level and CurrentPriceInt() then gives the
  // next price. The wallet should hold 25 + 75 = 100 less this price.
  const float price = speed.CurrentPriceInt();
  run.click("SpeedUpgradeButton");
  EXPECT_EQ(speed.CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(run.wallet().currentMoney, 100.0f - price);
  // The label shows the level plus one, so the first purchase, level 1, reads "Level 2".
  EXPECT_EQ(run.text("InGame/IncButtons/SpeedUpgradeButton/Level/Label").text, "Level 2");
  EXPECT_EQ(run.text("InGame/IncButtons/SpeedUpgradeButton/Price/Amount/Label").text,
            "$" + std::to_string(int(speed.CurrentPriceInt())));
  EXPECT_EQ(run.screens().coinText->text, std::to_string(int(100.0f - price)));
}

TEST_F(ScreensTest, SettingsTogglesFollowEachPressAndARestartKeepsEverything) {
  {
    // The inner block ends this run, and with it the engine, before the second one opens the same
    // folder.
    GameRun run(data.path(), *assets);
    run.click("TapToPlayButton");
    run.click("SettingsButton");
    EXPECT_TRUE(run.buttonShown("SoundButton"));
    EXPECT_FALSE(run.buttonShown("BuyButton")) << "the panel covers the court's buttons";
    run.click("SoundButton");
    run.click("VibrationButton");
    EXPECT_TRUE(run.engine->audio().paused());
    auto icon = [&](const char* path) { return run.find(path).activeSelf(); };
    EXPECT_TRUE(icon("SettingsPanel/Card/SoundRow/SoundButton/Off"));
    EXPECT_FALSE(icon("SettingsPanel/Card/SoundRow/SoundButton/On"));
    EXPECT_TRUE(icon("SettingsPanel/Card/VibrationRow/VibrationButton/Off"));
    run.click("CloseSettingsButton");
    EXPECT_FALSE(run.buttonShown("SoundButton"));
    // Brings the wallet from 25 to 225. The first income upgrade costs 25, which leaves the 200
    // expected after the restart.
    run.wallet().ChangeMoney(200.0f);
    run.click("IncomeUpgradeButton");
    LevelManager::Instance(run.engine->scene())->NextLevel();
  }
  GameRun again(data.path(), *assets);
  // Being in play is not kept: the restart opens on the menu again, while settings, money, upgrade
  // and level come back.
  EXPECT_TRUE(again.screens().mainMenuRect->activeSelf());
  EXPECT_TRUE(again.engine->audio().paused()) << "sound switched off stays off";
  EXPECT_EQ(again.engine->prefs().getInt("isVibrationEnabled"), 0);
  EXPECT_EQ(assets->get<IncrementalData>("IncomeInc").CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(again.wallet().currentMoney, 225.0f - 25.0f);
  // NextLevel() stored 1 in the first run, and the label adds one.
  EXPECT_EQ(again.screens().levelText->text, "Level 2");
  EXPECT_EQ(LevelManager::Instance(again.engine->scene())->currentLevel->name(), "Arena City");
}

TEST_F(ScreensTest, TheSceneStartFillsTheTuningValuesPerAreaTables) {
  auto& values = assets->get<GameValuesSO>("GameValues");
  // Emptied first, so the six entries found below can only come from the scene's start.
  values.shootpossibilty.clear();
  GameRun run(data.path(), *assets);
  // An ASSERT, so the lookups by area don't run on a table of the wrong size.
  ASSERT_EQ(values.shootpossibilty.size(), 6u);
  EXPECT_EQ(values.shootPossibilityOf(GridObject::Area::startArea),
            values.startAreaShootPossibilityPercent);
  EXPECT_EQ(values.shootIncomeMultiplyOf(GridObject::Area::area6),
            values.area6ShootIncomeMultiply);
}
