#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

Draw ui(int first, int count, float scale = 1.0f) {
  return {DrawKind::ScreenUi, 0, 0, first, count, glm::mat4(scale)};
}

// Draws merge only when the second carries on exactly where the first ends, with the same kind,
// mode, mesh and transform; anything else would draw the wrong vertices or the wrong way.
TEST(DrawList, MergesOnlyADrawThatCarriesOn) {
  struct Case {
    const char* what;
    Draw second;
    size_t draws;
  };
  const Case cases[] = {
      {"the next vertices", ui(6, 12), 1},
      {"a gap", ui(12, 6), 2},
      {"an overlap", ui(3, 6), 2},
      {"another transform", ui(6, 6, 2.0f), 2},
      {"another kind", {DrawKind::WorldUi, 0, 0, 6, 6, glm::mat4(1.0f)}, 2},
      {"another mode", {DrawKind::ScreenUi, 3, 0, 6, 6, glm::mat4(1.0f)}, 2},
      {"another mesh", {DrawKind::ScreenUi, 0, 1, 6, 6, glm::mat4(1.0f)}, 2},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.add(ui(0, 6));
    list.add(c.second);
    ASSERT_EQ(list.draws.size(), c.draws) << c.what;
    if (c.draws == 1) {
      EXPECT_EQ(list.draws[0].count, 18) << c.what;
    }
  }
}

// Equal lists draw the same picture; any change to what is drawn or where makes them differ.
TEST(DrawList, EqualOnlyWhenThePictureWouldBe) {
  auto frame = [] {
    DrawList list;
    list.width = 540;
    list.height = 960;
    list.samples = 4;
    list.ui.push_back(UiVertex{{1, 2, 0}, {0, 0}, Color{1.0f}, {}, {}, {}});
    list.instances.push_back(MeshInstance{glm::mat4(1.0f), glm::mat3(1.0f), Color{1.0f}, {}});
    list.add(ui(0, 1));
    return list;
  };
  const DrawList a = frame();
  EXPECT_TRUE(a == frame());
  DrawList b = frame();
  b.ui[0].pos.x += 0.5f;
  EXPECT_FALSE(a == b) << "a moved vertex";
  b = frame();
  b.instances[0].color.g = 0.5f;
  EXPECT_FALSE(a == b) << "a recoloured mesh";
  b = frame();
  b.lights.spotCount = 1;
  EXPECT_FALSE(a == b) << "a light";
  b = frame();
  b.width = 1080;
  EXPECT_FALSE(a == b) << "another size";
  b = frame();
  b.add(ui(1, 0, 2.0f));
  EXPECT_FALSE(a == b) << "one more draw";
  b = frame();
  b.clear();
  b.add(ui(0, 1));
  EXPECT_FALSE(a == b) << "cleared vertices";
}

}  // namespace
}  // namespace engine
