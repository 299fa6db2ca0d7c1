#pragma once
namespace engine {

class Engine;

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}
  void step(float) {}
  void dispatchTriggers() {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
