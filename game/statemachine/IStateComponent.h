#pragma once
// What a state tells its transitions, conditions and actions when it becomes current and when it
// stops being current.
namespace game {

class IStateComponent {
 public:
  virtual ~IStateComponent() = default;
  virtual void OnStateEnter() = 0;
  virtual void OnStateExit() = 0;
};

}  // namespace game
