// Money stacks: the grid a holder lays out, the settings' validation, the pool, and where each
// requested bill goes, also when the pool or the grid has run out.
#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"
#include "game/assets/GameAssets.h"
#include "game/economy/Money.h"
#include "game/economy/MoneyHolder.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/MoneySettings.h"
#include "support/Frames.h"

using namespace game;

namespace {

struct MoneyStackTest : ::testing::Test, support::FrameSteps<MoneyStackTest> {
  MoneySettings settings;
  engine::Engine engine{engine::EngineOptions{}};
  MoneyManager* manager = nullptr;
  MoneyHolder* holder = nullptr;

  MoneyStackTest() {
    settings.moneyPrefab = {"Bill", [](engine::Object& o) { o.addComponent<Money>(); }};
    settings.offset = {0.2f, 0.05f, 0.3f};
    settings.horizontalAmount = 2;
    settings.verticalAmount = 3;
    settings.forwardAmount = 2;
    settings.spawnAmount = 10;
    settings.OnValidate();
  }
  void load() {
    engine.scene().load([&](engine::Scene& s) {
      manager = &s.createObject("MoneyManager").addComponent<MoneyManager>();
      manager->moneySettings = &settings;
      engine::Object& pile = s.createObject("Pile");
      pile.transform().setPosition({3, 0, 5});
      holder = &pile.addComponent<MoneyHolder>();
      holder->moneySettings = &settings;
    });
  }
  engine::vec3 fromHolder(size_t i) const {
    return holder->positionPosList.at(i)->transform().position() - holder->transform().position();
  }
};

}  // namespace

TEST_F(MoneyStackTest, ValidationNamesTheGridAndRaisesThePoolToIt) {
  EXPECT_EQ(settings.Info, "Total pos amount is 12");
  EXPECT_EQ(settings.spawnAmount, 12);
  settings.spawnAmount = 20;
  settings.OnValidate();
  EXPECT_EQ(settings.spawnAmount, 20);  // never lowered
}

TEST(MoneySettingsAsset, ValidatedWhenLoadedAndAGridPastTheCapIsRefused) {
  // Writes one settings asset whose JSON ends with the given counts, then loads it. A refused load
  // throws out of the lambda; otherwise the database is returned and read after the directory
  // object has gone out of scope.
  auto load = [](const std::string& counts) {
    engine::test::TempDir dir;
    engine::test::writeText(dir / "Stack.json",
                            R"({"type": "MoneySettings", "name": "Stack", "offset": [0.2, 0.05, 0.3],
                                "optimizedSpawn": false, )" + counts + "}");
    auto db = std::make_unique<engine::AssetDatabase>();
    registerGameAssets(*db);
    db->load(dir.path());
    return db;
  };
  // Nothing here calls OnValidate, so the load itself has to raise 10 to 12 and fill in Info.
  auto db = load(R"("spawnAmount": 10, "horizontalAmount": 2, "verticalAmount": 3, "forwardAmount": 2)");
  const auto& settings = db->get<MoneySettings>("Stack");
  EXPECT_EQ(settings.Info, "Total pos amount is 12");
  EXPECT_EQ(settings.spawnAmount, 12);

  // Counts whose product would not even fit the count stop the load instead.
  for (const char* counts :
       {R"("spawnAmount": 1, "horizontalAmount": 100000, "verticalAmount": 100000, "forwardAmount": 1)",
        R"("spawnAmount": 100000, "horizontalAmount": 2, "verticalAmount": 3, "forwardAmount": 2)"}) {
    // The first case asks for 10,000,000,000 positions, far past a 32-bit int. The second has a
    // grid of just 12, but its spawnAmount of 100000 is refused too.
    SCOPED_TRACE(counts);
    EXPECT_THROW(load(counts), engine::AssetError);
  }
}

