#pragma once
// The figure's data-driven state machine. On creation (awake) it builds its graph from its
// transition table; before its first frame it enters the initial state; every frame it first
// checks the current state's transitions (at most one fires) and then runs the current state's
// actions, so on the frame a transition fires the new state's actions get OnStateEnter and then
// OnUpdate, and the old state's actions get OnStateExit and no OnUpdate.
//
// A failed build (a malformed table, or an action that cannot find its component) is logged by
// the engine and leaves the machine without a current state: it then does nothing. Nothing is
// torn down on destruction: no state is exited.
//
// The frame step allocates nothing: statements are cached per check, and component look-ups by
// actions and conditions are cached here.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/statemachine/Condition.h"
#include "game/statemachine/State.h"
#include "game/statemachine/StateAction.h"
#include "game/util/Errors.h"

namespace game {

class TransitionTableSO;

class StateMachine : public engine::Component {
 public:
  StateMachine() = default;
  explicit StateMachine(const TransitionTableSO* table) : _transitionTableSO(table) {}

  const TransitionTableSO* _transitionTableSO = nullptr;  // set by the content builder

  // Null before the build and after a failed one.
  State* currentState() const { return _currentState; }
  // The current state's asset name, or "" without a current state.
  const std::string& currentStateName() const;
  // Seconds of game time since the current state was entered (what a soak checks stalls with).
  float timeInState() const;

  void Transition(State& transitionState);

  // A component of T on the machine's object, cached once found. A cached component that has
  // been destroyed since counts as a miss, and a miss asks the object again next time.
  template <class T>
  bool TryGetComponent(T*& component) {
    const std::type_index key(typeid(T));
    if (auto it = _cachedComponents.find(key); it != _cachedComponents.end()) {
      if (auto* cached = dynamic_cast<T*>(it->second.get())) {
        component = cached;
        return true;
      }
      _cachedComponents.erase(it);
    }
    component = object().getComponent<T>();
    if (component) _cachedComponents.emplace(key, engine::Ref<engine::Component>(component));
    return component != nullptr;
  }
  // Throws InvalidOperationError "<Type> not found in <object name>." when there is none.
  template <class T>
  T& GetComponent() {
    T* component = nullptr;
    if (!TryGetComponent(component)) throw InvalidOperationError(notFound(typeid(T)));
    return *component;
  }
  template <class T>
  T& GetOrAddComponent() {
    T* component = nullptr;
    if (TryGetComponent(component)) return *component;
    T& added = object().addComponent<T>();
    _cachedComponents.insert_or_assign(std::type_index(typeid(T)),
                                       engine::Ref<engine::Component>(&added));
    return added;
  }

  // The build hands the objects it makes to the machine, which keeps them for its lifetime.
  State& keep(std::unique_ptr<State> state);
  StateAction& keep(std::unique_ptr<StateAction> action);
  Condition& keep(std::unique_ptr<Condition> condition);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  friend class State;
  std::string notFound(const std::type_info& type) const;
  // Numbers a check of the current state's transitions, from 1 on (what conditions cache by).
  uint64_t newCheck() { return ++_checks; }

  std::unordered_map<std::type_index, engine::Ref<engine::Component>> _cachedComponents;
  State* _currentState = nullptr;
  double _enteredAt = 0.0;  // scaled seconds
  uint64_t _checks = 0;
  std::vector<std::unique_ptr<State>> _states;
  std::vector<std::unique_ptr<StateAction>> _actions;
  std::vector<std::unique_ptr<Condition>> _conditions;
};

}  // namespace game
