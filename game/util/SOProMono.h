#pragma once
// The scene-wide host that gives data assets a lifecycle. It does not own them: they are shared
// assets that other components refer to as well.
//
//   awake   drops empty entries, then OnAwake on each asset in list order
//   start   per asset in list order: OnStart, then its update routine, whose first step runs at
//           once (so A.Onupdate comes before B.OnStart)
//   routine Onupdate, then wait OnUpdateInterval seconds of scaled time (one frame when it is 0);
//           a negative interval ends it
//   focus, quit and disable are forwarded in list order.
// A hook that throws ends that pass over the list (the engine logs it).
#include <vector>

#include "engine/routine/Routine.h"
#include "game/util/ScriptableObjectPRO.h"
#include "game/util/Singleton.h"

namespace game {

class SOProMono : public Singleton<SOProMono> {
 public:
  std::vector<ScriptableObjectPRO*> ScriptableObjectPros;

 protected:
  void awake() override;
  void start() override;
  void onDisable() override;
  void onApplicationFocus(bool focus) override;
  void onApplicationQuit() override;

 private:
  engine::Routine updateRoutine(ScriptableObjectPRO* asset);
};

}  // namespace game
