/*
 * Copies a GameReport member by member into an insertion-ordered JSON object and prints it.
 * reportText calls reportJson, which fills the top level itself and leaves slots and the tutorial
 * to helpers. Nothing is kept between calls, and keys come out in the order they are assigned
 * here, so moving an assignment changes the text.
 */
#include "game/report/ReportJson.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Both branches are built as Json because the conditional operator needs one common type. A
// present 0 or false keeps its value; only an empty optional becomes null.
template <typename T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Two numbers in braces make a JSON array, so {540, 96.5} prints as [540.0,96.5].
Json point(const ScreenPoint& p) { return {p[0], p[1]}; }

Json slotJson(const SlotReport& s) {
  Json slot;
  slot["index"] = s.index;
  slot["key"] = s.key;
  slot["area"] = s.area;
  slot["screen"] = s.screen ? point(*s.screen) : Json(nullptr);
  slot["level"] = orNull(s.level);
  slot["first"] = s.first;
  slot["lineActive"] = s.lineActive;
  slot["after"] = orNull(s.after);
  slot["state"] = orNull(s.state);
  slot["haveABall"] = s.haveABall;
  slot["stateTime"] = orNull(s.stateTime);
  slot["idleWait"] = s.idleWait;
  return slot;
}

Json tutorialJson(const TutorialReport& t) {
  Json steps = Json::array();
  for (bool step : t.steps) steps.push_back(step);
  Json hand = nullptr;
  if (t.hand) hand = {{"from", point(t.hand->from)}, {"to", point(t.hand->to)}};
  return {{"played", t.played}, {"steps", steps}, {"hand", hand}, {"shown", t.shown}};
}

}  // namespace

nlohmann::ordered_json reportJson(const GameReport& r) {
  Json s;
  s["time"] = r.time;
  s["realTime"] = r.realTime;
  s["frame"] = r.frame;
  s["timeScale"] = r.timeScale;
  s["physicsStep"] = r.physicsStep;
  s["money"] = r.money;
  // Starting from array() keeps an empty list as [], where a default-constructed Json would print
  // null.
  Json slots = Json::array();
  for (const SlotReport& slot : r.slots) slots.push_back(slotJson(slot));
  s["slots"] = slots;
  s["balls"] = r.balls;
  Json figures = Json::array();
  for (const FigureReport& f : r.figures)
    figures.push_back({{"slot", orNull(f.slot)}, {"level", f.level}});
  s["figures"] = figures;
  Json owners = Json::array();
  for (const auto& owner : r.ballOwners) owners.push_back(orNull(owner));
  s["ballOwners"] = owners;
  s["dunk"] = {{"count", r.dunk.count}, {"cash", r.dunk.cash}, {"active", r.dunk.active}};
  Json upgrades = Json::array();
  for (const UpgradeReport& u : r.upgrades)
    upgrades.push_back({{"name", u.name}, {"level", u.level}, {"price", u.price}, {"max", u.max}});
  s["upgrades"] = upgrades;
  s["buyActive"] = r.buyActive;
  s["tutorial"] = tutorialJson(r.tutorial);
  s["rewardTrack"] = {{"index", r.rewardTrack.index}, {"fill", r.rewardTrack.fill}};
  s["offline"] = {{"passedSecond", r.offline.passedSecond}, {"panel", r.offline.panel}};
  s["moneyStack"] = r.moneyStack;
  s["aimLine"] = r.aimLine;
  s["sound"] = {{"enabled", r.sound.enabled}, {"paused", r.sound.paused}, {"muted", r.sound.muted}};
  s["vibration"] = r.vibration;
  Json haptics = Json::object();
  // JSON keys are strings, so pattern 3 played twice becomes "3": 2. The map's integer order is
  // kept: 2 comes before 10.
  for (auto [pattern, count] : r.haptics) haptics[std::to_string(pattern)] = count;
  s["haptics"] = haptics;
  Json sounds = Json::object();
  for (const auto& [clip, count] : r.sounds) sounds[clip] = count;
  s["sounds"] = sounds;
  s["screens"] = {
      {"mainMenu", r.screens.mainMenu}, {"inGame", r.screens.inGame}, {"finish", r.screens.finish}};
  s["level"] = {{"index", r.level.index}, {"label", r.level.label}};
  s["devPanel"] = {{"open", r.devPanel.open}, {"tab", orNull(r.devPanel.tab)}};
  s["buttons"] = r.buttons;
  return s;
}

std::string reportText(const GameReport& report) {
  // An indent of -1 selects the one-line form, and false leaves non-ASCII text unescaped. The
  // default error handler would throw on invalid UTF-8.
  return reportJson(report).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace game
