// The state line's schema: every key path of the report's JSON, with its JSON type, in the order
// the line writes them. Scripts, the browser scenario and the balance report read these names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Ui.h"
#include "game/content/ShippedCourtFixture.h"
#include "game/report/GameReport.h"
#include "game/report/ReportJson.h"

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

// A path names a member with ".name", every element of an array with "[]" and every member of
// an object with free keys with ".*".
struct Field {
  const char* path;
  std::set<std::string> types;  // "integer", "number" (written with a point), "boolean", ...
};

const std::vector<Field> kSchema = {
    {"time", {"number"}},
    {"realTime", {"number"}},
    {"frame", {"integer"}},
    {"timeScale", {"number"}},
    {"physicsStep", {"number"}},
    {"money", {"number"}},
    {"slots", {"array"}},
    {"slots[]", {"object"}},
    {"slots[].index", {"integer"}},
    {"slots[].key", {"string"}},
    {"slots[].area", {"integer"}},
    {"slots[].screen", {"array", "null"}},
    {"slots[].screen[]", {"number"}},
    {"slots[].level", {"integer", "null"}},
    {"slots[].first", {"boolean"}},
    {"slots[].lineActive", {"boolean"}},
    {"slots[].after", {"integer", "null"}},
    {"slots[].state", {"string", "null"}},
    {"slots[].haveABall", {"boolean"}},
    {"slots[].stateTime", {"number", "null"}},
    {"slots[].idleWait", {"boolean"}},
    {"balls", {"integer"}},
    {"figures", {"array"}},
    {"figures[]", {"object"}},
    {"figures[].slot", {"integer", "null"}},
    {"figures[].level", {"integer"}},
    {"ballOwners", {"array"}},
    {"ballOwners[]", {"integer", "null"}},
    {"dunk", {"object"}},
    {"dunk.count", {"integer"}},
    {"dunk.cash", {"number"}},
    {"dunk.active", {"boolean"}},
    {"upgrades", {"array"}},
    {"upgrades[]", {"object"}},
    {"upgrades[].name", {"string"}},
    {"upgrades[].level", {"integer"}},
    {"upgrades[].price", {"number"}},
    {"upgrades[].max", {"boolean"}},
    {"buyActive", {"boolean"}},
    {"tutorial", {"object"}},
    {"tutorial.played", {"boolean"}},
    {"tutorial.steps", {"array"}},
    {"tutorial.steps[]", {"boolean"}},
    {"tutorial.hand", {"object", "null"}},
    {"tutorial.hand.from", {"array"}},
    {"tutorial.hand.from[]", {"number"}},
    {"tutorial.hand.to", {"array"}},
    {"tutorial.hand.to[]", {"number"}},
    {"tutorial.shown", {"array"}},
    {"tutorial.shown[]", {"string"}},
    {"rewardTrack", {"object"}},
    {"rewardTrack.index", {"integer"}},
    {"rewardTrack.fill", {"number"}},
    {"offline", {"object"}},
    {"offline.passedSecond", {"integer"}},
    {"offline.panel", {"boolean"}},
    {"moneyStack", {"integer"}},
    {"aimLine", {"integer"}},
    {"sound", {"object"}},
    {"sound.enabled", {"boolean"}},
    {"sound.paused", {"boolean"}},
    {"sound.muted", {"boolean"}},
    {"vibration", {"boolean"}},
    {"haptics", {"object"}},
    {"haptics.*", {"integer"}},
    {"sounds", {"object"}},
    {"sounds.*", {"integer"}},
    {"screens", {"object"}},
    {"screens.mainMenu", {"boolean"}},
    {"screens.inGame", {"boolean"}},
    {"screens.finish", {"boolean"}},
    {"level", {"object"}},
    {"level.index", {"integer"}},
    {"level.label", {"string"}},
    {"devPanel", {"object"}},
    {"devPanel.open", {"boolean"}},
    {"devPanel.tab", {"string", "null"}},
    {"buttons", {"array"}},
    {"buttons[]", {"string"}},
};

