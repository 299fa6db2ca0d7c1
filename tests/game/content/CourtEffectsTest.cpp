// The court's feedback on the shipped scene: a merge pops the new figure in past its size and
// back, with its sound pitched up by the level and, on a new best level of the court, a
// "LEVEL N!" callout; a purchase lands with a squash and a puff of dust; money texts shown at
// one spot a moment apart add up into one, and a text stays on the screen. None of it touches
// play.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/content/FigureBuilder.h"
#include "game/content/ShippedCourtFixture.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/MoneyText.h"

using namespace game;

namespace {

struct CourtEffects : test::StoredCourtFixture {
  float armatureHeight(size_t slot) {
    return figureOn(slot)->armature->transform().localScale().y;
  }
  const engine::PlayRecord* lastPlay(const std::string& name) {
    const auto& record = engine.audio().record();
    for (auto it = record.rbegin(); it != record.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  int callouts() {
    int n = 0;
    for (auto& o : engine.scene().roots())
      if (o->name() == "LevelCallout" && o->activeInHierarchy()) ++n;
    return n;
  }
};

TEST_F(CourtEffects, AMergePopsTheFigureInWithItsSoundAndCallsOutANewBestLevel) {
  storeCourt({{10, 2}, {11, 2}, {20, 1}, {21, 1}});
  pickUp(10);
  carryOver(11);
  release();
  frames(2);
  ASSERT_EQ(figureOn(11)->level, 3);
  EXPECT_LT(armatureHeight(11), kFigureBodyScale * 0.8f) << "it starts small";
  const engine::PlayRecord* merge = lastPlay("Merge");
  ASSERT_NE(merge, nullptr);
  EXPECT_GT(merge->pitch, 1.0f);
  EXPECT_EQ(callouts(), 1) << "level 4 is the court's best";
  frames(12);
  EXPECT_GT(armatureHeight(11), kFigureBodyScale) << "past its size";
  frames(40);
  EXPECT_FLOAT_EQ(armatureHeight(11), kFigureBodyScale);

  // A merge up to a level the court already has: the pop and the sound, lower, and no callout.
  frames(120);
  ASSERT_EQ(callouts(), 0);
  pickUp(20);
  carryOver(21);
  release();
  frames(2);
  ASSERT_EQ(figureOn(21)->level, 2);
  EXPECT_LT(lastPlay("Merge")->pitch, merge->pitch);
  EXPECT_EQ(callouts(), 0);
}

TEST_F(CourtEffects, APurchaseLandsWithASquashAndDust) {
  storeCourt({});
  ASSERT_TRUE(engine.ui().click("TapToPlayButton"));
  frames(1);
  MoneyControlManager::Instance(engine.scene())->ChangeMoney(100);
  ASSERT_TRUE(engine.ui().click("BuyButton"));
  frames(1);
  ASSERT_NE(figureOn(0), nullptr);
  EXPECT_FLOAT_EQ(armatureHeight(0), kFigureBodyScale) << "still falling";
  bool squashed = false, dust = false;
  for (int i = 0; i < 90 && !(squashed && dust); ++i) {
    frames(1);
    squashed = squashed || armatureHeight(0) < kFigureBodyScale * 0.9f;
    dust = dust || engine.scene().findObject("LandingDust") != nullptr;
  }
  EXPECT_TRUE(squashed);
  EXPECT_TRUE(dust);
  frames(60);
  EXPECT_FLOAT_EQ(armatureHeight(0), kFigureBodyScale);
}

TEST_F(CourtEffects, MoneyTextsAtOneSpotAddUpAndStayOnTheScreen) {
  storeCourt({});
  engine::Object& hoop = *control().wiring.hoopCanvas;
  auto shown = [&] {
    std::vector<std::string> texts;
    for (const auto& child : hoop.transform().children())
      if (child->activeInHierarchy() && !child->destroyPending())
        if (auto* label = child->getComponentInChildren<engine::Text>()) texts.push_back(label->text);
    return texts;
  };
  MoneyText::Show(hoop, control().wiring.earnTextForBasket, 95);
  frames(5);
  MoneyText::Show(hoop, control().wiring.earnTextForBasket, 95);
  frames(1);
  EXPECT_EQ(shown(), std::vector<std::string>{"$190"});
  frames(40);  // risen clear of the spot: the next one stands on its own
  MoneyText::Show(hoop, control().wiring.earnTextForBasket, 20);
  frames(1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"$190", "$20"}));

  // A text over a spot far off the screen's side is drawn inside it.
  engine::Camera& camera = *engine::Camera::main(engine.scene());
  hoop.transform().setPosition(hoop.transform().position() + engine::vec3{-40, 0, 0});
  ASSERT_LT(camera.worldToScreenPoint(hoop.transform().position()).x, 0);
  engine::Object& text = MoneyText::Show(hoop, control().wiring.earnTextPrefab, 288);
  frames(2);
  // Where it is drawn: the hoop's canvas turns to the camera as it is drawn.
  const glm::mat4 drawn =
      hoop.getComponent<engine::Canvas>()->placedToDrawn(camera.transform().position());
  const engine::vec3 at =
      camera.worldToScreenPoint(engine::vec3(drawn * engine::vec4(text.transform().position(), 1)));
  EXPECT_GT(at.x, 0.04f * float(engine.screen().width));
  EXPECT_LT(at.x, float(engine.screen().width));
}

}  // namespace
