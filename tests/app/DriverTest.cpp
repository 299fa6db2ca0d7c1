// The headless driver on the shipped game: what a script line turns into, above all the lines
// it refuses.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TempDir.h"
#include "app/Driver.h"
#include "game/Game.h"

namespace app {
namespace {

struct DriverTest : ::testing::Test {
  engine::test::TempDir data;
  game::Game game{engine::EngineOptions{.dataDir = data.path(), .assetsDir = COURTLINE_ASSETS_DIR}};

  // Runs `script` and returns the exit code; `lines` gets every printed line, parsed.
  int run(const std::string& script, bool strict = false) {
    std::ostringstream out;
    Driver driver(game, out, strict);
    std::istringstream in(script);
    const int code = driver.run(in);
    lines.clear();
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);)
      lines.push_back(nlohmann::json::parse(line));  // throws on a line that is not JSON
    return code;
  }
  std::string error(size_t line) const {
    return lines.at(line).contains("error") ? lines.at(line)["error"].get<std::string>() : "";
  }
  std::vector<nlohmann::json> lines;
};

TEST_F(DriverTest, InvalidUtf8InARefusedLineIsOneValidErrorLine) {
  EXPECT_EQ(run("\xff\nclick \xc3(\xfe\nfly \xe2\x82\nstate\n"), 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(error(0).find("line 1: unknown command '\xef\xbf\xbd'"), std::string::npos)
      << error(0);
  EXPECT_NE(error(1).find("line 2:"), std::string::npos);
  EXPECT_NE(error(2).find("line 3:"), std::string::npos);
  EXPECT_TRUE(lines[3].contains("frame"));
  EXPECT_EQ(run("\xff\nstate\n", true), 2);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(DriverTest, EchoedTextIsCutToAShortPrefix) {
  EXPECT_EQ(run(std::string(100000, 'x') + "\nclick " + std::string(5000, 'y') + "\n"), 0);
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_LT(error(i).size(), 200u) << error(i);
    EXPECT_NE(error(i).find("...'"), std::string::npos) << error(i);
  }
}

TEST_F(DriverTest, NumbersArePlainDecimalsWithinEachCommandsRange) {
  // Cheap refusals first: before numbers were checked, the later ones ran for hours.
  for (const char* line :
       {"frames 0x10", "advance 0x1p10", "frames 1e39", "advance 1e300", "advance 1e5",
        "advance inf", "advance nan", "frames 1.5", "frames -1", "advance -0.5", "advance 1,5",
        "advance .", "advance 1e", "advance --1", "advance 1e999", "press 1e999 0",
        "move 0 20000", "tap nan 3", "random 0", "random 2.5", "random 1001"}) {
    SCOPED_TRACE(line);
    ASSERT_EQ(run(std::string(line) + "\n", true), 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(error(0).find(" from "), std::string::npos) << error(0);  // says the range
  }
  ASSERT_EQ(run("frames 3\nframes 1e1\nadvance 0.5\nadvance +0.25\nmove -5 .5\nmove 10000 1E2\n"
                "frames 0\nstate\n",
                true),
            0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["frame"], 3 + 10 + 30 + 15);
  run("advance 3601\nframes 216001\n");
  EXPECT_EQ(error(0), "line 1: advance expects seconds from 0 to 3600, got '3601'");
  EXPECT_EQ(error(1), "line 2: frames expects a whole number from 0 to 216000, got '216001'");
}

}  // namespace
}  // namespace app
