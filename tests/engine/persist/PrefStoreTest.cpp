#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "support/TempDir.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/StoreWriter.h"

namespace engine {
namespace {

using test::TempDir;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Appending, not "f" + std::to_string(i): that form trips g++ 12's false -Wrestrict at -O3.
std::string floatKey(std::size_t i) { return std::to_string(i).append("f"); }

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(PrefStoreTest, ValuesSurviveARestartExactly) {
  TempDir dir;
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     16777217.0f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  {
    PrefStore store(dir / "prefs.json");
    EXPECT_EQ(store.load(), StoreFile::LoadResult::Missing);
    store.setInt("Money", -7);
    store.setInt("max", std::numeric_limits<int>::max());
    store.setInt("min", std::numeric_limits<int>::min());
    for (std::size_t i = 0; i < floats.size(); ++i) store.setFloat(floatKey(i), floats[i]);
    store.setString("text", "quote \" backslash \\ newline \n unicode \xc3\xa9 \xf0\x9f\x8f\x80");
    store.setString("empty", "");
    EXPECT_TRUE(store.flush());
  }
  PrefStore store(dir / "prefs.json");
  ASSERT_EQ(store.load(), StoreFile::LoadResult::Loaded);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(store.getInt("Money"), -7);
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(bits(store.getFloat(floatKey(i), 99.0f)), bits(floats[i])) << i;
  EXPECT_EQ(store.getString("text"),
            "quote \" backslash \\ newline \n unicode \xc3\xa9 \xf0\x9f\x8f\x80");
  EXPECT_TRUE(store.hasKey("empty"));

  // The file is the documented JSON, and toJson() is the same document.
  auto file = nlohmann::json::parse(test::readText(dir / "prefs.json"));
  EXPECT_EQ(file, store.toJson());
  EXPECT_EQ(file["ints"]["Money"], -7);
  EXPECT_EQ(file["floats"]["0f"].get<double>(), static_cast<double>(0.1f));
  EXPECT_EQ(file["floats"]["8f"], "NaN");
}

TEST(PrefStoreTest, AKeyHasOneTypeAndOtherTypesReadAsDefaults) {
  TempDir dir;
  PrefStore store(dir / "prefs.json");
  store.setInt("k", 3);
  store.setFloat("k", 2.5f);
  EXPECT_EQ(store.getInt("k", -1), -1);
  EXPECT_EQ(store.getFloat("k"), 2.5f);
  EXPECT_EQ(store.getString("k", "none"), "none");
  store.setString("k", "s");
  EXPECT_EQ(store.getFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(store.ints().size() + store.floats().size() + store.strings().size(), 1u);
  store.deleteKey("k");
  EXPECT_FALSE(store.hasKey("k"));
  EXPECT_EQ(store.getString("k", "gone"), "gone");
}

TEST(PrefStoreTest, UnchangedValuesDoNotMarkTheStoreDirty) {
  TempDir dir;
  {
    PrefStore store(dir / "prefs.json");
    store.load();
    store.setInt("i", 1);
    store.setFloat("f", 0.5f);
    store.setString("s", "x");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 1u);
  }
  PrefStore store(dir / "prefs.json");
  store.load();
  store.setInt("i", 1);
  store.setFloat("f", 0.5f);
  store.setString("s", "x");
  store.deleteKey("absent");
  EXPECT_FALSE(store.dirty());
  store.tick(0.0);
  store.tick(10.0);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.writeCount(), 0u);

