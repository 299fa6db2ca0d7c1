// The shipped developer panel: the ways in (F1, a long press on the level label), the screens it
// locks while open and gives back, and its camera sliders on the court's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/TempDir.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/assets/GameAssets.h"
#include "game/content/Content.h"
#include "game/flow/TabButton.h"
#include "game/flow/TabGroup.h"
#include "game/flow/TabPanelController.h"
#include "game/tutorial/TutorialControl.h"
#include "support/Frames.h"

using namespace game;

namespace {

// The assets and the temporary directory are declared before the engine, so they are destroyed
// after it. The scene is built from the assets, and the engine uses the directory for its data.
struct DevPanelTest : ::testing::Test, support::FrameSteps<DevPanelTest> {
  std::unique_ptr<engine::AssetDatabase> assets = loadGameAssets(COURTLINE_ASSETS_DIR);
  engine::test::TempDir data;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(
      engine::EngineOptions{.dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR});

  void SetUp() override {
    // Played, so the tutorial does not hold the buy buttons back.
    engine->prefs().setInt(TutorialControl::kPlayedKey, 1);
    engine->scene().load([&](engine::Scene& s) { buildCourtScene(s, *assets); });
    frames(2);
  }
  // Quits while the data directory still exists, since a quit may write to it.
  void TearDown() override { engine->quit(); }
  // The ASSERT leaves just this helper, so a failed click is reported but the test goes on. The
  // frame afterwards lets the click take effect.
  void click(const std::string& name) {
    ASSERT_TRUE(engine->ui().click(name)) << name;
    frames(1);
  }
  void key(const std::string& name) {
    engine->input().injectKey(name, true);
    frames(1);
    engine->input().injectKey(name, false);
    // A frame is a sixtieth of a second and a physics step 0.02 s, so one frame may pass without a
    // step. Three frames last 0.05 s and always contain one.
    frames(3);  // and the physics step that selects the default tab
  }
  // A button under a locked screen counts as not shown even though its object still exists. The
  // tests rely on this to see the locks.
  bool shown(const std::string& button) {
    auto names = engine->ui().activeButtons();
    return std::find(names.begin(), names.end(), button) != names.end();
  }
  TabPanelController& panel() { return *engine->scene().findFirst<TabPanelController>(); }
  // The path starts below Canvas and must exist, as the result is dereferenced at once.
  engine::Object& find(const std::string& path) {
    return engine->scene().findObject("Canvas")->transform().find(path)->object();
  }
};

}  // namespace

TEST_F(DevPanelTest, F1OpensItOverTheMenuOnTheCameraTabAndItsButtonClosesIt) {
  ASSERT_TRUE(shown("TapToPlayButton"));
  key("F1");
  ASSERT_TRUE(panel().isOpen());
  EXPECT_EQ(panel().tabGroup->selectedTab->object().name(), "CameraTab");
  EXPECT_FALSE(shown("TapToPlayButton")) << "the menu under the panel is locked";
  key("F1");
  EXPECT_TRUE(panel().isOpen()) << "F1 only opens";
  click("CloseDevPanelButton");
  EXPECT_FALSE(panel().isOpen());
  EXPECT_TRUE(shown("TapToPlayButton"));
}

TEST_F(DevPanelTest, ClosingGivesEachScreenBackWhatItHad) {
  click("TapToPlayButton");
  click("SettingsButton");  // the settings panel locks the court itself
  // Sets up the nested case: the court is locked before the developer panel opens. Closing that
  // panel must return each screen to its earlier state, not simply unlock them all.
  ASSERT_FALSE(shown("BuyButton"));
  key("F1");
  EXPECT_FALSE(shown("CloseSettingsButton"));
  click("CloseDevPanelButton");
  EXPECT_TRUE(shown("CloseSettingsButton"));
  EXPECT_FALSE(shown("BuyButton")) << "still under the settings panel";
  click("CloseSettingsButton");
  EXPECT_TRUE(shown("BuyButton"));
}

TEST_F(DevPanelTest, HoldingTheLevelLabelOpensIt) {
  click("TapToPlayButton");
  // Taken from the laid-out rectangle, so the press still hits the label if the layout moves it.
  const engine::vec2 label = engine->ui().layoutOf(find("InGame/LevelPill"))->rect.center();
  engine::Input& in = engine->input();
  in.injectPointer(true, label);  // a tap is not enough
  frames(1);
  in.injectPointer(false, label);
  frames(3);
  EXPECT_FALSE(panel().isOpen());
  in.injectPointer(true, label);
  // The hold time lies between the two checks: thirty frames, half a second, are too short, and
  // sixty, a full second, are enough.
  frames(30);
  EXPECT_FALSE(panel().isOpen()) << "half a second";
  frames(30);
  EXPECT_TRUE(panel().isOpen());
  in.injectPointer(false, label);
  frames(3);
  EXPECT_EQ(panel().tabGroup->selectedTab->object().name(), "CameraTab");
}

TEST_F(DevPanelTest, TheCameraSlidersMoveTheCourtCameraAndTheConfettiRidesAlong) {
  engine::Camera& camera = *engine::Camera::main(engine->scene());
  engine::Object& confetti = *engine->scene().findObject("Confetti");
  // Both start positions are copied before the panel opens, because the checks below measure how
  // far things moved from them.
  const engine::vec3 cameraAt = camera.transform().position();
  const engine::vec3 confettiAt = confetti.transform().position();
  key("F1");
  // The Y slider is an offset from where the camera started, so 3 means three units higher. The
  // field of view slider sets the angle itself.
  find("DevPanel/Card/Pages/CameraPage/CameraYSliderRow/CameraYSlider")
      .getComponent<engine::Slider>()
      ->setValue(3);
  find("DevPanel/Card/Pages/CameraPage/CameraFovSliderRow/CameraFovSlider")
      .getComponent<engine::Slider>()
      ->setValue(70);
  frames(3);
  EXPECT_NEAR(camera.transform().position().y, cameraAt.y + 3, 1e-4f);
  EXPECT_NEAR(camera.fieldOfView, 70, 1e-4f);
  // The same 3 units as the camera, so the confetti keeps its height relative to the view.
  EXPECT_NEAR(confetti.transform().position().y, confettiAt.y + 3, 1e-4f);
  // The label repeats the slider's value with one decimal, so 3 reads as 3.0 inside the colour
  // markup.
  EXPECT_EQ(find("DevPanel/Card/Pages/CameraPage/CameraYSliderRow/Header/Label")
                .getComponent<engine::Text>()
                ->text,
            "Camera Y : <color=orange>3.0</color>");
}
