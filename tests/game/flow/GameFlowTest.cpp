// Levels, the game-state flags, the finish screens and the game events.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/flow/Actions.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/ConfettiManager.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "support/Frames.h"

using namespace game;

namespace {

// Drives the level, flag and screen managers of a small hand-built scene and checks what they
// store, spawn and show. Tests call load() before touching the fixture's pointers, which lead into
// the scene it builds, and call it again to start over. The engine stays the same across loads and
// keeps its stored values, so a value written before load() is there when the level manager
// starts. Arenas and the player are named templates with empty builders, so the object name alone
// tells which one was spawned.
struct FlowScene : ::testing::Test, support::FrameSteps<FlowScene> {
  engine::Engine engine{engine::EngineOptions{}};
  GameManager* game = nullptr;
  LevelManager* levels = nullptr;
  CanvasManager* screens = nullptr;
  engine::ParticleBurst* confetti = nullptr;
  engine::Panel* finishGroup = nullptr;

  // Runs one frame after building, because the level is spawned and the label written only once
  // the components have started. With `withPlayer` false the player template stays unset.
  void load(bool withPlayer = true) {
    engine.scene().load([&](engine::Scene& s) {
      engine::Object& managers = s.createObject("Managers");
      game = &managers.addComponent<GameManager>();
      auto& confettiManager = managers.addComponent<ConfettiManager>();
      confetti = &s.createObject("Confetti").addComponent<engine::ParticleBurst>();
      confettiManager.confettiParticlesList = {*confetti};
      levels = &managers.addComponent<LevelManager>();
      for (const char* name : {"Arena0", "Arena1", "Arena2"})
        levels->levelPrefabList.push_back({name, [](engine::Object&) {}});
      if (withPlayer) levels->playerPrefab = {"Player", [](engine::Object&) {}};

      engine::Object& canvas = s.createObject("Canvas");
      screens = &canvas.addComponent<CanvasManager>();
      auto panel = [&](const char* name, engine::Object& parent) -> engine::Object& {
        engine::Object& o = s.createObject(name, &parent.transform());
        // Panels start hidden, so one found active later was switched on after this point.
        o.setActive(false);
        return o;
      };
      screens->mainMenuRect = panel("Menu", canvas);
      screens->inGameRect = panel("InGame", canvas);
      screens->inGameRect->setActive(true);
      engine::Object& finish = panel("Finish", canvas);
      finishGroup = &finish.addComponent<engine::Panel>();
      screens->finishRect = finish;
      screens->winPanel = panel("Win", finish);
      screens->failPanel = panel("Fail", finish);
      screens->levelText = s.createObject("LevelText").addComponent<engine::Text>();
    });
    frames(1);
  }
  // Returns an empty name when no level stands, so a comparison fails with a readable message
  // instead of following a null pointer.
  std::string spawned() const {
    engine::Object* level = levels->currentLevel.get();
    return level ? level->name() : "";
  }
};

}  // namespace

// The arena is the stored level wrapped into the three templates: 7 leaves 1, while -4 counts from
// the end and gives 2. The label shows the stored level plus one, and at the top of the int range
// that sum no longer fits an int, so it has to be worked out in a wider type.
TEST_F(FlowScene, TheStoredLevelPicksItsArenaAndLabel) {
  struct Case {
    int stored;
    const char* arena;
    const char* label;
  };
  // Negative levels (left by going back from level 0) count from the end of the list.
  for (Case c : {Case{0, "Arena0", "Level 1"}, Case{7, "Arena1", "Level 8"},
                 Case{-1, "Arena2", "Level 0"}, Case{-4, "Arena2", "Level -3"},
                 Case{std::numeric_limits<int>::max(), "Arena1", "Level 2147483648"},
                 Case{std::numeric_limits<int>::min(), "Arena1", "Level -2147483647"}}) {
    SCOPED_TRACE(c.stored);
    engine.prefs().setInt("Level", c.stored);
    load();
    EXPECT_EQ(spawned(), c.arena);
    EXPECT_EQ(screens->levelText->text, c.label);
    EXPECT_EQ(levels->level, c.stored);
    EXPECT_EQ(engine.prefs().getInt("Level"), c.stored) << "the stored value is kept";
  }
}