  // A real change of any kind does mark it.
  store.setFloat("f", -0.5f);
  EXPECT_TRUE(store.dirty());
  store.flush();
  store.deleteAll();
  EXPECT_TRUE(store.dirty());
  store.flush();
  store.deleteAll();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(store.writeCount(), 2u);
}

TEST(PrefStoreTest, TickWritesAtMostOncePerSecondWhileValuesChange) {
  TempDir dir;
  PrefStore store(dir / "prefs.json");
  store.load();

  store.tick(0.0);
  EXPECT_EQ(store.writeCount(), 0u);  // nothing changed
  store.setInt("frame", 0);
  store.tick(0.016);
  EXPECT_EQ(store.writeCount(), 1u);  // first change after a quiet spell: at once
  store.setInt("frame", 1);
  store.tick(0.5);
  store.tick(1.0);
  EXPECT_EQ(store.writeCount(), 1u);
  store.tick(1.016);
  EXPECT_EQ(store.writeCount(), 2u);
  EXPECT_FALSE(store.dirty());

  // Ten seconds at 60 frames a second, a change every frame: about ten writes, never more
  // than one in any second.
  std::uint64_t before = store.writeCount();
  for (int frame = 0; frame < 600; ++frame) {
    store.setInt("frame", frame + 2);
    store.tick(2.0 + frame / 60.0);
  }
  EXPECT_GE(store.writeCount() - before, 9u);
  EXPECT_LE(store.writeCount() - before, 10u);
}

TEST(PrefStoreTest, CorruptFilesAreSetAsideWithTheEvidenceKept) {
  const std::vector<std::string> corrupt = {
      "",
      "{\"ints\": {\"a\": 1",
      "\x00\x01garbage",
      "[1, 2]",
      "{\"ints\": []}",
      "{\"ints\": {\"a\": 1.5}}",
      "{\"ints\": {\"a\": 4294967296}}",
      "{\"floats\": {\"a\": \"fast\"}}",
      "{\"floats\": {\"a\": 1e300}}",
      "{\"strings\": {\"a\": 3}}",
      "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"b\"}}",
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text);
    TempDir dir;
    test::writeText(dir / "prefs.json", text);

    PrefStore store(dir / "prefs.json");
    CaptureStderr();
    EXPECT_EQ(store.load(), StoreFile::LoadResult::SetAside);
    std::string message = GetCapturedStderr();
    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find("prefs.json.corrupt-1"), std::string::npos) << message;

    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
    EXPECT_EQ(test::readText(dir / "prefs.json.corrupt-1"), text);
    EXPECT_EQ(store.getInt("a", 42), 42);
    EXPECT_FALSE(store.hasKey("a"));
  }
}

// Nesting deep enough to overflow the stack of anything that walks it recursively, and values
// far too long for a message: refused with one short line, and every later start is fine as well.
TEST(PrefStoreTest, DeepOrHugeBadValuesAreRefusedWithAShortLine) {
  const std::string deepList = std::string(50000, '[') + std::string(50000, ']');
  std::string deepObject;
  for (int i = 0; i < 50000; ++i) deepObject += "{\"a\":";
  deepObject += "1" + std::string(50000, '}');
  std::string bigList = "[0";
  for (int i = 0; i < 50'000; ++i) bigList += ",0";
  bigList += "]";
  const std::string bigText(300'000, 'x');
  const std::vector<std::string> bad = {
      "{\"ints\": {\"a\": " + deepList + "}}",
      deepObject,
      "{\"floats\": {\"Money\": " + bigList + "}}",
      "{\"floats\": {\"Money\": \"" + bigText + "\"}}",
      "{\"ints\": {\"" + bigText + "\": 1.5}}",
      "{\"strings\": {\"a\": \"" + bigText,
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    TempDir dir;
    test::writeText(dir / "prefs.json", bad[i]);
    PrefStore store(dir / "prefs.json");
    CaptureStderr();
    EXPECT_EQ(store.load(), StoreFile::LoadResult::SetAside);
    const std::string message = GetCapturedStderr();
    EXPECT_EQ(lineCount(message), 1);
    EXPECT_LT(message.size(), 400 + 2 * (dir / "prefs.json").string().size()) << message;
    PrefStore next(dir / "prefs.json");
    EXPECT_EQ(next.load(), StoreFile::LoadResult::Missing);
  }
}

TEST(PrefStoreTest, ASecondCorruptFileDoesNotReplaceTheFirst) {
  TempDir dir;
  PrefStore store(dir / "prefs.json");
  test::writeText(dir / "prefs.json", "first");
  CaptureStderr();
  store.load();
  test::writeText(dir / "prefs.json", "second");
  store.load();
  GetCapturedStderr();
  EXPECT_EQ(test::readText(dir / "prefs.json.corrupt-1"), "first");
  EXPECT_EQ(test::readText(dir / "prefs.json.corrupt-2"), "second");

  // The store goes on normally and writes a fresh file.
  store.setInt("a", 1);
  ASSERT_TRUE(store.flush());
  PrefStore again(dir / "prefs.json");
  EXPECT_EQ(again.load(), StoreFile::LoadResult::Loaded);
  EXPECT_EQ(again.getInt("a"), 1);
}

// Only a file that was read and made no sense is corrupt. One that cannot be read may hold all
// of the player's progress: it is never moved, replaced or written over.
TEST(PrefStoreTest, AnUnreadableFileIsLeftAsItIsAndNeverWrittenOver) {
  TempDir dir;
  std::vector<std::filesystem::path> unreadable = {dir / "folder.json"};
  std::filesystem::create_directory(unreadable[0]);  // read() fails with EISDIR
  test::writeText(unreadable[0] / "inside", "progress");
  if (::geteuid() != 0) {  // root reads any file whatever its permissions
    unreadable.push_back(dir / "denied.json");
    test::writeText(unreadable[1], "{\"ints\": {\"level\": 9}}");
    std::filesystem::permissions(unreadable[1], std::filesystem::perms::none);
  }
  for (const auto& file : unreadable) {
    SCOPED_TRACE(file);
    PrefStore store(file);
    CaptureStderr();
    EXPECT_EQ(store.load(), StoreFile::LoadResult::Unreadable);
    store.setString("s", "v");
    EXPECT_FALSE(store.flush());
    store.tick(10.0);
    store.tick(20.0);
    const std::string message = GetCapturedStderr();
    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_EQ(store.getString("s"), "v");  // the run goes on from memory
    EXPECT_EQ(test::filesStartingWith(dir.path(), file.filename().string() + ".").size(), 0u);
  }
  EXPECT_EQ(test::readText(unreadable[0] / "inside"), "progress");
  if (unreadable.size() > 1) {
    std::filesystem::permissions(unreadable[1], std::filesystem::perms::owner_read);
    EXPECT_EQ(test::readText(unreadable[1]), "{\"ints\": {\"level\": 9}}");
  }
}

// A pipe named like the file would block the start forever and a link to /dev/zero would be read
// until memory runs out: only regular files are read, and only up to a size.
TEST(PrefStoreTest, WhatIsNotAStoredFileIsSetAsideWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
  for (const char* name : {"pipe.json", "zero.json"}) {
    SCOPED_TRACE(name);
    PrefStore store(dir / name);
    CaptureStderr();
    EXPECT_EQ(store.load(), StoreFile::LoadResult::SetAside);
    const std::string message = GetCapturedStderr();
    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / name)));
    store.setInt("level", 3);
    EXPECT_TRUE(store.flush());  // the next write makes a proper file in its place
    PrefStore again(dir / name);
    EXPECT_EQ(again.load(), StoreFile::LoadResult::Loaded);
    EXPECT_EQ(again.getInt("level", 0), 3);
  }

  test::writeText(dir / "big.json", std::string(100, ' ') + "{}");
  EXPECT_EQ(readWholeFile(dir / "big.json", 64).status, FileRead::Status::Unusable);
  EXPECT_EQ(readWholeFile(dir / "big.json", 102).status, FileRead::Status::Read);
}

