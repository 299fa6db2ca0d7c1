// The aim line: its points and markers, the raised control point, hiding, and the rule that the
// first manager is the only one.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/court/AimLineManager.h"

using namespace game;

namespace {

struct AimLineTest : ::testing::Test {
  engine::Engine engine{engine::EngineOptions{}};
  AimLineManager* aim = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::Ref<engine::Object> second;

  void load(float vertexCount, bool twoManagers = false) {
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& o = s.createObject("AimLine");
      o.setActive(false);
      line = &o.addComponent<engine::LineRenderer>();
      aim = &o.addComponent<AimLineManager>();
      aim->_lineRenderer = *line;
      aim->startPoint = s.createObject("Start");
      aim->peakPoint = s.createObject("Peak");
      aim->endPoint = s.createObject("End");
      aim->endPoint->transform().setPosition({4, 0, 8});
      aim->vertexCount = vertexCount;
      aim->point2YPosition = 2;
      aim->spherePrefab = {"Marker", [](engine::Object&) {}};
      o.setActive(true);
      if (twoManagers) {
        engine::Object& another = s.createObject("AnotherAimLine");
        another.addComponent<AimLineManager>();
        second = another;
      }
    });
    engine.runFrame(engine::kHeadlessFrame);
  }
};

}  // namespace

TEST_F(AimLineTest, FourSegmentsGiveFivePointsAndFourMarkers) {
  load(4);
  ASSERT_EQ(aim->sphereList.size(), 4u);
  for (auto& marker : aim->sphereList) EXPECT_FALSE(marker->activeSelf());  // until a line
  aim->SetLine();
  EXPECT_EQ(aim->peakPoint->transform().position(), engine::vec3(2, 2, 4));
  ASSERT_EQ(aim->pointList.size(), 5u);
  EXPECT_EQ(aim->pointList[0], engine::vec3(0, 0, 0));
  EXPECT_EQ(aim->pointList[2], engine::vec3(2, 1, 4));  // the middle of the arc
  EXPECT_EQ(aim->pointList[4], engine::vec3(4, 0, 8));
  EXPECT_EQ(line->positions, aim->pointList);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(aim->sphereList[i]->activeSelf());
    EXPECT_EQ(aim->sphereList[i]->transform().position(), aim->pointList[i]);
  }

  aim->HideLine();
  EXPECT_EQ(line->positionCount(), 0);
  for (auto& marker : aim->sphereList) EXPECT_FALSE(marker->activeSelf());
}

TEST_F(AimLineTest, StepsSummedInSinglePrecisionMayMissTheEnd) {
  // Ten steps of 0.1f add up to just over 1: the end point is not part of the arc.
  load(10);
  aim->SetLine();
  EXPECT_EQ(aim->pointList.size(), 10u);
  EXPECT_EQ(aim->sphereList.size(), 10u);
  // 3.5 segments: four markers, rounded up, and as many points.
  load(3.5f);
  aim->SetLine();
  EXPECT_EQ(aim->sphereList.size(), 4u);
  EXPECT_EQ(aim->pointList.size(), 4u);
  // No segments at all draws the start alone, instead of never ending.
  load(0);
  aim->SetLine();
  EXPECT_EQ(aim->pointList.size(), 1u);
  EXPECT_TRUE(aim->sphereList.empty());
}

TEST_F(AimLineTest, ASecondManagerRemovesItsOwnObject) {
  load(4, true);
  EXPECT_FALSE(second);  // destroyed at the end of the first frame
  EXPECT_TRUE(aim->alive());
  EXPECT_EQ(AimLineManager::Instance(engine.scene()).get(), aim);
}
