// The shipped court as laid out: the field in view between the HUD's bands, the link finders'
// reach on a full court, the spacing that keeps a freed slot buyable, the eight level looks and
// the outline that grows with them, the figure's rig and miss text, and the buy and speed
// buttons' wiring.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/assets/GameAssets.h"
#include "game/content/Content.h"
#include "game/content/CourtLayout.h"
#include "game/content/FigureBuilder.h"
#include "game/court/Basketballer.h"
#include "game/court/ConnectionFinder.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/tutorial/TutorialControl.h"
#include "support/Frames.h"

using namespace game;
using engine::vec3;

namespace {

struct CourtContentTest : ::testing::Test, support::FrameSteps<CourtContentTest> {
  std::unique_ptr<engine::AssetDatabase> assets = loadGameAssets(COURTLINE_ASSETS_DIR);
  engine::test::TempDir data;
  std::unique_ptr<engine::Engine> engine = start();

  std::unique_ptr<engine::Engine> start() {
    auto e = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR});
    e->scene().load([this](engine::Scene& s) { buildCourtScene(s, *assets); });
    for (int i = 0; i < 2; ++i) e->runFrame(engine::kHeadlessFrame);
    return e;
  }
  ~CourtContentTest() override { engine->quit(); }

  GameControl& control() { return *GameControl::Instance(engine->scene()); }
  GridObject& slot(size_t i) { return *control().grids.at(i); }
  Basketballer* figureOn(size_t i) { return slot(i).currentBasketballer.get(); }

  // A court stored after the tutorial, with a level per slot (-1 empty), rebuilt by a reload.
  void storeCourt(const std::function<int(size_t)>& levelOf) {
    engine::PrefStore& prefs = engine->prefs();
    prefs.setInt(GridObject::kTutorialPlayedKey, 1);
    for (size_t i = 0; i < control().grids.size(); ++i) prefs.setInt(slot(i).key(), levelOf(i));
    engine->scene().reload();
    frames(90);  // the figures land and the lines settle
  }
  void playAndFund(float money) {
    ASSERT_TRUE(engine->ui().click("TapToPlayButton"));
    frames(1);
    MoneyControlManager::Instance(engine->scene())->ChangeMoney(money);
  }
  void click(const std::string& button) {
    ASSERT_TRUE(engine->ui().click(button)) << button;
    frames(2);
  }
};

constexpr size_t kSlots = size_t(court::kColumns * court::kRows);

}  // namespace

TEST_F(CourtContentTest, TheFieldLiesRowByRowTowardsTheHoopBetweenTheHudsBands) {
  ASSERT_EQ(control().grids.size(), kSlots);
  ASSERT_EQ(control().startGrids.size(), size_t(court::kColumns));
  engine::Camera& camera = *engine::Camera::main(engine->scene());
  for (size_t i = 0; i < kSlots; ++i) {
    SCOPED_TRACE(i);
    const int row = int(i) / court::kColumns, column = int(i) % court::kColumns;
    EXPECT_EQ(int(slot(i).areaType), row);
    if (row == 0) {
      EXPECT_EQ(control().startGrids[i].get(), &slot(i));
    }
    const vec3 at = slot(i).transform().position();
    EXPECT_FLOAT_EQ(at.x, court::columnX(column));
    EXPECT_FLOAT_EQ(at.z, court::rowZ(row));
    // In the 1080 x 1920 reference: the buy buttons reach up to 430, the money and level pills
    // down to 1764. A figure's feet stay above the one and its badge below the other.
    const vec3 feet = camera.worldToScreenPoint(at);
    const vec3 badge = camera.worldToScreenPoint(at + vec3{0, 4.6f, 0});
    EXPECT_GT(feet.y, 430);
    EXPECT_LT(badge.y, 1764);
    EXPECT_GT(feet.x - 60, 0);
    EXPECT_LT(feet.x + 60, 1080);
  }
  const vec3 hoop = camera.worldToScreenPoint(control().wiring.hoop->transform().position());
  EXPECT_LT(hoop.y, 1764 - 60);
  EXPECT_GT(hoop.y, camera.worldToScreenPoint(slot(kSlots - 1).transform().position()).y);
}

