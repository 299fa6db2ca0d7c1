// Both stored files say which format they are in: written files carry today's version, files
// from before versions existed still load, and a file of a later version is set aside.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"

namespace engine {
namespace {

using test::TempDir;

TEST(FormatVersionTest, WrittenFilesCarryTodaysVersion) {
  TempDir dir;
  PrefStore prefs(dir / "prefs.json");
  prefs.setInt("Level", 3);
  ASSERT_TRUE(prefs.flush());
  SaveFile save(dir / "save.json");
  save.saveInt("count", 1);
  ASSERT_TRUE(save.flush());
  for (const char* file : {"prefs.json", "save.json"})
    EXPECT_EQ(nlohmann::json::parse(test::readText(dir / file))["version"], 1) << file;
}

TEST(FormatVersionTest, UnversionedFilesLoadAndLaterVersionsAreSetAside) {
  struct Case {
    const char* text;
    bool loads;
  };
  for (Case c : {Case{R"({"ints": {"Level": 3}})", true},
                 Case{R"({"version": 1, "ints": {"Level": 3}})", true},
                 Case{R"({"version": 2, "ints": {"Level": 3}})", false},
                 Case{R"({"version": 0, "ints": {"Level": 3}})", false},
                 Case{R"({"version": "1", "ints": {"Level": 3}})", false}}) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    test::writeText(dir / "prefs.json", c.text);
    PrefStore prefs(dir / "prefs.json");
    EXPECT_EQ(prefs.load(), c.loads ? StoreFile::LoadResult::Loaded : StoreFile::LoadResult::SetAside);
    EXPECT_EQ(prefs.getInt("Level", -1), c.loads ? 3 : -1);
  }
}

}  // namespace
}  // namespace engine
