// The data folder from the outside: removed or replaced during play, or claimed by a second game.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/persist/DataDirLock.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"

namespace engine {
namespace {

using test::TempDir;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

EngineOptions dataIn(const std::filesystem::path& dir) {
  EngineOptions options;
  options.dataDir = dir;
  return options;
}

void runSeconds(Engine& engine, double seconds) {
  for (int frame = 0; frame < seconds * 60; ++frame) engine.runFrame(kTicksPerSecond / 60);
}

// Nothing changes in the preference store after its first save; the folder goes, and both files
// come back: at the next periodic save, and again at the quit.
TEST(DataFolderTest, AStoreWhoseFileWentIsWrittenAgainInFull) {
  TempDir dir;
  const auto data = dir / "data";
  {
    Engine engine(dataIn(data));
    engine.prefs().setInt("level", 7);
    engine.saveFile().saveInt("dunks", 3);
    runSeconds(engine, 1.5);
    ASSERT_TRUE(engine.prefs().flush() && engine.saveFile().flush());
    ASSERT_TRUE(std::filesystem::exists(data / "prefs.json"));

    std::filesystem::remove_all(data);
    runSeconds(engine, 2.5);
    // The periodic write is on its way off the frame.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(data / "prefs.json"); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine.runFrame(kTicksPerSecond / 60);
    }
    PrefStore periodic(data / "prefs.json");
    EXPECT_EQ(periodic.load(), StoreFile::LoadResult::Loaded);
    EXPECT_EQ(periodic.getInt("level"), 7);

    // Replaced by another file of that name (a copy put back by hand): ours goes over it.
    test::writeText(data / "prefs.json", "{\"ints\":{\"level\":1},\"version\":1}\n");
    engine.quit();
    EXPECT_TRUE(engine.savedAtQuit());
  }
  PrefStore prefs(data / "prefs.json");
  SaveFile save(data / "save.json");
  ASSERT_EQ(prefs.load(), StoreFile::LoadResult::Loaded);
  ASSERT_EQ(save.load(), StoreFile::LoadResult::Loaded);
  EXPECT_EQ(prefs.getInt("level"), 7);
  EXPECT_EQ(save.loadInt("dunks"), 3);
}

// A folder replaced by a file: the quit fails for both stores, though neither changed since its
// last save, and says so in one line that names both.
TEST(DataFolderTest, AFolderReplacedByAFileFailsTheQuitForBothFiles) {
  TempDir dir;
  const auto data = dir / "data";
  Engine engine(dataIn(data));
  engine.prefs().setInt("level", 7);
  engine.saveFile().saveInt("dunks", 3);
  ASSERT_TRUE(engine.prefs().flush() && engine.saveFile().flush());
  std::filesystem::remove_all(data);
  test::writeText(data, "in the way");
  CaptureStderr();
  engine.quit();
  const std::string said = GetCapturedStderr();
  EXPECT_FALSE(engine.savedAtQuit());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("prefs.json"), std::string::npos) << said;
  EXPECT_NE(said.find("save.json"), std::string::npos) << said;
  EXPECT_NE(said.find("at quit"), std::string::npos) << said;
}

// One game owns a folder while it runs (two processes: tests/scenarios/pairs.sh); the lock goes
// with it.
TEST(DataFolderTest, OneGameAtATimeOwnsAFolder) {
  TempDir dir;
  {
    Engine first(dataIn(dir.path()));
    first.prefs().setInt("level", 2);
    EXPECT_THROW(Engine(dataIn(dir.path())), DataDirInUse);
    EXPECT_THROW(DataDirLock{dir.path()}, DataDirInUse);
    first.quit();
    // The refused game touched nothing.
    PrefStore stored(dir / "prefs.json");
    stored.load();
    EXPECT_EQ(stored.getInt("level"), 2);
  }
  Engine next(dataIn(dir.path()));
  EXPECT_EQ(next.prefs().getInt("level"), 2);
}

// Where no lock can be taken (a folder that cannot be made) the game runs on, unlocked.
TEST(DataFolderTest, AFolderThatCannotBeLockedRunsOnUnlocked) {
  TempDir dir;
  test::writeText(dir / "file", "not a folder");
  const DataDirLock lock(dir / "file" / "data");
  EXPECT_FALSE(lock.held());
  const DataDirLock again(dir / "file" / "data");
  EXPECT_FALSE(again.held());
}

// A run given no folder (a test, a tool) gets one of its own, and it goes with the engine: files
// the quit wrote included, nothing is left behind in the system's temporary folder.
TEST(DataFolderTest, AFreshFolderGoesWithTheEngine) {
  std::filesystem::path data;
  {
    Engine engine{EngineOptions{}};
    data = engine.options().dataDir;
    engine.prefs().setInt("level", 2);
    engine.quit();
    ASSERT_TRUE(engine.savedAtQuit());
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));
  }
  EXPECT_FALSE(data.empty());
  EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
}  // namespace engine