TEST_F(CourtContentTest, OnAFullCourtEachFinderReachesTheRowAheadAndEachColumnIsALine) {
  storeCourt([](size_t i) { return int((i / 5 + i % 5) % 8); });
  for (size_t i = 0; i < kSlots; ++i) {
    SCOPED_TRACE(i);
    Basketballer* figure = figureOn(i);
    ASSERT_NE(figure, nullptr);
    const int row = int(i) / 5, column = int(i) % 5;
    std::set<const Basketballer*> expected, touched;
    if (row + 1 < court::kRows)
      for (int c = std::max(0, column - 1); c <= std::min(4, column + 1); ++c)
        expected.insert(figureOn(size_t((row + 1) * 5 + c)));
    // Destroyed entries stay in the list (the editor's figure, replaced at the start).
    for (const auto& p : figure->connectFinder->getComponent<ConnectionFinder>()->touchingPlayers)
      if (p) touched.insert(p.get());
    EXPECT_EQ(touched, expected);
    EXPECT_EQ(figure->afterPlayer.get(), row + 1 < court::kRows ? figureOn(i + 5) : nullptr);
    EXPECT_TRUE(figure->isLineActive);
    EXPECT_FALSE(figure->isTransparent);
    EXPECT_EQ(figure->isFirstPlayer, row == 0);
    // Dropped onto its slot, it stands there upright.
    EXPECT_GT(figure->transform().up().y, 0.999f);
    EXPECT_LT(glm::distance(figure->transform().position(), slot(i).transform().position()), 0.1f);
  }
}

TEST_F(CourtContentTest, ASlotFreedInAFullCourtTakesTheNextPurchase) {
  storeCourt([](size_t) { return 0; });
  EXPECT_FALSE(control().EmptyGrid());
  figureOn(12)->DestroyPlayer();
  frames(2);
  // Its neighbours stand 3.5 away, clear of both free-slot tests.
  EXPECT_TRUE(control().EmptyGrid());
  control().BuyPlayer();
  ASSERT_NE(figureOn(12), nullptr);
  EXPECT_EQ(figureOn(12)->confirmedGridObject.get(), &slot(12));
  // It drops from above the slot and lands on its feet, in the line again.
  frames(90);
  const engine::Transform& landed = figureOn(12)->transform();
  EXPECT_GT(landed.up().y, 0.999f);
  EXPECT_LT(glm::distance(landed.position(), slot(12).transform().position()), 0.1f);
  EXPECT_EQ(figureOn(7)->afterPlayer.get(), figureOn(12));
  EXPECT_FALSE(figureOn(12)->isTransparent);
}

TEST_F(CourtContentTest, AFullCourtLocksTheBuyButtonUntilASlotFrees) {
  storeCourt([](size_t i) { return i == 3 ? -1 : 0; });
  playAndFund(1000);
  click("BuyButton");
  ASSERT_NE(figureOn(3), nullptr);
  auto& buy = *engine->scene().findObject("BuyButton")->getComponent<IncrementalButton>();
  EXPECT_FALSE(buy._references.button->interactable);
  EXPECT_EQ(buy._references.levelText->text, "Court full");
  engine::Object& pill = buy.object().transform().find("Price")->object();
  EXPECT_FALSE(pill.activeSelf()) << "no price on a full court";
  EXPECT_FALSE(engine->ui().click("BuyButton"));

  figureOn(20)->DestroyPlayer();
  frames(3);
  EXPECT_TRUE(buy._references.button->interactable);
  EXPECT_EQ(buy._references.levelText->text, "Level 2");
  EXPECT_TRUE(pill.activeSelf());
  click("BuyButton");
  EXPECT_NE(figureOn(20), nullptr);
}

TEST_F(CourtContentTest, TheSpeedUpgradeSetsEveryFiguresAnimationSpeedAndLaterOnesTakeIt) {
  // Played, so the tutorial does not hold the buy buttons back (the editor's figure goes).
  engine->prefs().setInt(TutorialControl::kPlayedKey, 1);
  engine->scene().reload();
  frames(2);
  playAndFund(1000);
  click("BuyButton");
  click("SpeedUpgradeButton");
  const float speed = control().wiring.SpeedInc->CurrentValue();
  ASSERT_GT(speed, 1.0f);
  click("BuyButton");
  frames(1);
  ASSERT_EQ(control().players().size(), 2u);  // one bought before the upgrade, one after
  for (const auto& player : control().players())
    EXPECT_FLOAT_EQ(player->getComponent<engine::Animator>()->speed, speed);
}

