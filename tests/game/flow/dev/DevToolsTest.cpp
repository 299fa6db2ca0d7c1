// The developer tools: camera, field of view and game-speed sliders, the two-label toggle, the
// level jump, the stored-value tool, the chronometer, the settings asset, and how they read and
// write numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/assets/GameAssets.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/ConfettiManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/dev/ButtonToggle.h"
#include "game/flow/dev/CameraSettings.h"
#include "game/flow/dev/Chronometer.h"
#include "game/flow/dev/GeneralSettings.h"
#include "game/flow/dev/NumberText.h"
#include "game/flow/dev/PFUpdater.h"
#include "game/flow/dev/Readme.h"
#include "game/flow/dev/SetLevelWithInput.h"
#include "support/Frames.h"

using namespace game;
using engine::vec3;

namespace {

// Works the developer tools through their widgets and methods and checks what they change in the
// camera, the clock, the stored values and the labels. DevScene runs a scene builder and then one
// frame, so that the tools have started before a test uses them; CameraPanel adds a rig with a
// full set of sliders and labels. Input mostly goes straight to a widget with setValue(),
// setText() or onPointerClick(), so no screen layout is needed. Number parsing and formatting, the
// chronometer's text and the settings asset are tested without an engine.
struct DevScene : ::testing::Test, support::FrameSteps<DevScene> {
  engine::Engine engine{engine::EngineOptions{}};
  void load(const engine::Scene::Builder& build) {
    engine.scene().load(build);
    frames(1);
  }
};

// A camera panel over a rig standing at (0, 12, -8), with sliders of -10..10 and labels.
struct CameraPanel : DevScene {
  engine::CameraRig* rig = nullptr;
  CameraSettings* settings = nullptr;
  // Stays null unless build() is asked for a following camera.
  engine::Object* target = nullptr;
  engine::Slider *x = nullptr, *y = nullptr, *z = nullptr, *fov = nullptr, *speed = nullptr;
  std::vector<float> heard;  // what the camera sliders' own listeners heard while building

  // With `follow` the rig gets a target at (3, 0, 3), and the sliders then move its follow offset.
  // Without it they move the rig itself.
  void build(bool follow = false) {
    load([&](engine::Scene& s) {
      engine::Object& camera = s.createObject("Rig");
      camera.transform().setPosition({0, 12, -8});
      rig = &camera.addComponent<engine::CameraRig>();
      rig->fieldOfView = 48;
      if (follow) {
        target = &s.createObject("Target");
        target->transform().setPosition({3, 0, 3});
        rig->follow = *target;
      }
      engine::Object& panel = s.createObject("Panel");
      // No range is set on the sliders here; the panel applies its own from ValueSettings when it
      // starts.
      auto slider = [&](const char* name) {
        return &s.createObject(name, &panel.transform()).addComponent<engine::Slider>();
      };
      x = slider("X"), y = slider("Y"), z = slider("Z"), fov = slider("Fov"),
      speed = slider("Speed");
      // The panel's camera reference is left unset, so the panel has to find the rig in the scene
      // by itself.
      settings = &panel.addComponent<CameraSettings>();
      auto& r = settings->Reference;
      r.cameraXSlider = *x, r.cameraYSlider = *y, r.cameraZSlider = *z;
      r.cameraFovSlider = *fov, r.gameSpeedSlider = *speed;
      // In order: lowest and highest camera offset, field of view, and game speed.
      settings->ValueSettings = {-10, 10, 30, 90, 0.1f, 4};
      auto label = [&](const char* name) -> engine::Text& {
        return s.createObject(name, &panel.transform()).addComponent<engine::Text>();
      };
      auto& t = settings->TextReferences;
      // One pair of labels for each of the X, Y and Z sliders, which share the range of -10 to 10.
      for (int i = 0; i < 3; ++i) {
        t.minTexts.emplace_back(label("Min"));
        t.maxTexts.emplace_back(label("Max"));
      }
      t.cameraFovMinText = label("FovMin"), t.cameraFovMaxText = label("FovMax");
      t.gameSpeedMinValue = label("SpeedMin"), t.gameSpeedMaxValue = label("SpeedMax");
      t.cameraXHeaderText = label("HX"), t.cameraYHeaderText = label("HY");
      t.cameraZHeaderText = label("HZ"), t.cameraFovHeaderText = label("HFov");
      t.gameSpeedHeaderText = label("HSpeed");
    });
  }
};

}  // namespace

