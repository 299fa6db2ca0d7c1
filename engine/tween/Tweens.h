#pragma once
namespace engine {

class Engine;

class Tweens {
 public:
  explicit Tweens(Engine& engine) : engine_(engine) {}
  void update() {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
