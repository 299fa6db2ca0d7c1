// The dunk show on the shipped court as the player sees it: every figure sinks with the others,
// and at no frame of the show does a figure (body, head or level badge) stand between the camera
// and the rim, on an empty court, a full one, or one of top-level figures.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/Ui.h"
#include "game/content/ShippedCourtFixture.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"
#include "game/economy/DunkControl.h"

using namespace game;
using engine::vec3;

namespace {

struct DunkView : test::StoredCourtFixture {
  // A figure with its badge takes at most this much room around its feet (a figure of the top
  // level is drawn with a crown, its badge floats over its head).
  static constexpr float kFigureRadius = 1.2f;
  static constexpr float kFigureTop = 4.5f;

  // The first figure on the way from the dunk view to the rim, as text; empty when the view is
  // clear. The rim counts from just short of it (its own net and the balls are no figures).
  std::string blocker() {
    const vec3 eye = DunkControl::Instance(engine.scene())->cm2->transform().position();
    const vec3 rim = control().wiring.hoop->transform().position();
    for (const auto& ref : control().players()) {
      const Basketballer* figure = ref.get();
      if (!Basketballer::IsLive(figure)) continue;
      const vec3 feet = figure->transform().position();
      for (int i = 0; i <= 100; ++i) {
        const vec3 p = glm::mix(eye, rim, float(i) / 100.0f * 0.95f);
        const float side = glm::length(engine::vec2{p.x - feet.x, p.z - feet.z});
        if (side < kFigureRadius && p.y > feet.y - 0.5f && p.y < feet.y + kFigureTop)
          return "a level-" + std::to_string(figure->level) + " figure at (" +
                 std::to_string(feet.x) + ", " + std::to_string(feet.y) + ", " +
                 std::to_string(feet.z) + ")";
      }
    }
    return "";
  }
};

TEST_F(DunkView, NoFigureStandsBetweenTheCameraAndTheRimAndEveryFigureSinks) {
  std::map<size_t, int> full, top;
  for (size_t i = 0; i < 30; ++i) {
    full[i] = int(i % 8);
    top[i] = 7;
  }
  for (const auto& [name, court] : {std::pair<std::string, std::map<size_t, int>>{"empty", {}},
                                    {"full", full}, {"all of the top level", top}}) {
    SCOPED_TRACE(name);
    storeCourt(court);
    ASSERT_TRUE(engine.ui().click("TapToPlayButton"));
    frames(2);
    DunkControl& dunk = *DunkControl::Instance(engine.scene());
    std::map<const Basketballer*, float> standing;
    for (const auto& ref : control().players())
      if (Basketballer* figure = ref.get()) standing[figure] = figure->transform().position().y;
    dunk.IncreaseBar(dunk.neededCash() + 1.0f);
    std::string blocked;
    int frame = 0;
    for (; dunk.isDunkActive && frame < 20 * 60; ++frame) {
      frames(1);
      if (blocked.empty() && dunk.isDunkActive) {
        blocked = blocker();
        if (!blocked.empty()) blocked += " at frame " + std::to_string(frame);
      }
      if (frame == int(2.2 * 60)) {
        for (const auto& [figure, y] : standing)
          EXPECT_LT(figure->transform().position().y, y + DunkControl::kFiguresDownY + 0.1f)
              << "a level-" << figure->level << " figure has not sunk";
      }
    }
    EXPECT_GT(frame, int(2.2 * 60));
    EXPECT_EQ(blocked, "");
    // Back up when the show ends (a busy court's next show may follow at once): each stands
    // where it stood.
    for (int i = 0; i < 10 * 60 && dunk.showRunning(); ++i) frames(1);
    for (const auto& [figure, y] : standing)
      EXPECT_NEAR(figure->transform().position().y, y, 0.01f) << figure->level;
  }
}

}  // namespace