// A kill or a hand can leave anything under a temporary name (a folder, a link, a pipe, a half
// written file, the old fixed name); the next load clears it, it never blocks a save, and a link
// there is not written through.
TEST(PrefStoreTest, WhateverEarlierRunsLeftUnderTemporaryNamesIsClearedAtLoad) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  test::writeText(dir / "elsewhere", "untouched");
  const std::vector<std::function<void()>> leftovers = {
      [&] { std::filesystem::create_directories(dir / "prefs.json.tmp" / "inside"); },
      [&] { std::filesystem::create_symlink(dir / "elsewhere", dir / "prefs.json.tmp-1-0"); },
      [&] { ASSERT_EQ(::mkfifo((dir / "prefs.json.tmp-2-ab").c_str(), 0600), 0); },
      [&] { test::writeText(dir / "prefs.json.tmp-3-cd", "{\"ints\":"); },
  };
  int level = 0;
  for (const auto& leave : leftovers) {
    SCOPED_TRACE(level);
    leave();
    PrefStore store(file);
    store.load();
    store.setInt("level", ++level);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(test::filesStartingWith(dir.path(), "prefs.json."), std::vector<std::string>{});
    PrefStore again(file);
    EXPECT_EQ(again.load(), StoreFile::LoadResult::Loaded);
    EXPECT_EQ(again.getInt("level", 0), level);
  }
  EXPECT_EQ(test::readText(dir / "elsewhere"), "untouched");
}

// Two writers of one file never share a temporary: one's create can neither truncate nor rename
// the other's half-written one.
TEST(PrefStoreTest, EveryWriterHasATemporaryOfItsOwn) {
  const AtomicTarget a("/data/prefs.json"), b("/data/prefs.json");
  EXPECT_NE(a.temporary, b.temporary);
  EXPECT_EQ(a.temporary.parent_path(), "/data");
  EXPECT_TRUE(a.temporary.filename().string().starts_with("prefs.json.tmp-"));

  // A file already under a writer's own name (a hand put it there) is replaced, not written
  // into.
  TempDir dir;
  const AtomicTarget target(dir / "prefs.json");
  test::writeText(target.temporary, "someone else's");
  FileSystem files;
  std::string error;
  ASSERT_TRUE(writeFileAtomically(files, target, "{}\n", error)) << error;
  EXPECT_EQ(test::readText(target.file), "{}\n");
  EXPECT_FALSE(std::filesystem::exists(target.temporary));
}

