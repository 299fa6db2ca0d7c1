#pragma once
namespace engine {

class Engine;

class Ui {
 public:
  explicit Ui(Engine& engine) : engine_(engine) {}
  void beginFrame() {}

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
