#pragma once
namespace engine {

class Engine;

class Haptics {
 public:
  explicit Haptics(Engine& engine) : engine_(engine) {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