// With nothing stored the level counts as 0, so two NextLevel() calls store 1 and then 2. Each
// value is read straight after its call with no frame in between, which means storing can't be put
// off to a later frame.
TEST_F(FlowScene, LevelChangesAreStoredBeforeTheRespawn) {
  load();
  std::vector<int> storedAtSpawn;
  levels->NextLevel();
  storedAtSpawn.push_back(engine.prefs().getInt("Level"));
  levels->NextLevel();
  storedAtSpawn.push_back(engine.prefs().getInt("Level"));
  EXPECT_EQ(storedAtSpawn, (std::vector<int>{1, 2}));
  EXPECT_EQ(spawned(), "Arena2");
  // Takes the level as the label shows it, one more than the stored value: 5 stores 4, and 4
  // wrapped into three templates is Arena1.
  levels->SetLevelWithInput(5);
  EXPECT_EQ(engine.prefs().getInt("Level"), 4);
  EXPECT_EQ(spawned(), "Arena1");
  EXPECT_EQ(screens->levelText->text, "Level 5");
  levels->PreviousLevel();
  EXPECT_EQ(engine.prefs().getInt("Level"), 3);
}

// The steps share one scene and run in order, each starting from the value the last one left. At
// either end a further step leaves the value where it is instead of overflowing: converting the
// lowest int to a stored level would need one less than an int can hold.
TEST_F(FlowScene, LevelChangesStopAtTheEndsOfTheIntRange) {
  constexpr int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  load();
  struct Step {
    std::function<void()> change;
    int stored;
  };
  for (const Step& step :
       {Step{[&] { levels->SetLevelWithInput(lowest); }, lowest},
        Step{[&] { levels->PreviousLevel(); }, lowest},
        Step{[&] { levels->SetLevelWithInput(highest); }, highest - 1},
        Step{[&] { levels->NextLevel(); }, highest}, Step{[&] { levels->NextLevel(); }, highest}}) {
    step.change();
    EXPECT_EQ(engine.prefs().getInt("Level"), step.stored);
  }
  EXPECT_EQ(screens->levelText->text, "Level 2147483648");
}

TEST_F(FlowScene, RestartRebuildsTheLevelAndThePlayerWithoutChangingTheStoredLevel) {
  load();
  // An engine::Ref turns empty once its object is destroyed, which is how the checks below tell
  // that the old level and player are gone.
  engine::Ref<engine::Object> oldLevel = levels->currentLevel, oldPlayer = levels->player;
  ASSERT_TRUE(oldLevel && oldPlayer);
  screens->RestartGame();
  frames(1);
  EXPECT_FALSE(oldLevel) << "destroyed at the end of the frame";
  EXPECT_FALSE(oldPlayer);
  EXPECT_TRUE(levels->currentLevel && levels->player);
  // One level and one player. A count of four would mean the restart had added to the list without
  // dropping the old entries.
  EXPECT_EQ(levels->currentLevelObjectsList.size(), 2u);
  // Neither the first spawn nor the restart writes the level; only a level change does.
  EXPECT_FALSE(engine.prefs().hasKey("Level"));
  levels->ResetLevel();
  EXPECT_TRUE(levels->currentLevelObjectsList.empty());
}

TEST_F(FlowScene, WinAndFailShowTheirPanelAndFadeTheFinishIn) {
  struct Case {
    bool win;
  };
  // Each pass loads a new scene, so the flags, panels and fade of the win can't leak into the
  // fail.
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.win);
    load();
    int completed = 0, failed = 0;
    auto a = Actions::OnGameCompleted(engine.scene()).subscribe([&] { ++completed; });
    auto b = Actions::OnGameFailed(engine.scene()).subscribe([&] { ++failed; });
    if (c.win)
      game->LevelComplete();
    else
      game->LevelFail();
    // The handlers refer to counters that end with this pass of the loop, so they are removed
    // before the counters go.
    Actions::OnGameCompleted(engine.scene()).unsubscribe(a);
    Actions::OnGameFailed(engine.scene()).unsubscribe(b);
    EXPECT_EQ(completed, c.win ? 1 : 0);
    EXPECT_EQ(failed, c.win ? 0 : 1);
    EXPECT_EQ(game->isWin, c.win);
    EXPECT_EQ(game->isFail, !c.win);
    EXPECT_TRUE(game->isFinished && !game->isStarted);
    EXPECT_EQ(confetti->isPlaying(), c.win);
    EXPECT_EQ(screens->winPanel->activeSelf(), c.win);
    EXPECT_EQ(screens->failPanel->activeSelf(), !c.win);
    EXPECT_FALSE(screens->inGameRect->activeSelf());
    EXPECT_TRUE(screens->finishRect->activeSelf());
    EXPECT_FLOAT_EQ(finishGroup->alpha, 0.0f);
    // The fade starts at 0 in the same call that ends the game. After 45 frames it must be
    // partway, and after 91 in all it must be done, so changing the fade's length means changing
    // these counts.
    frames(45);
    EXPECT_GT(finishGroup->alpha, 0.0f);
    EXPECT_LT(finishGroup->alpha, 1.0f);
    frames(46);
    EXPECT_FLOAT_EQ(finishGroup->alpha, 1.0f);
    // A new level clears the confetti.
    levels->SetLevel();
    EXPECT_FALSE(confetti->isPlaying());
  }
}

