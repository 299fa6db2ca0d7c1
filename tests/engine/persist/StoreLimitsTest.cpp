// Stored values are small, so that nothing the game did not write can make each save slow.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"

namespace engine {
namespace {

using test::TempDir;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

constexpr std::size_t kEntry = StoreFile::kMaxEntryBytes;

TEST(StoreLimitsTest, ChangesBeyondTheLimitsAreNotMadeAndSaidOnce) {
  TempDir dir;
  PrefStore prefs(dir / "prefs.json");
  SaveFile save(dir / "save.json");
  prefs.setString("name", "kept");
  save.saveString("name", "kept");
  const struct {
    const char* what;
    std::string key, value;
  } refused[] = {
      {"a value over the limit", "name", std::string(kEntry, 'x')},
      // Escaped in the file, a control character takes six bytes.
      {"a value over the limit once escaped", "name", std::string(kEntry / 6 + 1, '\x01')},
      {"a key over the limit", std::string(kEntry, 'k'), "short"},
  };
  CaptureStderr();
  for (const auto& change : refused) {
    SCOPED_TRACE(change.what);
    prefs.setString(change.key, change.value);
    save.saveString(change.key, change.value);
    EXPECT_EQ(prefs.getString("name"), "kept");
    EXPECT_EQ(save.loadString("name"), "kept");
    EXPECT_FALSE(prefs.hasKey(std::string(kEntry, 'k')));
  }
  EXPECT_EQ(lineCount(GetCapturedStderr()), 2);  // one per store

  // Entries within the limit fill the file up to its own limit, and no further.
  const std::string fill(kEntry - 100, 'f');
  for (int i = 0; i < 40; ++i) prefs.setString("fill" + std::to_string(i), fill);
  EXPECT_LE(prefs.storedBytes(), StoreFile::kMaxStoreBytes);
  EXPECT_FALSE(prefs.hasKey("fill39"));
  ASSERT_TRUE(prefs.flush());
  EXPECT_LE(std::filesystem::file_size(dir / "prefs.json"), StoreFile::kMaxStoreBytes + 64);
  // Removing entries makes room again.
  prefs.deleteKey("fill0");
  prefs.setString("fill39", fill);
  EXPECT_TRUE(prefs.hasKey("fill39"));
}

TEST(StoreLimitsTest, OversizedEntriesOfAFileAreDroppedAtLoadAndTheRestKept) {
  TempDir dir;
  const std::string huge(3u << 20, 'x');
  test::writeText(dir / "prefs.json", "{\"ints\": {\"Level\": 4}, \"strings\": {\"big\": \"" + huge +
                                          "\", \"small\": \"ok\"}}");
  test::writeText(dir / "save.json", "{\"values\": {\"big\": {\"string\": \"" + huge +
                                         "\"}, \"n\": {\"int\": 5}}}");
  PrefStore prefs(dir / "prefs.json");
  SaveFile save(dir / "save.json");
  CaptureStderr();
  EXPECT_EQ(prefs.load(), StoreFile::LoadResult::Loaded);
  EXPECT_EQ(save.load(), StoreFile::LoadResult::Loaded);
  const std::string said = GetCapturedStderr();
  EXPECT_EQ(lineCount(said), 2) << said;
  EXPECT_EQ(prefs.getInt("Level"), 4);
  EXPECT_EQ(prefs.getString("small"), "ok");
  EXPECT_FALSE(prefs.hasKey("big"));
  EXPECT_EQ(save.loadInt("n"), 5);
  EXPECT_FALSE(save.has("big"));
  // Written back without them at the next save.
  EXPECT_TRUE(prefs.dirty());
  ASSERT_TRUE(prefs.flush());
  ASSERT_TRUE(save.flush());
  EXPECT_LT(std::filesystem::file_size(dir / "prefs.json"), 200u);
  EXPECT_LT(std::filesystem::file_size(dir / "save.json"), 200u);
}

// What the stores write by hand is JSON that reads back the same, whatever bytes a key or a
// string holds: invalid UTF-8 becomes U+FFFD, control characters are escaped.
TEST(StoreLimitsTest, AnyBytesAreWrittenAsJsonThatReadsBack) {
  TempDir dir;
  const struct {
    std::string stored, read;
  } cases[] = {
      {"plain", "plain"},
      {"\"\\/\b\f\n\r\t\x01\x1f\x7f", "\"\\/\b\f\n\r\t\x01\x1f\x7f"},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\x80"},
      {"a\xff" "b", "a\xef\xbf\xbd" "b"},
      {"\xc3", "\xef\xbf\xbd"},              // cut short
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},  // overlong
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
  };
  {
    PrefStore store(dir / "prefs.json");
    SaveFile save(dir / "save.json");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      store.setString(std::to_string(i), cases[i].stored);
      store.setInt(cases[i].stored, int(i));
      save.saveString(std::to_string(i), cases[i].stored);
    }
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(save.flush());
  }
  PrefStore store(dir / "prefs.json");
  SaveFile save(dir / "save.json");
  ASSERT_EQ(store.load(), StoreFile::LoadResult::Loaded);
  ASSERT_EQ(save.load(), StoreFile::LoadResult::Loaded);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.getString(std::to_string(i)), cases[i].read);
    EXPECT_EQ(store.getInt(cases[i].read, -1), int(i));
    EXPECT_EQ(save.loadString(std::to_string(i)), cases[i].read);
  }
}

}  // namespace
}  // namespace engine