TEST(PrefStoreTest, AFailedWriteIsReportedOnceAndKeepsTheValues) {
  TempDir dir;
  test::writeText(dir / "not-a-dir", "x");
  PrefStore store(dir / "not-a-dir" / "prefs.json");
  store.load();
  store.setInt("a", 5);
  CaptureStderr();
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  store.tick(0.0);
  EXPECT_EQ(lineCount(GetCapturedStderr()), 1);
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.getInt("a"), 5);
}

// --- Killed processes -----------------------------------------------------------------------

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs `body` in a child process that the test kills with SIGKILL after `delay`; the child ends
// itself after 30 s should the test die first.
template <typename Body>
void runAndKill(std::chrono::milliseconds delay, Body body) {
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const double end = steadySeconds() + 30.0;
    while (steadySeconds() < end) body();
    ::_exit(0);
  }
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(PrefStoreKillTest, AKillLosesAtMostAboutASecondAndNeverTearsTheFile) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  // What the child set last, in milliseconds since `base`, shared with the test process.
  auto* lastSet = static_cast<std::int32_t*>(::mmap(
      nullptr, sizeof(std::int32_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(lastSet, MAP_FAILED);
  const double base = steadySeconds();

  // Odd rounds write as the engine's stores do, on a StoreWriter's thread.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::optional<PrefStore> store;  // the child's store and writer, made in the child
    std::optional<StoreWriter> writer;
    runAndKill(std::chrono::milliseconds(1300 + 250 * round), [&] {
      if (!store) {
        store.emplace(file);
        if (store->load() == StoreFile::LoadResult::SetAside) ::_exit(3);
        if (round % 2 == 1) store->setWriter(&writer.emplace());
      }
      double now = steadySeconds();
      auto ms = static_cast<std::int32_t>((now - base) * 1000.0);
      store->setInt("ms", ms);
      store->setString("padding", std::string(20000, static_cast<char>('a' + ms % 26)));
      *lastSet = ms;
      store->tick(now);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a frame
    });

    PrefStore check(file);
    ASSERT_EQ(check.load(), StoreFile::LoadResult::Loaded);
    const int stored = check.getInt("ms", -1);
    EXPECT_LE(stored, *lastSet);
    // One second between writes, plus a frame and a write that may have been cut short.
    EXPECT_GE(stored, *lastSet - 1250) << "stored " << stored << " last set " << *lastSet;
    EXPECT_EQ(check.getString("padding"), std::string(20000, static_cast<char>('a' + stored % 26)));
  }
  EXPECT_TRUE(test::filesStartingWith(dir.path(), "prefs.json.corrupt").empty());
  ::munmap(lastSet, sizeof(std::int32_t));
}

std::string blob(int n) { return std::to_string(n) + std::string(50000, 'x') + std::to_string(n); }

TEST(PrefStoreKillTest, KillsDuringConstantRewritesNeverTearTheFile) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  {
    PrefStore initial(file);
    initial.setInt("n", 0);
    ASSERT_TRUE(initial.flush());
  }
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    std::optional<PrefStore> store;
    int n = 0;
    runAndKill(std::chrono::milliseconds(40 + 23 * round), [&] {
      if (!store) {
        store.emplace(file);
        if (store->load() == StoreFile::LoadResult::SetAside) ::_exit(3);
        n = store->getInt("n");
      }
      ++n;
      store->setInt("n", n);
      // A file of about 200 KB, in entries each within the size limit.
      for (char part = 'a'; part <= 'd'; ++part)
        store->setString(std::string("blob.") + part, blob(n));
      store->flush();
    });
    PrefStore check(file);
    ASSERT_EQ(check.load(), StoreFile::LoadResult::Loaded);
    if (check.getInt("n") > 0) {
      for (char part = 'a'; part <= 'd'; ++part)
        EXPECT_EQ(check.getString(std::string("blob.") + part), blob(check.getInt("n")));
    }
  }
  EXPECT_TRUE(test::filesStartingWith(dir.path(), "prefs.json.corrupt").empty());
}

}  // namespace
}  // namespace engine
