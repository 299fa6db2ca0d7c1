// Command-line options: every option, the defaults, and the message for each bad use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {
namespace {

// Builds arguments as main receives them, with the program name in slot 0. The pointers in `argv`
// lead into the strings of `words`, so they are taken after the last insert, which could move
// those strings.
Options parse(std::initializer_list<std::string> args) {
  std::vector<std::string> words = {"courtline"};
  words.insert(words.end(), args);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return parseOptions(int(argv.size()), argv.data());
}

// Sets an environment variable for one test, and puts the old value back.
class ScopedEnv {
 public:
  // A null `value` removes the variable, which differs from setting it to an empty text.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, since changing the environment can invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // Tests whether a value was saved, not whether it has text: a variable that was set but empty
  // comes back empty, and one that was unset is removed again.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Kept as a pointer, so the name must outlive this object; the string literals used here do.
  const char* name_;
  std::optional<std::string> old_;
};

// The message of the refusal, or "" when the options were taken.
std::string refusal(std::initializer_list<std::string> args) {
  // Another type of exception is not caught and fails the test. Options wrongly accepted give "",
  // which matches none of the expected messages below.
  try {
    parse(args);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

TEST(Options, EveryOptionIsTakenAndTheRestKeepTheirDefaults) {
  // Fixes the default data directory, which would otherwise depend on the machine running the
  // test.
  ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
  const Options defaults = parse({});
  EXPECT_EQ(defaults.dataDir, "/xdg/courtline");
  EXPECT_TRUE(defaults.assetsDir.empty()) << "main puts in the shipped folder";
  EXPECT_EQ(defaults.seed, 1u);
  EXPECT_FALSE(defaults.headless || defaults.strict || defaults.help);
  EXPECT_FALSE(defaults.script || defaults.screenshot);
  EXPECT_EQ(defaults.screenshotFrames, 60);

  // The seed is 2^63 - 1 and the frame count 2^31 - 1, the upper ends of the ranges quoted in the
  // refusals below, so storing either in a narrower type would show.
  const Options all = parse({"--data-dir", "d", "--assets", "a", "--seed", "9223372036854775807",
                             "--headless", "--strict", "--script", "s.txt", "--screenshot",
                             "x.png", "--frames", "2147483647", "-h"});
  EXPECT_EQ(all.dataDir, "d");
  EXPECT_EQ(all.assetsDir, "a");
  EXPECT_EQ(all.seed, 9223372036854775807u);
  EXPECT_TRUE(all.headless && all.strict && all.help);
  EXPECT_EQ(all.script, std::filesystem::path("s.txt"));
  EXPECT_EQ(all.screenshot, std::filesystem::path("x.png"));
  EXPECT_EQ(all.screenshotFrames, 2147483647);
  EXPECT_EQ(parse({"--seed", "0", "--seed", "7"}).seed, 7u) << "the last one counts";
}

TEST(Options, TheDataDirectoryFallsBackFromXdgToHome) {
  // An empty value has to count as unset, or the first expectation would not get its path from
  // HOME.
  ScopedEnv xdg("XDG_DATA_HOME", "");
  {
    // The inner block restores HOME before the next guard saves it, so that guard records the real
    // value and not this one.
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/courtline");
  }
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_EQ(defaultDataDir(), std::filesystem::current_path() / ".courtline");
}

TEST(Options, BadUsesAreRefusedNamingTheOption) {
  struct Case {
    std::initializer_list<std::string> args;
    const char* message;
  };
  // The numbers sit at the edges: 9223372036854775808 is one above the largest seed, and
  // 4294967297 is 2^32 + 1, whose low 32 bits are just 1.
  for (const Case& c : {
           Case{{"--fly"}, "unknown option '--fly'"},
           Case{{"--clock", "9999-12-31T23:59:59"},
                "--clock 9999-12-31T23:59:59 is outside the dates the game's clock holds"},
           Case{{"--clock", "1600-01-01T00:00:00"},
                "--clock 1600-01-01T00:00:00 is outside the dates the game's clock holds"},
           Case{{"--clock", "2026-02-30T00:00:00"}, "--clock expects a local date-time"},
           Case{{"--clock", "short"}, "--clock expects a local date-time"},
           Case{{"headless"}, "unknown option 'headless'"},
           Case{{"--seed"}, "--seed needs a value"},
           Case{{"--headless", "--script"}, "--script needs a value"},
           Case{{"--seed", "-1"},
                "--seed expects a whole number from 0 to 9223372036854775807, got '-1'"},
           Case{{"--seed", "9223372036854775808"}, "--seed expects a whole number from 0"},
           Case{{"--seed", "12abc"}, "--seed expects a whole number"},
           Case{{"--seed", " 12"}, "--seed expects a whole number"},
           Case{{"--seed", "+12"}, "--seed expects a whole number"},
           Case{{"--seed", "0x10"}, "--seed expects a whole number"},
           Case{{"--seed", ""}, "--seed expects a whole number"},
           Case{{"--frames", "0"},
                "--frames expects a whole number from 1 to 2147483647, got '0'"},
           // Once wrapped around to a single frame.
           Case{{"--frames", "4294967297"}, "--frames expects a whole number from 1"},
           Case{{"--frames", "1.5"}, "--frames expects a whole number from 1"},
       }) {
    const std::string message = refusal(c.args);
    // Names the first word only, so the case with a missing script value is traced as --headless.
    SCOPED_TRACE(*c.args.begin());
    // Compares only as many characters as the expected text has, so a case may give just the start
    // of a message. A shorter message is returned whole by substr and fails the comparison.
    EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
  }
}

}  // namespace
}  // namespace app