TEST_F(CameraPanel, StartsFromTheCameraWithoutMovingItAndLabelsTheRanges) {
  // Set before the panel exists, because the speed slider takes its first value from the clock.
  engine.time().setTimeScale(1.5f);
  build();
  EXPECT_EQ(settings->Reference.virtualCamera, rig) << "found in the scene";
  EXPECT_EQ(rig->transform().position(), vec3(0, 12, -8));
  EXPECT_EQ(rig->fieldOfView, 48);
  EXPECT_EQ(fov->value(), 48);
  EXPECT_EQ(speed->value(), 1.5f);
  // Any move of the speed slider brings the physics step to 0.01, so a step still at 0.02 shows
  // that filling in the starting value did not count as a move.
  EXPECT_EQ(engine.time().fixedDeltaTime(), 0.02f) << "setting the speed slider moved nothing";
  auto& t = settings->TextReferences;
  // Range labels use the short form ("10", "0.1"), while the headers keep one decimal ("48.0").
  EXPECT_EQ(t.minTexts[2]->text, "-10");
  EXPECT_EQ(t.maxTexts[0]->text, "10");
  EXPECT_EQ(t.cameraFovMinText->text, "30");
  EXPECT_EQ(t.gameSpeedMinValue->text, "0.1");
  EXPECT_EQ(t.gameSpeedMaxValue->text, "4");
  EXPECT_EQ(t.cameraFovHeaderText->text, "Camera Fov : <color=orange>48.0</color>");
  EXPECT_EQ(t.gameSpeedHeaderText->text, "Game Speed : <color=orange>1.5</color>");
}

TEST_F(CameraPanel, TheCameraSlidersMoveTheCameraFromWhereItStood) {
  build();
  x->setValue(1.5f);
  EXPECT_EQ(rig->transform().position(), vec3(1.5f, 12, -8));
  EXPECT_EQ(settings->TextReferences.cameraXHeaderText->text,
            "Camera X : <color=orange>1.5</color>");
  z->setValue(-2.25f);
  EXPECT_EQ(rig->transform().position(), vec3(1.5f, 12, -10.25f));
  EXPECT_EQ(settings->TextReferences.cameraZHeaderText->text,
            "Camera Z : <color=orange>-2.3</color>")
      << "one decimal, the half away from zero";
  // The slider limits 25 to 10, so the camera ends at 12 + 10 = 22.
  y->setValue(25);
  EXPECT_EQ(rig->transform().position(), vec3(1.5f, 22, -10.25f)) << "kept in the range";
}

// The offset starts as the rig's own position, (0, 12, -8), and not as its distance from the
// target. With Y at -2 it becomes (0, 10, -8), and added to the target at (3, 0, 3) that puts the
// camera at (3, 10, -5).
TEST_F(CameraPanel, AFollowingCameraGetsItsFollowOffsetMoved) {
  build(true);
  y->setValue(-2);
  // The rig takes up its place from the new offset during a frame, so the position can't be
  // checked before one has run.
  frames(1);
  EXPECT_EQ(rig->followOffset, vec3(0, 10, -8)) << "where it stood, plus the sliders";
  EXPECT_EQ(rig->transform().position(), vec3(3, 10, -5)) << "kept that far from its target";
}

TEST_F(CameraPanel, FieldOfViewAndGameSpeed) {
  build();
  fov->setValue(70);
  EXPECT_EQ(rig->fieldOfView, 70);
  EXPECT_EQ(settings->TextReferences.cameraFovHeaderText->text,
            "Camera Fov : <color=orange>70.0</color>");
  // The physics step must not scale with the speed: slow, fast and the top of the range all give
  // the same 0.01.
  for (float value : {2.0f, 0.5f, 4.0f}) {
    speed->setValue(value);
    EXPECT_EQ(engine.time().timeScale(), value);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.01f) << "whatever the speed";
  }
  EXPECT_EQ(settings->TextReferences.gameSpeedHeaderText->text,
            "Game Speed : <color=orange>4.0</color>");
}

