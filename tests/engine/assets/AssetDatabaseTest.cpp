// The asset database: identifiers, two-pass loading with names across files, and the one-line
// errors a designer gets for a bad file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Writes small JSON files to a temporary folder, loads them through an AssetDatabase, and checks
// either the resulting assets or the error that stopped the load. One asset type holds plain
// numbers and the other points at assets of the first, so names must be resolved across files.
// Types and folder readers are registered before load(), because load() is what calls them. An
// AssetError carries the file, the path inside it, what was expected and what was found, and after
// a failed load the database is empty.
struct Level : Asset {
  int goal = 0;
  std::vector<float> times;
};
// The pointers lead to the database's own assets, the same addresses that find() returns, so they
// are of use only while the database lives.
struct Campaign : Asset {
  std::vector<const Level*> levels;
};

struct AssetDatabaseTest : ::testing::Test {
  test::TempDir dir;
  AssetDatabase db;
  AssetDatabaseTest() { registerTypes(db); }
  // Static and given its database, so tests that build further databases can register the same two
  // types in them.
  static void registerTypes(AssetDatabase& db) {
    // The reader does the checking: toInt() refuses 1.5, and floats(2) refuses a list of fewer
    // than two numbers. Both errors name the path of the field.
    db.registerType<Level>("Level", [](Level& l, const AssetReader& json, const AssetDatabase&) {
      l.goal = json["goal"].toInt();
      l.times = json["times"].floats(2);
    });
    db.registerType<Campaign>("Campaign",
                              [](Campaign& c, const AssetReader& json, const AssetDatabase& d) {
                                // At least one level is required. Only the address of the resolved
                                // level is kept, so it doesn't matter whether that level's own
                                // fields have been read yet.
                                for (auto& entry : json["levels"].list(1, "level names"))
                                  c.levels.push_back(&d.resolve<Level>(entry));
                              });
  }
  void write(const std::string& name, const std::string& text) {
    // Names may hold subfolders, as in "clips/more/run.json", and writing a file doesn't create
    // its folder.
    std::filesystem::create_directories((dir / name).parent_path());
    test::writeText(dir / name, text);
  }
};

}  // namespace

TEST(AssetId, IsFnv1aOfTheNameSoItNeverChangesBetweenRunsOrBuilds) {
  // Checked while compiling, so assetIdOf() has to stay usable in constant expressions, and a
  // changed hash stops the build.
  static_assert(assetIdOf("") == 0xcbf29ce484222325ull);
  static_assert(assetIdOf("a") == 0xaf63dc4c8601ec8cull);
  static_assert(assetIdOf("foobar") == 0x85944171f73967e8ull);
  Level level;
  level.setName("GameValues");
  EXPECT_EQ(level.id(), assetIdOf("GameValues"));
}

TEST_F(AssetDatabaseTest, LoadsEveryFileRecursivelyAndResolvesNamesAcrossFilesInAnyOrder) {
  // The campaign's file sorts before the levels it names, and one level sits in a subfolder.
  write("a_campaign.json",
        R"({"type": "Campaign", "name": "Main", "levels": ["First", "Second"]})");
  write("levels/list.json", R"([{"type": "Level", "name": "First", "goal": 3, "times": [1, 2]},
                                {"type": "Level", "name": "Second", "goal": 5, "times": [2, 3.5]}])");
  write("notes.txt", "not an asset");
  write("clips/walk.json", R"({"clips": []})");  // another layout, read by another loader
  write("clips/more/run.json", R"({"clips": [1]})");
  std::vector<std::string> read;
  // Registering only stores the reader; it runs inside load(), so the vector it captures by
  // reference must still exist then. These files have no "type" and would be refused as assets, so
  // the reader takes the folder and its subfolders out of normal loading.
  db.readFolder("clips", [&](const AssetReader& json) {
    read.push_back(json.file() + " " + json.json().dump());
  });
  db.load(dir.path());
  // Files arrive in path order, "clips/more" before "clips/walk.json", and dump() writes the JSON
  // without spaces.
  EXPECT_EQ(read, (std::vector<std::string>{(dir / "clips/more/run.json").string() + " {\"clips\":[1]}",
                                            (dir / "clips/walk.json").string() + " {\"clips\":[]}"}));
  // Main, First and Second; neither the text file nor the two clip files count.
  ASSERT_EQ(db.size(), 3u);
  const Campaign& main = db.get<Campaign>("Main");
  ASSERT_EQ(main.levels.size(), 2u);
  EXPECT_EQ(main.levels[0], db.find<Level>("First"));
  EXPECT_EQ(main.levels[1]->goal, 5);
  EXPECT_EQ(main.levels[1]->times, (std::vector<float>{2, 3.5f}));
  // find() answers a wrong type with null, while get() below throws for a name it can't find.
  EXPECT_EQ(db.find<Campaign>("First"), nullptr) << "a name of another type's asset";
  EXPECT_THROW(db.get<Level>("Third"), std::out_of_range);
}