TEST_F(CourtContentTest, TheEightLevelsLookApartAndShowTheirNumber) {
  Basketballer& figure = *figureOn(7);  // the editor's figure
  std::vector<std::set<std::string>> looks;
  for (int level = 0; level < Basketballer::kLevels; ++level) {
    SCOPED_TRACE(level);
    figure.level = level;
    figure.SetLevel();
    frames(1);
    std::set<std::string> shown;
    for (const auto* root : {&figure.meshes.hair, &figure.meshes.hat, &figure.meshes.head,
                             &figure.meshes.legs, &figure.meshes.mustache, &figure.meshes.torso})
      for (const auto& piece : (*root)->transform().children())
        if (piece->activeSelf()) {
          shown.insert((*root)->name() + "/" + piece->name());
          // Each alternative is one renderer, so fading reaches every piece of it.
          EXPECT_NE(piece->getComponent<engine::MeshRenderer>(), nullptr) << piece->name();
        }
    for (const auto* root : {&figure.meshes.head, &figure.meshes.legs, &figure.meshes.torso})
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& name) {
        return name.starts_with((*root)->name() + "/");
      }));
    for (const auto& other : looks) EXPECT_NE(shown, other);
    looks.push_back(shown);
    const auto* badge = figure.canvas->transform().find("Badge/Label");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->object().getComponent<engine::Text>()->text, std::to_string(level + 1));
  }
  const auto colors = levelColors();
  for (size_t a = 0; a < colors.size(); ++a)
    for (size_t b = a + 1; b < colors.size(); ++b) EXPECT_NE(colors[a], colors[b]);
}

// Each level stands wider and taller than the one below it, drawn only: every collider, every
// bone the rag doll and the ball hang from, and the hand stay where level 1 has them.
TEST_F(CourtContentTest, EachLevelIsDrawnWiderAndTallerWhileItsBodyStaysTheSame) {
  Basketballer& figure = *figureOn(7);
  engine::Object& root = figure.transform().parent()->object();
  struct Extent {
    float width = 0.0f, top = 0.0f;
  };
  // The drawn torso, arms and head: the world box of the shown pieces' unit meshes.
  auto extent = [&] {
    vec3 lo{1e9f}, hi{-1e9f};
    for (const auto* part : {&figure.meshes.torso, &figure.meshes.head})
      for (const auto& piece : (*part)->transform().children()) {
        if (!piece->activeSelf()) continue;
        const glm::mat4 m = piece->transform().localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
          const vec3 p{m * glm::vec4(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                     corner & 4 ? 0.5f : -0.5f, 1.0f)};
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
      }
    return Extent{hi.x - lo.x, hi.y};
  };
  // What the physics and the rules see: collider shapes and where they stand, and the bones.
  auto body = [&] {
    std::vector<float> values;
    auto add = [&](vec3 v) { values.insert(values.end(), {v.x, v.y, v.z}); };
    for (auto* c : root.getComponentsInChildren<engine::Collider>(true)) {
      add(c->center());
      add(c->size());
      values.push_back(c->radius());
      add(c->transform().position());
    }
    for (auto* r : root.getComponentsInChildren<engine::Rigidbody>(true))
      add(r->transform().position());
    add(figure.rightHandTarget->transform().position());
    return values;
  };
  const std::vector<float> level1Body = body();
  ASSERT_GE(level1Body.size(), 3u * 10);
  Extent below{};
  for (int level = 0; level < Basketballer::kLevels; ++level) {
    SCOPED_TRACE(level);
    figure.level = level;
    figure.SetLevel();
    const Extent drawn = extent();
    EXPECT_GT(drawn.width, below.width);
    EXPECT_GT(drawn.top, below.top);
    below = drawn;
    EXPECT_EQ(body(), level1Body);
  }
}

TEST_F(CourtContentTest, TheRigRaisesTheShootingArmAndTheMissTextPopsUpAndFades) {
  Basketballer& figure = *figureOn(7);
  auto& animator = *figure.getComponent<engine::Animator>();
  const float headY = figure.head->transform().position().y;
  EXPECT_LT(figure.rightHandTarget->transform().position().y, headY - 1.0f);
  animator.play("Shoot0");
  frames(27);  // 0.45 s: the arms at their highest, the figure off the floor
  EXPECT_GT(figure.rightHandTarget->transform().position().y, figure.head->transform().position().y);
  EXPECT_GT(figure.head->transform().position().y, headY);

  auto* missText = figure.missText->getComponentInChildren<engine::Text>();
  const float restY = figure.missText->transform().localPosition().y;
  EXPECT_EQ(missText->color.a, 0.0f);
  figure.missText->getComponent<engine::Animator>()->setTrigger("miss");
  frames(24);
  EXPECT_EQ(missText->color.a, 1.0f);
  EXPECT_GT(figure.missText->transform().localPosition().y, restY);
  frames(60);
  EXPECT_EQ(missText->color.a, 0.0f);
}
