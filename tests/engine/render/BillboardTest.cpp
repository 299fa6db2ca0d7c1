#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

using namespace engine;

// A camera-facing canvas is drawn exactly as a canvas turned to the eye by its transform would
// be, under a parent that is moved, turned and scaled; a plain one as its transform stands.
TEST(Billboard, DrawsACameraFacingCanvasAsIfTurnedToTheEye) {
  Engine engine{EngineOptions{}};
  Canvas* canvas = nullptr;
  engine.scene().load([&](Scene& s) {
    Object& figure = s.createObject("Figure");
    figure.transform().setPosition({2, 0, 5});
    figure.transform().setLocalEulerAngles({0, 180, 10});
    figure.transform().setLocalScale(vec3{1.4f});
    Object& badge = s.createObject("Badge", &figure.transform());
    badge.transform().setLocalPosition({0, 2.5f, 0});
    badge.transform().setLocalScale(vec3{0.01f});
    canvas = &badge.addComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
  });
  const vec3 eye{-3, 9, -12};
  const glm::mat4 unturned = canvas->transform().localToWorld();
  EXPECT_EQ(canvas->drawnMatrix(eye), unturned);

  canvas->facesCamera = true;
  const glm::mat4 drawn = canvas->drawnMatrix(eye);
  EXPECT_EQ(canvas->transform().localToWorld(), unturned) << "drawing turned the transform";
  canvas->transform().lookAt(eye, kUp);
  const glm::mat4 turned = canvas->transform().localToWorld();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(drawn[c][r], turned[c][r], 1e-6f) << c << "," << r;
}
