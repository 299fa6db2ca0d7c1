#pragma once
namespace engine {

class Engine;

class Audio {
 public:
  explicit Audio(Engine& engine) : engine_(engine) {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
