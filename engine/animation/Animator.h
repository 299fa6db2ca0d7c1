#pragma once
// The animation controller on a scene object: plays the states of its controller asset, takes
// triggers and integer parameters from game code, and at each clip event calls the named
// operation on the object's components (Component::onAnimationEvent).
//
// Advanced once a frame after the tweens (frame phase 6), on scaled time. A disabled animator
// neither advances nor fires events; triggers and integers set meanwhile are kept and act once it
// is enabled again. A trigger stays set until a transition uses it or it is reset.
#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Animator : public Component {
 public:
  // Playback rate on top of the time scale: 2 plays every clip twice as fast.
  float speed = 1.0f;

  // Starts over in the controller's default state.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  // Jumps to a state at once, from its start.
  void play(std::string_view state);

  const std::string& stateName() const;  // empty before a controller is set
  float stateTime() const;               // seconds into the current state's clip
  const AnimationClip* clip() const { return clip_; }  // null before a controller is set
  // The pose of this moment, for drawing.
  void pose(Pose& out) const;

  // Run by the Animators subsystem.
  void advance(Ticks dt);

 protected:
  void awake() override;

 private:
  // A controller's parameter values: inline for the handful a controller has, so that a ball or
  // dunker made in play allocates nothing for them; on the heap past that.
  class Values {
   public:
    void reset(size_t count) {
      size_ = count;
      inline_.fill(0);
      heap_.assign(count > kInline ? count : 0, 0);
    }
    int& at(size_t i) { return data()[checked(i)]; }
    int at(size_t i) const { return data()[checked(i)]; }
    bool contains(int value) const { return std::find(data(), data() + size_, value) != data() + size_; }

   private:
    static constexpr size_t kInline = 8;
    size_t checked(size_t i) const {
      if (i >= size_) throw std::out_of_range("animator parameter " + std::to_string(i));
      return i;
    }
    int* data() { return size_ > kInline ? heap_.data() : inline_.data(); }
    const int* data() const { return size_ > kInline ? heap_.data() : inline_.data(); }
    std::array<int, kInline> inline_{};
    std::vector<int> heap_;
    size_t size_ = 0;
  };

  void enter(int state);
  bool fireEvents(Ticks from, Ticks to, std::shared_ptr<const AnimatorController>& held);
  void applyRootOffset();
  int parameter(const std::vector<std::string>& names, std::string_view name) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::string> pendingTriggers_;  // set before a controller was given
  std::vector<std::pair<std::string, int>> pendingIntegers_;
  Values triggers_;  // 1 while set
  bool maybeTriggered_ = false;  // false only while no trigger is set
  Values integers_;
  int state_ = -1;
  const AnimationClip* clip_ = nullptr;  // the state's, found once on entering it
  Ticks time_ = 0;
  bool ended_ = false;
  bool atStart_ = false;  // the events at time 0 have not fired yet
  uint64_t plays_ = 0;  // changes whenever a state is entered
  vec3 rootStart_{0.0f};
  // (axis, channel) of the current clip's "position.x", ".y" and ".z", held inline.
  std::array<std::pair<int, int>, 3> rootChannels_{};
  size_t rootChannelCount_ = 0;
};

}  // namespace engine
