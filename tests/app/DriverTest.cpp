// The headless driver on the shipped game: what a script line turns into, above all the lines
// it refuses.
#include <gtest/gtest.h>

#include <sstream>

#include "../engine/persist/TempDir.h"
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

}  // namespace
}  // namespace app