TEST_F(AssetDatabaseTest, BadFileIsOneErrorNamingFilePathExpectationAndFinding) {
  struct Case {
    const char* what;
    const char* text;
    const char* path;
    const char* expected;
    const char* found;
  };
  std::string longList = R"({"type": "Level", "name": "x", "goal": 1, "times": [1)";
  // One number is already in the list, so 4096 more make 4097, one over the limit. The table below
  // keeps a pointer into this string, which must not change afterwards.
  for (int i = 0; i < 4096; ++i) longList += ", 1";
  longList += "]}";
  const Case cases[] = {
      {"invalid JSON", "{\n  \"type\": \"Level\",\n  \"name\" \"x\"\n}", "/", "valid JSON",
       "invalid JSON at line 3, column 12"},
      {"a key twice", R"({"type": "Level", "name": "x", "goal": 1, "goal": 2, "times": [1, 2]})",
       "/", "each key once in an object", "the key \"goal\" twice"},
      {"a key twice, deeper", R"([{"type": "Level", "name": "x", "goal": 1, "times": [1, 2]},
          {"type": "Campaign", "name": "C", "levels": ["x"], "x": {"a": 1, "b": {}, "a": 2}}])",
       "/", "each key once in an object", "the key \"a\" twice"},
      {"a list too long", longList.c_str(), "/times", "a list of at most 4096 numbers",
       "a list of 4097 entries"},
      {"number overflow", R"({"type": "Level", "name": "x", "goal": 1, "times": [1, 1e999]})", "/",
       "valid JSON", "number overflow parsing '1e999'"},
      {"not an asset", "42", "/", "an asset object or a list of asset objects", "the number 42"},
      {"no type", R"({"name": "x"})", "/type", "a non-empty string", "nothing"},
      {"unknown type", R"({"type": "Lvl", "name": "x"})", "/type", "a known asset type",
       "the string \"Lvl\""},
      {"missing field", R"({"type": "Level", "name": "x", "times": [1, 2]})", "/goal",
       "a whole number", "nothing"},
      {"wrong type", R"({"type": "Level", "name": "x", "goal": 1.5, "times": [1, 2]})", "/goal",
       "a whole number", "the number 1.5"},
      {"short list", R"({"type": "Level", "name": "x", "goal": 1, "times": [1]})", "/times",
       "a list of at least 2 numbers", "a list of 1 entry"},
      {"bad element", R"([{"type": "Level", "name": "x", "goal": 1, "times": [1, "2"]}])",
       "/0/times/1", "a number", "the string \"2\""},
      {"unknown name", R"({"type": "Campaign", "name": "C", "levels": ["Nope"]})", "/levels/0",
       "the name of a Level asset", "\"Nope\", which names no asset"},
      {"name of another type", R"({"type": "Campaign", "name": "C", "levels": ["C"]})", "/levels/0",
       "the name of a Level asset", "\"C\", which is a Campaign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder and database for each case, since many of them use the same asset name.
    test::TempDir fresh;
    test::writeText(fresh / "bad.json", c.text);
    AssetDatabase db;
    registerTypes(db);
    try {
      db.load(fresh.path());
      ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), (fresh / "bad.json").string());
      EXPECT_EQ(e.path(), c.path);
      EXPECT_EQ(e.expected(), c.expected);
      EXPECT_EQ(e.found(), c.found);
      EXPECT_EQ(std::string(e.what()),
                e.file() + ": " + c.path + ": expected " + c.expected + ", found " + c.found);
    }
    EXPECT_EQ(db.size(), 0u) << "a failed load leaves nothing behind";
  }
}

TEST_F(AssetDatabaseTest, NamesAreUniqueOverAllFiles) {
  write("a.json", R"({"type": "Level", "name": "Same", "goal": 1, "times": [1, 2]})");
  // The type makes no difference: an id is computed from the name alone, so two assets called
  // "Same" would share one. The error falls on b.json, the later of the two files.
  write("b.json", R"({"type": "Campaign", "name": "Same", "levels": ["Same"]})");
  try {
    db.load(dir.path());
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), (dir / "b.json").string());
    EXPECT_EQ(e.path(), "/name");
    EXPECT_EQ(e.found(),
              "\"Same\", which is also the name of an asset in " + (dir / "a.json").string());
  }
}

TEST_F(AssetDatabaseTest, AFolderReadersFilesAreParsedAndCheckedByIt) {
  write("a.json", R"({"type": "Level", "name": "L", "goal": 1, "times": [1, 2]})");
  write("clips/broken.json", "{\"clips\": [");
  // This reader does nothing, so the error must come from parsing, which happens before a reader
  // is called.
  db.readFolder("clips", [](const AssetReader&) {});
  try {
    db.load(dir.path());
    ADD_FAILURE() << "loaded";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), (dir / "clips/broken.json").string());
    EXPECT_EQ(e.expected(), "valid JSON");
  }
  write("clips/broken.json", "{}");
  // A new database, because the first one already has a reader for this folder. The file is valid
  // JSON now, and it is the reader's demand for a "clips" list that fails.
  AssetDatabase again;
  registerTypes(again);
  again.readFolder("clips", [](const AssetReader& json) { json["clips"].list(); });
  EXPECT_THROW(again.load(dir.path()), AssetError) << "what the reader throws stops the load";
  // Even the well-formed level in a.json is not kept.
  EXPECT_EQ(again.size(), 0u);
}

TEST_F(AssetDatabaseTest, MissingFolderIsAnAssetErrorToo) {
  // The same error type as for a bad file, so a caller needs only one handler.
  EXPECT_THROW(db.load(dir / "nowhere"), AssetError);
}
