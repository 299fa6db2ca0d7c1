/*
 * Passes lifecycle calls on to the listed assets and runs one update routine for each asset that
 * start reaches. awake has to come first, because the later loops dereference entries without a
 * null test.
 */
#include "game/util/SOProMono.h"

#include "engine/routine/Routine.h"

namespace game {

// Indexed loops with the size read each time: a hook may append an asset to the list.
void SOProMono::awake() {
  std::erase(ScriptableObjectPros, nullptr);
  for (size_t i = 0; i < ScriptableObjectPros.size(); ++i) ScriptableObjectPros.at(i)->OnAwake();
}

void SOProMono::start() {
  for (size_t i = 0; i < ScriptableObjectPros.size(); ++i) {
    // A copy of the pointer, which stays good if OnStart appends and the vector reallocates.
    ScriptableObjectPRO* asset = ScriptableObjectPros.at(i);
    asset->OnStart();
    startRoutine(updateRoutine(asset));
  }
}

engine::Routine SOProMono::updateRoutine(ScriptableObjectPRO* asset) {
  // If Onupdate changes the interval from 0.5 to -1, the routine still waits one frame, then this
  // test ends it.
  while (asset->OnUpdateInterval >= 0) {
    asset->Onupdate();
    if (asset->OnUpdateInterval > 0)
      co_await engine::WaitSeconds{asset->OnUpdateInterval};
    else
      co_await engine::NextFrame{};
  }
}

void SOProMono::onDisable() {
  for (size_t i = 0; i < ScriptableObjectPros.size(); ++i) ScriptableObjectPros.at(i)->OnDisable();
}

void SOProMono::onApplicationFocus(bool focus) {
  for (size_t i = 0; i < ScriptableObjectPros.size(); ++i)
    ScriptableObjectPros.at(i)->OnApplicationFocusChanged(focus);
}

void SOProMono::onApplicationQuit() {
  for (size_t i = 0; i < ScriptableObjectPros.size(); ++i)
    ScriptableObjectPros.at(i)->OnApplicationQuit();
}

}  // namespace game
