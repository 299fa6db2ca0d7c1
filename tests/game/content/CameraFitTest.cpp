// The court's camera fits every phone, from a tall 9:22 to a 3:4 tablet: seen through the main
// camera's world-to-screen (what the driver reports as slot screen points), every slot's tile, a
// figure standing on the outer slots and the whole backboard lie inside the screen, clear of the
// HUD's top band (the pills and the reward track) and of the buy buttons below.
#include <gtest/gtest.h>

#include <string>

#include "ShippedCourtFixture.h"
#include "engine/camera/CameraRig.h"
#include "engine/ui/Ui.h"
#include "game/content/CourtLayout.h"

namespace game::test {
namespace {

using engine::vec3;

struct CameraFitTest : ShippedCourtFixture {
  void showOn(int width, int height) {
    engine.screen().width = width;
    engine.screen().height = height;
    engine.scene().reload();
    frames(2);
    ASSERT_TRUE(engine.ui().click("TapToPlayButton"));
    frames(2);
  }
  // An element by its path from a named HUD object ("RewardTrack/Back").
  engine::UiRect rectOf(const std::string& path) {
    const size_t slash = path.find('/');
    engine::Object* o = engine.scene().findObject(path.substr(0, slash), true);
    if (o && slash != std::string::npos)
      if (engine::Transform* child = o->transform().find(path.substr(slash + 1))) o = &child->object();
    EXPECT_NE(o, nullptr) << path;
    auto layout = o ? engine.ui().layoutOf(*o) : std::nullopt;
    EXPECT_TRUE(layout.has_value()) << path;
    return layout ? layout->rect : engine::UiRect{};
  }
};

TEST_F(CameraFitTest, TheCourtAndTheHoopFitBetweenTheHudsBandsOnEveryScreen) {
  struct Size {
    int width, height;
  };
  for (Size size : {Size{390, 844}, Size{360, 800}, Size{412, 915}, Size{768, 1024},
                    Size{1080, 1920}, Size{1080, 2640}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    showOn(size.width, size.height);
    engine::Camera& camera = *engine::Camera::main(engine.scene());
    const float w = float(size.width), h = float(size.height);
    const float margin = 0.02f * w;
    // The lowest drawn edge of the top band and the highest of the bottom one.
    float top = h, bottom = 0;
    for (const char* name :
         {"Money", "LevelPill", "SettingsButton", "RewardTrack/Back", "RewardTrack/Icons"})
      top = std::min(top, rectOf(name).min.y);
    for (const char* name : {"BuyButton", "SpeedUpgradeButton", "IncomeUpgradeButton"})
      bottom = std::max(bottom, rectOf(name).max.y);
    ASSERT_LT(bottom, top);

    auto expectInside = [&](vec3 world, float above, float below, const char* what) {
      const vec3 p = camera.worldToScreenPoint(world);
      EXPECT_GT(p.z, 0) << what;
      EXPECT_GE(p.x, margin) << what << " at " << p.x;
      EXPECT_LE(p.x, w - margin) << what << " at " << p.x;
      EXPECT_GE(p.y, above) << what << " at " << p.y;
      EXPECT_LE(p.y, below) << what << " at " << p.y;
    };
    constexpr float tile = 1.05f;
    for (int row = 0; row < court::kRows; ++row)
      for (int column = 0; column < court::kColumns; ++column) {
        const vec3 at{court::columnX(column), 0, court::rowZ(row)};
        for (vec3 edge : {vec3{-tile, 0, 0}, vec3{tile, 0, 0}, vec3{0, 0, -tile}, vec3{0, 0, tile}})
          expectInside(at + edge, bottom, top, "a slot's tile");
        // A figure on it, head and shoulders, stays on the screen.
        expectInside(at + vec3{0, 3.7f, 0}, 0, h, "a figure's head");
      }
    const vec3 rim = GameControl::Instance(engine.scene())->wiring.hoop->transform().position();
    expectInside(rim, bottom, top, "the rim");
    for (float x : {-1.44f, 1.44f})
      expectInside({x, court::kRimHeight + 1.8f, rim.z + 0.94f}, bottom, top, "the backboard's top");
  }
}

TEST_F(CameraFitTest, NarrowerScreensWidenTheLensAndATabletNeedsNoMoreThanTheReference) {
  engine::CameraRig& rig = *engine.scene().findFirst<engine::CameraRig>();
  const float reference = rig.fieldOfViewFor(1080, 1920);
  // The reference already widens past the rig's lens: there the backboard reached behind the
  // reward track.
  EXPECT_GT(reference, rig.fieldOfView);
  EXPECT_FLOAT_EQ(rig.fieldOfViewFor(768, 1024), reference);
  EXPECT_GT(rig.fieldOfViewFor(390, 844), reference);
  EXPECT_GT(rig.fieldOfViewFor(1080, 2640), rig.fieldOfViewFor(390, 844));
  // The view takes the fitted lens.
  const float fitted = rig.fieldOfViewFor(390, 844);
  showOn(390, 844);
  EXPECT_FLOAT_EQ(engine::Camera::main(engine.scene())->fieldOfView, fitted);
}

}  // namespace
}  // namespace game::test