TEST_F(FlowScene, StartAndFinishFlags) {
  load();
  EXPECT_EQ(engine.time().targetFrameRate(), 60);
  EXPECT_TRUE(engine.screen().neverSleep);
  // A win followed by a plain finish sets up the flags that the start below has to clear.
  game->LevelComplete();
  game->FinishTheGame();
  EXPECT_TRUE(game->isWin) << "finishing keeps the earlier win";
  int started = 0;
  auto s = Actions::OnGameStarted(engine.scene()).subscribe([&] { ++started; });
  screens->TapToPlayButtonClick();
  Actions::OnGameStarted(engine.scene()).unsubscribe(s);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(game->isStarted);
  EXPECT_FALSE(game->isFinished || game->isWin || game->isFail);
}

TEST_F(FlowScene, GameEventsListensOnlyWhileEnabled) {
  load();
  engine::Scene& scene = engine.scene();
  auto& events = scene.createObject("Events").addComponent<GameEvents>();
  // Checked without running a frame: the component subscribes as soon as it is added, and it is
  // the one listener of each event.
  for (auto* event : {&Actions::OnGameStarted, &Actions::OnGameCompleted, &Actions::OnGameFailed})
    EXPECT_EQ(event(scene).size(), 1u);
  game->StartGame();  // runs the empty handler
  events.setEnabled(false);
  EXPECT_TRUE(Actions::OnGameStarted(scene).empty());
}

TEST_F(FlowScene, EachEngineHasItsOwnGameEvents) {
  load();
  // Both counters are declared outside the inner block, because the handler left on the other
  // engine refers to one of them until that engine is gone.
  int heard = 0, heardElsewhere = 0;
  auto mine = Actions::OnGameStarted(engine.scene()).subscribe([&] { ++heard; });
  {
    // Another game in the same process, which leaves a handler behind when it goes.
    engine::Engine other{engine::EngineOptions{}};
    GameManager* otherGame = nullptr;
    other.scene().load([&](engine::Scene& s) {
      engine::Object& managers = s.createObject("Managers");
      otherGame = &managers.addComponent<GameManager>();
      managers.addComponent<GameEvents>();
    });
    Actions::OnGameStarted(other.scene()).subscribe([&] { ++heardElsewhere; });
    game->StartGame();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardElsewhere, 0);
    otherGame->StartGame();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardElsewhere, 1);
    // The GameEvents component and the handler subscribed above.
    EXPECT_EQ(Actions::OnGameStarted(other.scene()).size(), 2u);
  }
  game->StartGame();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(heardElsewhere, 1) << "the leftover went with its engine";
  Actions::OnGameStarted(engine.scene()).unsubscribe(mine);
  EXPECT_TRUE(Actions::OnGameStarted(engine.scene()).empty());
}

TEST_F(FlowScene, NoTemplatesSpawnNothing) {
  load(false);
  // The first load has already spawned a level, so SetLevel() must clear that one away and then
  // stop, with no template to pick. The label is left alone too.
  levels->levelPrefabList.clear();
  screens->levelText->text = "kept";
  levels->SetLevel();
  EXPECT_TRUE(levels->currentLevelObjectsList.empty());
  EXPECT_EQ(screens->levelText->text, "kept");
}
