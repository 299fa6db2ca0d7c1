// Disks fail: full, broken or mounted read-only. Every step of a store's write is failed on
// purpose through the engine's FileSystem, and the store must keep the previous file whole, say
// so once, keep the values and write them at the next try once the disk is back.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include <pthread.h>

#include "support/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/persist/FileSystem.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"

namespace engine {
namespace {

using test::TempDir;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;
using Step = FileSystem::Step;

EngineOptions dataIn(const std::filesystem::path& dir) {
  EngineOptions options;
  options.dataDir = dir;
  return options;
}

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Fault {
  Step step;
  int error;
  const char* name;
};

const Fault kFaults[] = {
    {Step::Open, ENOSPC, "open, disk full"},
    {Step::Open, EIO, "open, I/O error"},
    {Step::Open, EROFS, "open, read-only directory"},
    {Step::Write, ENOSPC, "write, disk full"},
    {Step::Write, EIO, "write, I/O error"},
    {Step::Sync, ENOSPC, "fsync, disk full"},
    {Step::Sync, EIO, "fsync, I/O error"},
    {Step::Rename, ENOSPC, "rename, disk full"},
    {Step::Rename, EIO, "rename, I/O error"},
    {Step::SyncDirectory, ENOSPC, "directory fsync, disk full"},
    {Step::SyncDirectory, EIO, "directory fsync, I/O error"},
};

// Run on this thread and on a writer's, as the engine's stores write.
TEST(FileFaultTest, EveryFailedStepKeepsTheFileWholeIsSaidOnceAndIsRetried) {
  for (const bool offTheFrame : {false, true})
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(fault.name) + (offTheFrame ? ", off the frame" : ""));
      TempDir dir;
      const auto file = dir / "prefs.json";
      FileSystem files;
      StoreWriter writer;
      PrefStore store(file, &files);
      if (offTheFrame) store.setWriter(&writer);
      store.setInt("level", 1);
      ASSERT_TRUE(store.flush());

      std::atomic<bool> failing = true;
      std::atomic<int> tries = 0;
      files.setFault([&](Step step, std::string_view) {
        if (!failing || step != fault.step) return 0;
        ++tries;
        return fault.error;
      });
      store.setInt("level", 2);
      CaptureStderr();
      for (int second = 0; second < 5; ++second) store.tick(second);
      EXPECT_FALSE(store.flush());
      const std::string said = GetCapturedStderr();
      EXPECT_EQ(lineCount(said), 1) << said;
      EXPECT_NE(said.find(std::strerror(fault.error)), std::string::npos) << said;
      EXPECT_NE(store.writeError().find(std::strerror(fault.error)), std::string::npos);
      // Once a second and at the flush; off the frame a tick that finds the last write still on
      // the way leaves it be, so here only the first tick's and the flush's are sure.
      EXPECT_GE(tries, offTheFrame ? 2 : 6);
      EXPECT_TRUE(store.dirty());
      EXPECT_EQ(store.getInt("level"), 2);

      // The file on disk is a whole one: the old one, or after the rename the new one.
      PrefStore onDisk(file);
      ASSERT_EQ(onDisk.load(), StoreFile::LoadResult::Loaded);
      EXPECT_EQ(onDisk.getInt("level"), fault.step == Step::SyncDirectory ? 2 : 1);
      EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));

      // The next tick's write lands (the flush only waits for it).
      failing = false;
      const auto writes = store.writeCount();
      store.tick(6.0);
      EXPECT_TRUE(store.flush());
      EXPECT_EQ(store.writeCount(), writes + 1);
      EXPECT_FALSE(store.dirty());
      EXPECT_TRUE(store.writeError().empty());
      PrefStore again(file);
      ASSERT_EQ(again.load(), StoreFile::LoadResult::Loaded);
      EXPECT_EQ(again.getInt("level"), 2);
    }
}

// A fault is the test's code: it may replace itself while it runs, here after failing once.
TEST(FileFaultTest, AFaultMayClearItselfWhileItRuns) {
  TempDir dir;
  FileSystem files;
  PrefStore store(dir / "prefs.json", &files);
  files.setFault([&](Step step, std::string_view) {
    if (step != Step::Sync) return 0;
    files.setFault(nullptr);
    return EIO;
  });
  store.setInt("level", 1);
  CaptureStderr();
  EXPECT_FALSE(store.flush());
  GetCapturedStderr();
  EXPECT_TRUE(store.flush());
}

