// The data-asset host: first-call order, update intervals, and the list it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/util/SOProMono.h"
#include "support/Frames.h"

using namespace game;

namespace {

// Runs a data-asset host through real engine frames and compares the hook calls its assets receive
// with an expected list. The assets write each call, prefixed with their name, to this one
// journal, so calls from different assets can be checked in a single order. A test loads a scene
// with a host, steps frames, then reads the journal, clearing it midway when earlier calls would
// blur the next check.
std::vector<std::string> journal;

struct Recorded : ScriptableObjectPRO {
  int updates = 0;
  int stopAfter = -1;  // after this many updates the hook sets the interval to -1
  void note(const std::string& what) { journal.push_back(name() + "." + what); }
  void OnAwake() override { note("OnAwake"); }
  void OnStart() override { note("OnStart"); }
  void Onupdate() override {
    note("Onupdate");
    // Counted before the comparison, so stopAfter 3 acts within the third update, and the default
    // -1 never matches.
    if (++updates == stopAfter) OnUpdateInterval = -1;
  }
  void OnDisable() override { note("OnDisable"); }
  void OnApplicationFocusChanged(bool focus) override { note(focus ? "Focus1" : "Focus0"); }
  void OnApplicationQuit() override { note("Quit"); }
};

struct SOProMonoTest : ::testing::Test, support::FrameSteps<SOProMonoTest> {
  Recorded a, b;  // outlive the engine, whose teardown still calls them
  engine::Engine engine{engine::EngineOptions{}};
  SOProMono* host = nullptr;
  SOProMonoTest() {
    journal.clear();
    a.setName("A");
    b.setName("B");
  }
  void load(std::vector<ScriptableObjectPRO*> list) {
    engine.scene().load([&](engine::Scene& s) {
      host = &s.createObject("Host").addComponent<SOProMono>();
      // The list must be filled inside the builder: the OnAwake calls are expected as soon as load
      // returns.
      host->ScriptableObjectPros = list;
    });
  }
};

}  // namespace

TEST_F(SOProMonoTest, FirstCallsRunInListOrderWithEachUpdateBeforeTheNextStart) {
  load({nullptr, &a, nullptr, &b});
  // The host drops null entries and keeps the rest in order.
  EXPECT_EQ(host->ScriptableObjectPros, (std::vector<ScriptableObjectPRO*>{&a, &b}));
  EXPECT_EQ(journal, (std::vector<std::string>{"A.OnAwake", "B.OnAwake"}));
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.OnAwake", "B.OnAwake", "A.OnStart", "A.Onupdate",
                                               "B.OnStart", "B.Onupdate"}));
  frames(1);
  EXPECT_EQ(journal.size(), 8u) << "then one Onupdate each per frame";
  journal.clear();
  engine.setFocus(false);
  engine.quit();
  host->setEnabled(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Focus0", "B.Focus0", "A.Quit", "B.Quit",
                                               "A.OnDisable", "B.OnDisable"}));
}

TEST_F(SOProMonoTest, UpdateIntervalIsReadAfterEveryCall) {
  struct Case {
    // An interval of 0 updates in each of the 61 frames; 0.5 updates at 0, 0.5 and 1.0 s, hence 3.
    // The last case starts at 0 and stops itself by setting -1 in its third update.
    float interval;
    int stopAfter;
    int frames;
    int updates;
  };
  // 61 frames: the first update in the first frame, then one more second of scaled time.
  for (Case c : {Case{0, -1, 61, 61}, Case{0.5f, -1, 61, 3}, Case{0, 3, 61, 3}}) {
    SCOPED_TRACE(c.interval);
    Recorded asset;
    asset.setName("Asset");
    asset.OnUpdateInterval = c.interval;
    asset.stopAfter = c.stopAfter;
    load({&asset});
    frames(c.frames);
    EXPECT_EQ(asset.updates, c.updates);
    engine.scene().load(nullptr);  // the host goes before the asset does
  }
}

TEST_F(SOProMonoTest, WithoutAHostAnAssetIsNotHostedAndCannotJoin) {
  engine.scene().load(nullptr);
  EXPECT_FALSE(a.IsSOPro(engine.scene()));
  EXPECT_FALSE(a.ConvertToSOPRO(engine.scene()));

  load({&a});
  frames(1);
  EXPECT_TRUE(a.IsSOPro(engine.scene()));
  EXPECT_FALSE(a.ConvertToSOPRO(engine.scene())) << "already listed";
  // Drops A's awake, start and first update, leaving only what follows B's joining.
  journal.clear();
  EXPECT_TRUE(b.ConvertToSOPRO(engine.scene()));
  frames(1);
  engine.quit();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Onupdate", "A.Quit", "B.Quit"}))
      << "a late joiner gets no start or updates, but hears quit";
}