std::string typeOf(const Json& value) {
  if (value.is_number_integer()) return "integer";
  if (value.is_number_float()) return "number";
  if (value.is_boolean()) return "boolean";
  if (value.is_string()) return "string";
  if (value.is_null()) return "null";
  return value.is_array() ? "array" : "object";
}

bool hasFreeKeys(const std::string& path) {
  return std::any_of(kSchema.begin(), kSchema.end(),
                     [&](const Field& f) { return f.path == path + ".*"; });
}

struct Walk {
  std::vector<std::string> order;  // paths as first met, depth first
  std::map<std::string, std::set<std::string>> types;
  std::set<std::string> filled;  // paths met as a non-empty array or object

  void visit(const std::string& path, const Json& value) {
    if (!types.count(path)) order.push_back(path);
    types[path].insert(typeOf(value));
    if (!value.is_structured() || value.empty()) return;
    filled.insert(path);
    if (value.is_array()) {
      for (const Json& element : value) visit(path + "[]", element);
    } else {
      const std::string prefix = path.empty() ? "" : path + ".";
      for (const auto& [key, member] : value.items())
        visit(hasFreeKeys(path) ? path + ".*" : prefix + key, member);
    }
  }
};

std::string parentOf(const std::string& path) {
  if (path.ends_with("[]")) return path.substr(0, path.size() - 2);
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? "" : path.substr(0, dot);
}

// The line's members against the schema: no key outside it, every key of the right type and in
// its place, and none missing (a member of something met only as null or empty is not looked for).
void expectSchema(const std::string& line, const std::string& what) {
  SCOPED_TRACE(what);
  Walk walk;
  walk.visit("", Json::parse(line));
  std::vector<std::string> expected;
  for (const Field& field : kSchema) {
    const std::string parent = parentOf(field.path);
    const auto met = walk.types.find(field.path);
    if (met == walk.types.end()) {
      EXPECT_TRUE(parent != "" && !walk.filled.count(parent)) << "missing " << field.path;
      continue;
    }
    expected.push_back(field.path);
    for (const std::string& type : met->second)
      EXPECT_TRUE(field.types.count(type)) << field.path << " is " << type;
  }
  std::vector<std::string> met(walk.order.begin() + 1, walk.order.end());  // not the root
  for (const std::string& path : met)
    EXPECT_TRUE(std::count(expected.begin(), expected.end(), path)) << "unlisted " << path;
  EXPECT_EQ(met, expected) << "the members' order";
}

struct GameReportTest : StoredCourtFixture {};

TEST_F(GameReportTest, TheStateLineKeepsItsSchema) {
  // A first run, with the tutorial's hand showing the first drag.
  ASSERT_TRUE(engine.ui().click("TapToPlayButton"));
  ASSERT_TRUE(
      runUntil([&] { return readGameReport(engine, *assets).tutorial.hand.has_value(); }, 3));
  expectSchema(reportText(readGameReport(engine, *assets)), "the tutorial");

  // A stored line of three in play, its first figure holding a ball.
  storeCourt({{0, 0}, {5, 0}, {10, 1}, {29, 2}});
  ASSERT_TRUE(runUntil(
      [&] {
        const GameReport report = readGameReport(engine, *assets);
        return std::any_of(report.ballOwners.begin(), report.ballOwners.end(),
                           [](auto owner) { return owner.has_value(); }) &&
               !report.sounds.empty();
      },
      10));
  const GameReport report = readGameReport(engine, *assets);
  ASSERT_TRUE(report.slots.at(0).after.has_value()) << "the line is linked";
  expectSchema(reportText(report), "the stored court");
}

// Text the game shows can hold any bytes (a level label, a state name); the line stays JSON.
TEST(ReportText, WritesInvalidUtf8AsReplacementCharacters) {
  GameReport report;
  report.level.label = "Level \xff\xfe 2";
  report.buttons = {"Buy\xc3"};
  const Json line = Json::parse(reportText(report));
  EXPECT_EQ(line["level"]["label"], "Level \xef\xbf\xbd\xef\xbf\xbd 2");
  EXPECT_EQ(line["buttons"][0], "Buy\xef\xbf\xbd");
}

}  // namespace
}  // namespace game::test
