#pragma once
// An animation controller asset: clips, the states that play them, the parameters (triggers and
// integers) and the transitions that triggers fire. Loaded from JSON under assets/animation/ and
// shared, unchanged, by every animator that uses it; it outlives scene reloads.
//
// A transition leaves the state named in "from" (any state when it has none) when its trigger
// is set; with several target states, the integer parameter named in "variantBy" picks one.
// A state whose clip does not loop may name the state that follows when the clip ends.
// Names are the game's own strings, compared byte for byte as UTF-8 ("ıdle" is not "idle").
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimatorController {
 public:
  struct State {
    std::string name;
    int clip = 0;
    std::optional<int> next;  // after the clip ends
  };
  struct Transition {
    std::optional<int> from;  // empty: from any state, the current one included
    int trigger = 0;
    std::vector<int> to;
    std::optional<int> variantBy;  // an integer parameter
  };

  // Throws std::runtime_error naming the source, the JSON path and what was expected.
  static std::shared_ptr<const AnimatorController> parse(const nlohmann::json& data,
                                                         std::string_view source);
  static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<std::string>& triggers() const { return triggers_; }
  const std::vector<std::string>& integers() const { return integers_; }
  int defaultState() const { return defaultState_; }

  std::optional<int> findState(std::string_view name) const;
  std::optional<int> findTrigger(std::string_view name) const;
  std::optional<int> findInteger(std::string_view name) const;

 private:
  std::string name_;
  std::vector<AnimationClip> clips_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggers_;
  std::vector<std::string> integers_;
  int defaultState_ = 0;
};

}  // namespace engine