TEST_F(DevScene, ButtonToggleSwapsItsLabelsAndShowsThePositiveOneFirstWhenBothAreHidden) {
  engine::Button* button = nullptr;
  engine::Text *positive = nullptr, *negative = nullptr;
  load([&](engine::Scene& s) {
    engine::Object& o = s.createObject("Toggle");
    button = &o.addComponent<engine::Button>();
    positive = &s.createObject("On", &o.transform()).addComponent<engine::Text>();
    negative = &s.createObject("Off", &o.transform()).addComponent<engine::Text>();
    // Both labels are hidden before the toggle is added, so neither one says which state it is in
    // and the first click has to choose.
    positive->object().setActive(false);
    negative->object().setActive(false);
    auto& toggle = o.addComponent<ButtonToggle>();
    toggle.positiveText = *positive;
    toggle.negativeText = *negative;
  });
  // One pair for each click, with the positive label first.
  std::vector<std::pair<bool, bool>> shown;
  for (int i = 0; i < 3; ++i) {
    button->onPointerClick({});
    shown.emplace_back(positive->object().activeSelf(), negative->object().activeSelf());
  }
  EXPECT_EQ(shown,
            (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));
}

TEST_F(DevScene, TheLevelJumpTakesTheTypedLevelAndNothingElse) {
  engine::InputField* field = nullptr;
  engine::Button* go = nullptr;
  CanvasManager* screens = nullptr;
  load([&](engine::Scene& s) {
    engine::Object& managers = s.createObject("Managers");
    // Setting a level also clears the confetti, so the scene carries that manager too.
    managers.addComponent<ConfettiManager>();
    auto& levels = managers.addComponent<LevelManager>();
    for (const char* name : {"Arena0", "Arena1", "Arena2"})
      levels.levelPrefabList.push_back({name, [](engine::Object&) {}});
    screens = &s.createObject("Canvas").addComponent<CanvasManager>();
    screens->mainMenuRect = s.createObject("Menu");
    screens->levelText = s.createObject("LevelText").addComponent<engine::Text>();
    field = &s.createObject("Input").addComponent<engine::InputField>();
    engine::Object& button = s.createObject("Go");
    go = &button.addComponent<engine::Button>();
    // Sits on the same object as the button whose click it answers.
    button.addComponent<SetLevelWithInput>().text = *field;
  });
  // The typed number is the level as shown, so 3 stores 2.
  field->setText("3");
  go->onPointerClick({});
  // The default of -1 tells a missing key apart from a stored level 0.
  EXPECT_EQ(engine.prefs().getInt("Level", -1), 2);
  EXPECT_EQ(screens->levelText->text, "Level 3");
  // Nothing typed, letters, a fraction, a trailing letter and a number too large for an int. Each
  // must be refused as a whole: reading only the leading digits of "3.5" or "4x" would jump to a
  // level nobody typed.
  for (const char* typed : {"", "abc", "3.5", "4x", "99999999999"}) {
    SCOPED_TRACE(typed);
    field->setText(typed);
    go->onPointerClick({});
    EXPECT_EQ(engine.prefs().getInt("Level", -1), 2) << "a parse failure changes nothing";
    EXPECT_EQ(screens->levelText->text, "Level 3");
  }
  // Spaces around the number and a leading plus are accepted.
  field->setText(" +12 ");
  go->onPointerClick({});
  EXPECT_EQ(screens->levelText->text, "Level 12");
}

TEST_F(DevScene, StoredValuesAreWrittenReadBackAndReadWithDefaults) {
  PFUpdater* tool = nullptr;
  load([&](engine::Scene& s) { tool = &s.createObject("Tool").addComponent<PFUpdater>(); });
  engine::PrefStore& prefs = engine.prefs();
  prefs.setInt("Level", 4);

  // The chosen type decides which key, value and result fields Get() and Set() work with.
  tool->prefsValueType = PrefsValueType::Int;
  tool->intKey = "Level";
  tool->Get();
  EXPECT_EQ(tool->getInt, 4);
  tool->intValue = 9;
  // Set() also reads the value back, so `getInt` follows without a separate Get().
  tool->Set();
  EXPECT_EQ(prefs.getInt("Level"), 9) << "a key of the game changes for the game";
  EXPECT_EQ(tool->getInt, 9);

  tool->prefsValueType = PrefsValueType::Float;
  tool->floatKey = "Speed";
  tool->floatValue = 2.5f;
  tool->Set();
  EXPECT_EQ(prefs.getFloat("Speed"), 2.5f);
  EXPECT_EQ(tool->getFloat, 2.5f);

  tool->prefsValueType = PrefsValueType::String;
  tool->stringKey = "Name";
  tool->stringValue = "Court";
  tool->Set();
  EXPECT_EQ(tool->stringGet, "Court");
  EXPECT_EQ(tool->getInt, 9) << "only the chosen type's fields change";

  // The results still hold 9, 2.5 and "Court" from above, so the defaults below show that reading
  // a missing key overwrites the old result.
  tool->stringKey = tool->intKey = tool->floatKey = "Missing";
  for (auto type : {PrefsValueType::String, PrefsValueType::Int, PrefsValueType::Float}) {
    tool->prefsValueType = type;
    tool->Get();
  }
  EXPECT_EQ(tool->stringGet, "");
  EXPECT_EQ(tool->getInt, 0);
  EXPECT_EQ(tool->getFloat, 0.0f);
}

