/*
 * Turns the JSON text of a controller asset into an immutable AnimatorController. load() reads the
 * file and hands the parsed document to parse(), which fills the object section by section:
 * parameters, clips, states, then transitions. That order matters, because each name is turned
 * into an index into a list that must already be filled. The first fault throws, so a caller
 * receives a complete controller or none. The find methods give the same indexes that states and
 * transitions store.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/AssetJson.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads one asset and reports the first fault with the file, the JSON path and what was
// expected there.
struct Reader {
  std::string source;

  // Never returns, so callers use a checked value or optional straight after the call. An empty
  // path stands for the whole document and is printed as "/".
  [[noreturn]] void fail(const std::string& path, const std::string& expected) const {
    throw std::runtime_error(source + ": " + (path.empty() ? "/" : path) + ": expected " +
                             expected);
  }
  // The returned reference points into the document, so it is valid only while that document
  // lives. A non-object is reported at its own path, a missing key at the path the key would have.
  const json& member(const json& object, const std::string& path, const char* key) const {
    if (!object.is_object()) fail(path, "an object");
    auto it = object.find(key);
    if (it == object.end()) fail(path + "/" + key, "a value (missing)");
    return *it;
  }
  // Absent gives nullptr, but a key written as null gives a pointer to a null value, which the
  // type checks of the callers then see. A node that is not an object has no keys, so it also
  // gives nullptr.
  const json* optional(const json& object, const char* key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
  // The type test has to come first: get_ref throws the library's own exception on a value that is
  // not a string, and that one carries no path.
  std::string text(const json& value, const std::string& path) const {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
      fail(path, "a non-empty string");
    return value.get<std::string>();
  }
  float number(const json& value, const std::string& path) const {
    if (!value.is_number()) fail(path, "a number");
    return value.get<float>();
  }
  const json& array(const json& value, const std::string& path) const {
    if (!value.is_array()) fail(path, "an array");
    return value;
  }
};

// Linear search for the first match, over plain strings or over anything with a name member. The
// if constexpr is needed because only the branch that fits T may be compiled: std::string has no
// name. The duplicate checks in parse() use it too, testing each name before it is added.
template <class T>
std::optional<int> indexOf(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (list[i] == name) return int(i);
    } else if (list[i].name == name) {
      return int(i);
    }
  }
  return std::nullopt;
}

// Builds a curve from [time, value] pairs. Keys [[0, 0], [2, 1]] give a slope of 0.5, stored as
// the first key's outTangent and the second key's inTangent. The outer tangents, and both tangents
// of a lone key, stay 0.
AnimationCurve curveOf(const Reader& r, const json& keys, const std::string& path) {
  r.array(keys, path);
  if (keys.empty()) r.fail(path, "at least one [time, value] key");
  std::vector<Keyframe> frames;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = path + "/" + std::to_string(i);
    if (!keys[i].is_array() || keys[i].size() != 2) r.fail(at, "a [time, value] pair");
    frames.push_back({r.number(keys[i][0], at + "/0"), r.number(keys[i][1], at + "/1"), 0, 0});
    // Strictly rising times keep the slope division below from dividing by zero. The comparison is
    // on floats, so two times that differ in the file but round to the same float are refused as
    // well.
    if (i > 0 && frames[i].time <= frames[i - 1].time) r.fail(at + "/0", "a time after the last key");
  }
  // Straight lines between the keys: each tangent is the slope of its segment.
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    float slope = (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time);
    frames[i].outTangent = slope;
    frames[i + 1].inTangent = slope;
  }
  return AnimationCurve(std::move(frames));
}

}  // namespace

std::optional<int> AnimatorController::findState(std::string_view name) const {
  return indexOf(states_, name);
}
std::optional<int> AnimatorController::findTrigger(std::string_view name) const {
  return indexOf(triggers_, name);
}
std::optional<int> AnimatorController::findInteger(std::string_view name) const {
  return indexOf(integers_, name);
}

// Names become indexes here, and list positions are final once pushed, so nothing may be reordered
// or removed from these lists later in the function.
std::shared_ptr<const AnimatorController> AnimatorController::parse(const json& data,
                                                                    std::string_view source) {
  Reader r{std::string(source)};
  auto c = std::make_shared<AnimatorController>();
  c->name_ = r.text(r.member(data, "", "name"), "/name");

  if (const json* params = r.optional(data, "parameters")) {
    for (const char* kind : {"triggers", "integers"}) {
      const json* list = params->is_object() ? r.optional(*params, kind) : nullptr;
      if (!list) continue;
      const std::string path = std::string("/parameters/") + kind;
      // Triggers and integers are separate lists with separate indexes, so one name may appear
      // once in each.
      auto& names = kind[0] == 't' ? c->triggers_ : c->integers_;
      // The array check runs as part of the loop condition, so it happens before the first element
      // is touched.
      for (size_t i = 0; i < r.array(*list, path).size(); ++i) {
        std::string name = r.text((*list)[i], path + "/" + std::to_string(i));
        if (indexOf(names, name)) r.fail(path + "/" + std::to_string(i), "a name used once");
        names.push_back(std::move(name));
      }
    }
  }

  const json& clips = r.array(r.member(data, "", "clips"), "/clips");
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string path = "/clips/" + std::to_string(i);
    const json& in = clips[i];
    AnimationClip clip;
    clip.name = r.text(r.member(in, path, "name"), path + "/name");
    if (indexOf(c->clips_, clip.name)) r.fail(path + "/name", "a clip name used once");
    float length = r.number(r.member(in, path, "length"), path + "/length");
    // Compared in seconds as written in the file, before conversion to ticks. The event check
    // below uses the same unconverted length, so rounding to ticks cannot decide whether an event
    // is in range.
    if (length <= 0) r.fail(path + "/length", "a length above 0 seconds");
    clip.length = toTicks(length);
    if (const json* loop = r.optional(in, "loop")) {
      if (!loop->is_boolean()) r.fail(path + "/loop", "true or false");
      clip.loop = loop->get<bool>();
    }
    if (const json* events = r.optional(in, "events")) {
      for (size_t k = 0; k < r.array(*events, path + "/events").size(); ++k) {
        const std::string at = path + "/events/" + std::to_string(k);
        float time = r.number(r.member((*events)[k], at, "time"), at + "/time");
        // Both ends are allowed: in a clip of 1.5 seconds, events at 0 and at 1.5 pass and one at
        // 1.6 fails.
        if (time < 0 || time > length) r.fail(at + "/time", "a time within the clip's length");
        clip.events.push_back(
            {toTicks(time), r.text(r.member((*events)[k], at, "function"), at + "/function")});
      }
      // Events may be listed in any order in the file. The stable sort puts them in time order and
      // keeps file order for those that fall on the same tick.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](auto& a, auto& b) { return a.time < b.time; });
    }
    if (const json* channels = r.optional(in, "channels")) {
      if (!channels->is_object()) r.fail(path + "/channels", "an object of key lists");
      // The json type keeps object members sorted by key, so channels end up in name order, not in
      // file order.
      for (auto& [name, keys] : channels->items())
        clip.channels.emplace_back(name, curveOf(r, keys, path + "/channels/" + name));
    }
    c->clips_.push_back(std::move(clip));
  }

  const json& states = r.array(r.member(data, "", "states"), "/states");
  // With at least one state, defaultState_ is a valid index even when the file names no default
  // and it stays 0, the first state.
  if (states.empty()) r.fail("/states", "at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string path = "/states/" + std::to_string(i);
    State state;
    state.name = r.text(r.member(states[i], path, "name"), path + "/name");
    if (indexOf(c->states_, state.name)) r.fail(path + "/name", "a state name used once");
    // Stored as an index into clips_, which is why the clips are read before the states.
    std::string clip = r.text(r.member(states[i], path, "clip"), path + "/clip");
    auto index = indexOf(c->clips_, clip);
    if (!index) r.fail(path + "/clip", "the name of a clip (\"" + clip + "\" is none)");
    state.clip = *index;
    c->states_.push_back(std::move(state));
  }
  // Follow-on states may name states further down, so they are resolved once all are known.
  for (size_t i = 0; i < states.size(); ++i) {
    // states[i] and c->states_[i] are the same state, since the loop above either pushed one state
    // per entry or threw.
    const json* next = r.optional(states[i], "next");
    if (!next) continue;
    const std::string path = "/states/" + std::to_string(i) + "/next";
    auto index = c->findState(r.text(*next, path));
    if (!index) r.fail(path, "the name of a state");
    // next is taken when the clip ends, so it has no meaning for a clip that loops.
    if (c->clips_[size_t(c->states_[i].clip)].loop) r.fail(path, "no follow-on for a looping clip");
    c->states_[i].next = index;
  }
  if (const json* initial = r.optional(data, "defaultState")) {
    auto index = c->findState(r.text(*initial, "/defaultState"));
    if (!index) r.fail("/defaultState", "the name of a state");
    c->defaultState_ = *index;
  }

  if (const json* transitions = r.optional(data, "transitions")) {
    for (size_t i = 0; i < r.array(*transitions, "/transitions").size(); ++i) {
      const std::string path = "/transitions/" + std::to_string(i);
      const json& in = (*transitions)[i];
      Transition t;
      // Without "from" the optional stays empty, which means any state. A "from" that names no
      // known state is an error and does not fall back to that meaning.
      if (const json* from = r.optional(in, "from")) {
        t.from = c->findState(r.text(*from, path + "/from"));
        if (!t.from) r.fail(path + "/from", "the name of a state");
      }
      auto trigger = c->findTrigger(r.text(r.member(in, path, "trigger"), path + "/trigger"));
      if (!trigger) r.fail(path + "/trigger", "a trigger listed under /parameters/triggers");
      t.trigger = *trigger;
      const json& to = r.member(in, path, "to");
      // A single name is wrapped in a list so that one loop handles both forms: "run" becomes
      // ["run"].
      const json targets = to.is_array() ? to : json::array({to});
      if (targets.empty()) r.fail(path + "/to", "a state or a list of states");
      for (size_t k = 0; k < targets.size(); ++k) {
        // The path follows the form used in the file: /transitions/0/to for a single name,
        // /transitions/0/to/1 for the second entry of a list.
        const std::string at = to.is_array() ? path + "/to/" + std::to_string(k) : path + "/to";
        auto state = c->findState(r.text(targets[k], at));
        if (!state) r.fail(at, "the name of a state");
        t.to.push_back(*state);
      }
      // Required only with more than one target, where something has to choose between them. With
      // one target it is optional, but a name given there must still be a listed integer.
      if (const json* by = r.optional(in, "variantBy")) {
        t.variantBy = c->findInteger(r.text(*by, path + "/variantBy"));
        if (!t.variantBy) r.fail(path + "/variantBy", "an integer listed under /parameters/integers");
      } else if (t.to.size() > 1) {
        r.fail(path + "/variantBy", "the integer that picks one of the states (missing)");
      }
      c->transitions_.push_back(std::move(t));
    }
  }
  return c;
}

// Faults surface as std::runtime_error with the file name in front, whether the file cannot be
// opened, is not JSON or has the wrong contents.
std::shared_ptr<const AnimatorController> AnimatorController::load(
    const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  json data;
  try {
    data = parseAssetText(text, file.string());
  } catch (const json::exception&) {
    throw std::runtime_error(file.string() + ": /: expected valid JSON");
  }
  return parse(data, file.string());
}

}  // namespace engine
