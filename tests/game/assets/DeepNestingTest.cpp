// Every JSON file the game reads, nested hundreds of thousands of levels deep: refused like any
// bad file, never by running out of stack (which a recursive walk of the nesting would do).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"
#include "support/TempDir.h"
#include "game/assets/GameAssets.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDepth = 300'000;

std::string deepList() { return std::string(kDepth, '[') + std::string(kDepth, ']'); }

std::string deepObject() {
  std::string text;
  text.reserve(kDepth * 6 + kDepth + 1);
  for (int i = 0; i < kDepth; ++i) text += "{\"a\":";
  return text + "1" + std::string(kDepth, '}');
}

// `text` with `value` as an extra first member of its top-level object: the shape of a real file
// with a member no loader reads.
std::string withMember(const std::string& text, const std::string& value) {
  std::string edited = text;
  edited.insert(edited.find('{') + 1, "\"deep\": " + value + ",");
  return edited;
}

}  // namespace

TEST(DeepNesting, EveryAssetReaderRefusesIt) {
  const fs::path shipped = COURTLINE_ASSETS_DIR;
  struct Case {
    std::string file;
    std::string (*edit)(const std::string& shipped);
  };
  const Case cases[] = {
      {"GameValues.json", [](const std::string&) { return deepObject(); }},
      {"GameValues.json", [](const std::string& t) { return withMember(t, deepList()); }},
      {"upgrades/SpeedInc.json", [](const std::string&) { return deepList(); }},
      {"statemachine/FigureTransitions.json",
       [](const std::string& t) { return withMember(t, deepObject()); }},
      {"animation/ball.json", [](const std::string&) { return deepList(); }},
      {"animation/figure.json", [](const std::string& t) { return withMember(t, deepList()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::test::TempDir dir;
    fs::copy(shipped, dir.path(), fs::copy_options::recursive);
    engine::test::writeText(dir / c.file, c.edit(engine::test::readText(shipped / c.file)));
    try {
      game::loadGameAssets(dir.path());
      ADD_FAILURE() << "loaded";
    } catch (const engine::AssetError& e) {
      EXPECT_EQ(e.file(), (dir / c.file).string());
      EXPECT_LT(std::string(e.what()).size(), 400u + e.file().size());
    }
  }
}

TEST(DeepNesting, TheStoresSetItAside) {
  const std::string files[] = {deepList(), deepObject(), "{\"ints\": " + deepObject() + "}",
                               "{\"values\": {\"a\": " + deepList() + "}}"};
  for (const std::string& text : files) {
    engine::test::TempDir dir;
    engine::test::writeText(dir / "prefs.json", text);
    engine::test::writeText(dir / "save.json", text);
    engine::PrefStore prefs(dir / "prefs.json");
    engine::SaveFile save(dir / "save.json");
    testing::internal::CaptureStderr();
    EXPECT_EQ(prefs.load(), engine::StoreFile::LoadResult::SetAside);
    EXPECT_EQ(save.load(), engine::StoreFile::LoadResult::SetAside);
    testing::internal::GetCapturedStderr();
  }
}
