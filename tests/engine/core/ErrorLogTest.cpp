// A hook that fails every frame: the first failure of each source is logged in full, the repeats
// are summed up about once a second, per engine.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Frames.h"

using namespace engine;
using support::frames;

namespace {

struct Failing : Component {
  bool failUpdate = true;
  bool failLate = false;
  int frame = 0;
  void update() override {
    ++frame;
    if (failUpdate) throw std::runtime_error("broken in frame " + std::to_string(frame));
  }
  void lateUpdate() override {
    if (failLate) throw std::runtime_error("late");
  }
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct ErrorFlood : ::testing::Test {
  Engine engine{EngineOptions{}};
  Failing& failing(Engine& e, const std::string& name) {
    Failing* made = nullptr;
    e.scene().load([&](Scene& s) { made = &s.createObject(name).addComponent<Failing>(); });
    return *made;
  }
};

}  // namespace

TEST_F(ErrorFlood, TheFirstFailureInFullThenASumAboutOnceASecond) {
  Failing& f = failing(engine, "Court");
  testing::internal::CaptureStderr();
  frames(engine, 150);  // 2.5 s of failing every frame
  f.failUpdate = false;
  frames(engine, 120);  // quiet again: the last repeats are still summed up
  std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStderr());
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "[error] Court ((anonymous namespace)::Failing) update: broken in frame 1");
  EXPECT_EQ(lines[1],
            "[error] Court ((anonymous namespace)::Failing) update: again 61 times in 1.0 s, "
            "last: broken in frame 62");
  EXPECT_EQ(lines[2],
            "[error] Court ((anonymous namespace)::Failing) update: again 61 times in 1.0 s, "
            "last: broken in frame 123");
  EXPECT_EQ(lines[3],
            "[error] Court ((anonymous namespace)::Failing) update: again 27 times in 1.0 s, "
            "last: broken in frame 150");
}

TEST_F(ErrorFlood, EachComponentAndHookIsItsOwnSourceAndEachEngineItsOwnLog) {
  Failing* b = nullptr;
  engine.scene().load([&](Scene& s) {
    s.createObject("A").addComponent<Failing>().failLate = true;
    b = &s.createObject("B").addComponent<Failing>();
  });
  Engine other{EngineOptions{}};
  failing(other, "Elsewhere");
  testing::internal::CaptureStderr();
  frames(engine, 30);
  frames(other, 1);  // the other engine's first failure is news, whatever this one saw
  engine.scene().destroy(*b);
  frames(engine, 1);
  b = &engine.scene().createObject("B").addComponent<Failing>();
  frames(engine, 1);  // a new component is a new source, though it looks the same
  engine.quit();      // the counts so far are summed up on the way out
  std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStderr());
  const std::string failing = " ((anonymous namespace)::Failing) ";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[error] A" + failing + "update: broken in frame 1",
                       "[error] B" + failing + "update: broken in frame 1",
                       "[error] A" + failing + "lateUpdate: late",
                       "[error] Elsewhere" + failing + "update: broken in frame 1",
                       "[error] B" + failing + "update: broken in frame 1",
                       "[error] A" + failing + "update: again 31 times in 0.5 s, last: broken in frame 32",
                       "[error] B" + failing + "update: again 30 times in 0.5 s, last: broken in frame 31",
                       "[error] A" + failing + "lateUpdate: again 31 times in 0.5 s, last: late",
                   }))
      << ::testing::PrintToString(lines);
}
