#pragma once
namespace engine {

class Engine;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  void beginFrame() {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
