#pragma once
namespace engine {

class Engine;

class Cameras {
 public:
  explicit Cameras(Engine& engine) : engine_(engine) {}
  void update() {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