// A fault set on one engine's files leaves another engine in the same process writing.
TEST(FileFaultTest, FaultsBelongToOneEngine) {
  TempDir first, second;
  Engine broken(dataIn(first.path()));
  Engine sound(dataIn(second.path()));
  broken.files().setFault([](Step, std::string_view) { return EIO; });
  for (Engine* engine : {&broken, &sound}) engine->prefs().setInt("level", 3);
  CaptureStderr();
  EXPECT_FALSE(broken.prefs().flush());
  EXPECT_TRUE(sound.prefs().flush());
  GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(first / "prefs.json"));
  EXPECT_TRUE(std::filesystem::exists(second / "prefs.json"));
}

// A save held up by the disk (here until the test lets it go) goes on beside the frames: they
// run on, and the quit waits for it and writes what the game holds by then.
TEST(FileFaultTest, ASlowDiskDoesNotHoldUpTheFrames) {
  TempDir dir;
  Engine engine(dataIn(dir.path()));
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false, released = false;
  engine.files().setFault([&](Step step, std::string_view) {
    if (step != Step::Sync) return 0;
    std::unique_lock lock(mutex);
    held = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    return 0;
  });
  engine.prefs().setInt("level", 1);
  engine.runFrame(kHeadlessFrame);
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return held; });
  }
  for (int frame = 2; frame <= 120; ++frame) {
    engine.prefs().setInt("level", frame);
    engine.runFrame(kHeadlessFrame);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
  EXPECT_TRUE(engine.prefs().dirty());
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  changed.notify_all();
  engine.quit();
  EXPECT_TRUE(engine.savedAtQuit());
  PrefStore onDisk(dir / "prefs.json");
  ASSERT_EQ(onDisk.load(), StoreFile::LoadResult::Loaded);
  EXPECT_EQ(onDisk.getInt("level"), 120);
}

// SIGTERM and SIGINT must interrupt the main thread's blocking read of the driver's input; a
// writer thread that could take them would leave the game waiting on its input for ever.
TEST(FileFaultTest, TheWriterThreadNeverTakesAQuitSignal) {
  TempDir dir;
  Engine engine(dataIn(dir.path()));
  std::atomic<bool> asked{false}, onWriter{false}, blocked{false};
  const std::thread::id mainThread = std::this_thread::get_id();
  engine.files().setFault([&](Step step, std::string_view) {
    if (step != Step::Open || asked.exchange(true)) return 0;
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    onWriter = std::this_thread::get_id() != mainThread;
    blocked = sigismember(&mask, SIGTERM) == 1 && sigismember(&mask, SIGINT) == 1;
    return 0;
  });
  engine.prefs().setInt("level", 1);
  engine.runFrame(kHeadlessFrame);
  engine.quit();
  ASSERT_TRUE(asked);
  EXPECT_TRUE(onWriter);
  EXPECT_TRUE(blocked);
  sigset_t mine;
  pthread_sigmask(SIG_BLOCK, nullptr, &mine);
  EXPECT_EQ(sigismember(&mine, SIGTERM), 0) << "the engine's creator keeps its own mask";
}

// A data directory that cannot be written at all is said once at the start; the frames run on
// without another line, and the quit says that the progress is lost.
TEST(FileFaultTest, AnUnwritableDataDirectoryIsSaidAtStartAndAtQuit) {
  TempDir dir;
  test::writeText(dir / "file", "not a directory");
  CaptureStderr();
  {
    Engine engine(dataIn(dir / "file" / "data"));
    const std::string atStart = GetCapturedStderr();
    EXPECT_EQ(lineCount(atStart), 1) << atStart;
    EXPECT_NE(atStart.find("cannot write the data directory"), std::string::npos) << atStart;

    CaptureStderr();
    for (int frame = 0; frame < 300; ++frame) {
      engine.prefs().setInt("frame", frame);
      engine.saveFile().saveInt("frame", frame);
      engine.runFrame(kTicksPerSecond / 60);
    }
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_TRUE(engine.savedAtQuit());

    CaptureStderr();
    engine.quit();
    const std::string atQuit = GetCapturedStderr();
    EXPECT_FALSE(engine.savedAtQuit());
    EXPECT_EQ(lineCount(atQuit), 1) << atQuit;  // one line names both files
    EXPECT_NE(atQuit.find("at quit"), std::string::npos) << atQuit;
    EXPECT_NE(atQuit.find("prefs.json"), std::string::npos) << atQuit;
    EXPECT_NE(atQuit.find("save.json"), std::string::npos) << atQuit;
  }

  // A directory that can be written gives a quiet start and a saved quit.
  CaptureStderr();
  Engine engine(dataIn(dir / "data"));
  engine.prefs().setInt("frame", 1);
  engine.quit();
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_TRUE(engine.savedAtQuit());
}

}  // namespace
}  // namespace engine