TEST_F(MoneyStackTest, TheGridIsColumnsThenRowsThenLines) {
  load();
  frames(1);
  ASSERT_EQ(holder->positionPosList.size(), 12u);
  ASSERT_EQ(holder->transform().childCount(), 2);
  for (int line = 0; line < 2; ++line) {
    engine::Transform& l = holder->transform().child(line);
    EXPECT_EQ(l.object().name(), "[" + std::to_string(line) + "]Line");
    ASSERT_EQ(l.childCount(), 6);
    // The name carries the column alone, so 0Pos and 1Pos repeat for each of the three rows and a
    // name does not identify a position within its line.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l.child(i).object().name(), std::to_string(i % 2) + "Pos");
  }
  auto near = [](engine::vec3 a, engine::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); };
  EXPECT_TRUE(near(fromHolder(1), {0.2f, 0, 0}));
  EXPECT_TRUE(near(fromHolder(2), {0, 0.05f, 0}));
  EXPECT_TRUE(near(fromHolder(5), {0.2f, 0.1f, 0}));
  EXPECT_TRUE(near(fromHolder(6), {0, 0, 0.3f}));  // the seventh: the next line's first
  EXPECT_TRUE(near(fromHolder(11), {0.2f, 0.1f, 0.3f}));
}

// One bill exists right after the load, and five physics steps make it six. The next 60 frames
// have time for about fifty more, but the list stops at the 12 of spawnAmount.
TEST_F(MoneyStackTest, ThePoolFillsOneBillPerPhysicsStep) {
  load();
  EXPECT_EQ(manager->spawnedMoneyPrefabList.size(), 1u);
  frames(6);  // 0.1 s: five steps of 0.02 s
  EXPECT_EQ(manager->spawnedMoneyPrefabList.size(), 6u);
  frames(60);
  EXPECT_EQ(manager->spawnedMoneyPrefabList.size(), 12u);
  for (auto& bill : manager->spawnedMoneyPrefabList) EXPECT_FALSE(bill->object().activeSelf());
  // A reset empties the list itself, so GetMoney has nothing to hand out and returns null.
  manager->ResetObjectPool();
  EXPECT_TRUE(manager->spawnedMoneyPrefabList.empty());
  EXPECT_EQ(manager->GetMoney(), nullptr);
}

// Spawn works at once: no frame runs between the requests, yet the n-th bill is already active and
// parented to the n-th position.
TEST_F(MoneyStackTest, BillsFillThePositionsInListOrderAndARequestBeyondDoesNothing) {
  load();
  frames(60);
  for (size_t n = 0; n < 12; ++n) {
    holder->Spawn();
    Money& bill = *manager->spawnedMoneyPrefabList.at(n);
    EXPECT_TRUE(bill.object().activeSelf());
    EXPECT_EQ(bill.transform().parent(), &holder->positionPosList[n]->transform()) << n;
  }
  frames(70);  // the pop-ins end where the bills were placed, at their full size
  Money& first = *manager->spawnedMoneyPrefabList.front();
  EXPECT_NEAR(first.transform().localPosition().y, 0.0f, 1e-5f);
  EXPECT_NEAR(first.transform().localScale().x, 1.0f, 1e-5f);

  // The grid is full and the pool empty: a thirteenth request places nothing.
  EXPECT_EQ(holder->GetCurrentTransform(), nullptr);
  EXPECT_EQ(manager->GetMoney(), nullptr);
  // Had this request placed a bill anyway, some position would end up with two children instead of
  // one.
  holder->Spawn();
  frames(1);
  for (size_t n = 0; n < 12; ++n)
    EXPECT_EQ(holder->positionPosList[n]->transform().childCount(), 1) << n;
}

TEST_F(MoneyStackTest, AGridWithoutBillsLeftGetsNothingAndAGoneHolderIsReplaced) {
  settings.spawnAmount = 12;
  load();
  frames(60);
  // Empty the pool before the grid is full: the request finds no bill and does nothing.
  for (auto& bill : manager->spawnedMoneyPrefabList) bill->object().setActive(true);
  // With every bill active the pool counts as empty, so the first position stays free and is still
  // the one offered next.
  manager->Spawn(*holder);
  EXPECT_NE(holder->GetCurrentTransform(), nullptr);
  EXPECT_EQ(holder->positionPosList[0]->transform().childCount(), 0);

  // Being inactive is what makes a bill available again; no call to the manager is needed.
  for (auto& bill : manager->spawnedMoneyPrefabList) bill->object().setActive(false);
  // A request for a holder that is gone goes to any holder of the scene.
  engine::Object& other = engine.scene().createObject("Other");
  auto& spare = other.addComponent<MoneyHolder>();
  // The spare holder is destroyed and a frame is run, which leaves the pile's holder as the only
  // one the null request below can reach.
  engine.scene().destroy(spare.object());
  frames(1);
  manager->Spawn(engine::Ref<MoneyHolder>(nullptr));
  EXPECT_EQ(holder->positionPosList[0]->transform().childCount(), 1);
}