// The panel's Get and Set on typed text: what the result box says, and that a refused value or
// a missing key writes nothing.
TEST_F(DevScene, TypedValuesAreParsedAsTheChosenTypeOrRefused) {
  PFUpdater* tool = nullptr;
  load([&](engine::Scene& s) { tool = &s.createObject("Tool").addComponent<PFUpdater>(); });
  engine::PrefStore& prefs = engine.prefs();
  prefs.setInt("Level", 4);

  struct Case {
    PrefsValueType type;
    const char* key;
    const char* typed;
    const char* shown;
  };
  // The cases run in order over one store: " 12 " replaces the 4, and the two refused whole
  // numbers after it must leave 12 in place. In the same way 2.5 has to outlast "1,5" and "nan".
  for (const Case& c : {
           Case{PrefsValueType::Int, "Level", " 12 ", "Int  Level = 12"},
           Case{PrefsValueType::Int, "Level", "3.5", "\"3.5\" is not a whole number."},
           Case{PrefsValueType::Int, "Level", "99999999999",
                "\"99999999999\" is not a whole number."},
           Case{PrefsValueType::Float, "Speed", "2.5", "Float  Speed = 2.5"},
           Case{PrefsValueType::Float, "Speed", "1,5", "\"1,5\" is not a number."},
           Case{PrefsValueType::Float, "Speed", "nan", "\"nan\" is not a number."},
           Case{PrefsValueType::String, "Name", "Court", "String  Name = \"Court\""},
           Case{PrefsValueType::Int, "", "7", "Type a key first."},
       }) {
    SCOPED_TRACE(c.typed);
    tool->prefsValueType = c.type;
    // The returned line is the result box's text: type, two spaces, key and stored value, or else
    // the reason for refusing.
    EXPECT_EQ(tool->SetTyped(c.key, c.typed), c.shown);
  }
  EXPECT_EQ(prefs.getInt("Level"), 12) << "refused values and a missing key wrote nothing";
  EXPECT_EQ(prefs.getFloat("Speed"), 2.5f);
  EXPECT_EQ(prefs.getString("Name"), "Court");
  EXPECT_FALSE(prefs.hasKey("")) << "no key, nothing stored";

  tool->prefsValueType = PrefsValueType::Int;
  EXPECT_EQ(tool->GetTyped("Level"), "Int  Level = 12");
  // A missing key is not an error when read; it shows the type's default.
  EXPECT_EQ(tool->GetTyped("Missing"), "Int  Missing = 0");
  EXPECT_EQ(tool->GetTyped(""), "Type a key first.");
}

TEST_F(DevScene, TheChronometerWaitsForTheGameThenCountsFromItsStart) {
  GameManager* game = nullptr;
  engine::Text* text = nullptr;
  load([&](engine::Scene& s) {
    game = &s.createObject("Managers").addComponent<GameManager>();
    engine::Object& o = s.createObject("Chronometer");
    text = &o.addComponent<engine::Text>();
    o.addComponent<Chronometer>().waitForGameStart = true;
  });
  // A second and a half goes by before the start. A count that ran from the loading of the scene
  // would already show a number here.
  frames(90);
  EXPECT_EQ(text->text, "Waiting");
  game->StartGame();
  // The first frame after StartGame() reads 0, so the wait is not counted.
  frames(1);
  EXPECT_EQ(text->text, "0 Sec.");
  // At 60 frames a second this adds two seconds, and with the frame before it the time is just
  // past 2, which is cut to whole seconds.
  frames(120);
  EXPECT_EQ(text->text, "2 Sec.");

  engine.time().setTimeScale(3);
  // The key is only injected here; the chronometer sees it in the frame that follows.
  engine.input().injectKey("K", true);
  frames(1);
  EXPECT_EQ(engine.time().timeScale(), 1.0f) << "K puts the speed back";
}

