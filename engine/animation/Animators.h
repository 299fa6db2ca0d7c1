#pragma once
namespace engine {

class Engine;

class Animators {
 public:
  explicit Animators(Engine& engine) : engine_(engine) {}
  void update() {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
