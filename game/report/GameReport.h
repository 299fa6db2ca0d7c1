#pragma once
// What the game is doing at one moment, as plain values: the court, the wallet, upgrades, the
// tutorial, the screens and the switches. The headless driver prints it as its state line, the
// built-in player decides from it and the browser page's hook hands it out. Every member keeps
// the type the game holds it in, so the text written from it is the same as the game's values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
class Engine;
}  // namespace engine

namespace game {

class Game;

// Slots are numbered in the court controller's slot order, from 0.
using SlotIndex = size_t;
// A point on the screen in pixels of the 1080 x 1920 portrait reference, origin at the
// bottom-left.
using ScreenPoint = std::array<double, 2>;

struct SlotReport {
  SlotIndex index = 0;
  std::string key;                    // the preference key its figure's level is stored under
  int area = 0;                       // 0 is the start row, rising towards the hoop
  std::optional<ScreenPoint> screen;  // to a tenth of a pixel; none without a camera
  // The figure standing on the slot, if any.
  std::optional<int> level;
  bool first = false;  // the first figure of a line
  bool lineActive = false;
  std::optional<SlotIndex> after;    // the slot of the figure it passes to
  std::optional<std::string> state;  // its state machine's state
  bool haveABall = false;
  std::optional<double> stateTime;  // seconds in that state, to a tenth
  bool idleWait = false;            // it has rested long enough for a ball
};

// A live figure and the slot it takes itself to stand on (none while it belongs to no slot).
struct FigureReport {
  std::optional<SlotIndex> slot;
  int level = 0;
};

struct DunkReport {
  int count = 0;
  float cash = 0;
  bool active = false;
};

struct UpgradeReport {
  std::string name;
  int level = 0;
  float price = 0;
  bool max = false;
};

struct HandReport {
  ScreenPoint from{};
  ScreenPoint to{};  // whole pixels
};

struct TutorialReport {
  bool played = false;
  std::array<bool, 5> steps{};
  std::optional<HandReport> hand;  // the hand's leg while it shows
  std::vector<std::string> shown;  // "text1" to "text5", "hand", "arrow", "buyArrow", "startArea"
};

struct RewardTrackReport {
  int index = 0;
  float fill = 0;
};

struct OfflineReport {
  int passedSecond = 0;
  bool panel = false;  // the welcome-back panel shows
};

struct SoundReport {
  bool enabled = false;  // the player's switch
  bool paused = false;   // the listener, paused while the app is out of focus
  bool muted = false;
};

struct ScreensReport {
  bool mainMenu = false;
  bool inGame = false;
  bool finish = false;
};

struct LevelReport {
  int index = 0;
  std::string label;
};

struct DevPanelReport {
  bool open = false;
  std::optional<std::string> tab;  // the selected tab's name while open
};

struct GameReport {
  double time = 0;      // scaled seconds since the start
  double realTime = 0;  // real seconds since the start
  uint64_t frame = 0;
  float timeScale = 1;
  float physicsStep = 0;
  float money = 0;
  std::vector<SlotReport> slots;
  size_t balls = 0;  // alive now, carried or on their way out
  std::vector<FigureReport> figures;
  std::vector<std::optional<SlotIndex>> ballOwners;  // per ball, its owner's slot
  DunkReport dunk;
  std::vector<UpgradeReport> upgrades;
  bool buyActive = false;
  TutorialReport tutorial;
  RewardTrackReport rewardTrack;
  OfflineReport offline;
  int moneyStack = 0;  // bills piled beside the hoop
  int aimLine = 0;     // points of the aim line drawn now (0: hidden)
  SoundReport sound;
  bool vibration = false;
  std::map<int, int> haptics;         // pulses played per pattern
  std::map<std::string, int> sounds;  // plays per clip
  ScreensReport screens;
  LevelReport level;
  DevPanelReport devPanel;
  std::vector<std::string> buttons;  // active and interactable now
};

// Reads the running game's scene (and the upgrade tracks among `assets`) into a report.
GameReport readGameReport(engine::Engine& engine, const engine::AssetDatabase& assets);
GameReport readGameReport(Game& game);

}  // namespace game