// The time is cut, not rounded, to whole seconds, and then to whole minutes or hours: 7300 / 3600
// is a little over 2 and reads "2 Hours.". Exactly 60 whole seconds have a form of their own with
// no unit, so 60.5 reads "60" and minutes begin at 61. Huge times are capped at 10^18 seconds
// before the division, which gives the 277777777777777 hours, and a value that is not a number
// counts as 0.
TEST(Chronometer, FormatsWholeSecondsMinutesAndHours) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (Case c :
       {Case{0, "0 Sec."}, Case{0.99f, "0 Sec."}, Case{59.9f, "59 Sec."}, Case{60, "60"},
        Case{60.5f, "60"}, Case{61, "1 Min."}, Case{119, "1 Min."}, Case{3599, "59 Min."},
        Case{3600, "1 Hours."}, Case{7300, "2 Hours."}, Case{1e30f, "277777777777777 Hours."},
        Case{std::numeric_limits<float>::quiet_NaN(), "0 Sec."}}) {
    EXPECT_EQ(Chronometer::Formater(c.seconds), c.text) << c.seconds;
  }
}

TEST(NumberText, ReadsAndWritesWithAPointWhateverTheLanguage) {
  // The result is empty on failure, so a valid 0 can be told from a refusal. Spaces around the
  // number and one sign are allowed; after that only decimal digits may follow, up to the limits
  // of an int. 2147483647 passes and 2147483648 does not.
  EXPECT_EQ(parseWholeNumber("3"), 3);
  EXPECT_EQ(parseWholeNumber(" -12 "), -12);
  EXPECT_EQ(parseWholeNumber("+7"), 7);
  EXPECT_EQ(parseWholeNumber("2147483647"), std::numeric_limits<int>::max());
  for (const char* bad : {"", " ", "+", "-", "+-1", "1.0", "1e3", "0x10", "2147483648", "12a"})
    EXPECT_FALSE(parseWholeNumber(bad)) << bad;

  // Decimals take an exponent, which whole numbers refuse. Text that would give an infinity or a
  // value that is not a number is refused as well, and so is "1e99", which is beyond the largest
  // float.
  EXPECT_EQ(parseDecimal("2.5"), 2.5f);
  EXPECT_EQ(parseDecimal("-0.25"), -0.25f);
  EXPECT_EQ(parseDecimal("1e3"), 1000.0f);
  for (const char* bad : {"", "2,5", "nan", "inf", "1e99", "abc", "1.5x"})
    EXPECT_FALSE(parseDecimal(bad)) << bad;

  // `general` is the short form, which turns to an exponent of at least two digits for very large
  // or small values. `oneDecimal` never uses an exponent, so 1e20f is written out as the exact
  // value the float holds. It rounds a half away from zero, 1.25 to "1.3", and drops the minus
  // when the result is zero, so -0.04 reads "0.0".
  struct Case {
    float value;
    const char* general;
    const char* oneDecimal;
  };
  for (Case c : {Case{-10, "-10", "-10.0"}, Case{0.1f, "0.1", "0.1"}, Case{2.5f, "2.5", "2.5"},
                 Case{1.25f, "1.25", "1.3"}, Case{-0.04f, "-0.04", "0.0"}, Case{0, "0", "0.0"},
                 Case{123456, "123456", "123456.0"},
                 Case{1e20f, "1E+20", "100000002004087734272.0"}, Case{1e-7f, "1E-07", "0.0"}}) {
    EXPECT_EQ(invariantNumber(c.value), c.general) << c.value;
    EXPECT_EQ(oneDecimal(c.value), c.oneDecimal) << c.value;
  }
}

TEST(GeneralSettings, TheShippedAssetIsFoundByItsResourceNameWithItsRatioWorkedOut) {
  auto assets = loadGameAssets(COURTLINE_ASSETS_DIR);
  GeneralSettings* settings = GeneralSettings::Instance(*assets);
  ASSERT_NE(settings, nullptr);
  // The title is checked against the asset's own three numbers, so those can be retuned without
  // touching this test.
  EXPECT_FLOAT_EQ(settings->title, GeneralSettings::CalculateRatio(
                                       settings->first, settings->second, settings->last));
  // Finds the fourth number of a proportion: 4 is to 6 as 2 is to 3.
  EXPECT_FLOAT_EQ(GeneralSettings::CalculateRatio(4, 6, 2), 3);
  EXPECT_FALSE(assets->get<Readme>("DeveloperToolsReadme").sections.empty());

  // An empty database gives null instead of throwing, so callers have to check the result before
  // using it.
  engine::AssetDatabase other;
  EXPECT_EQ(GeneralSettings::Instance(other), nullptr) << "none where there is no such asset";
}
