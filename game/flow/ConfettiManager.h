#pragma once
// The confetti shown when a level is completed: Play bursts every listed effect, Stop clears
// them (a new level starts without leftover confetti).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleBurst.h"
#include "game/util/Singleton.h"

namespace game {

class ConfettiManager : public Singleton<ConfettiManager> {
 public:
  std::vector<engine::Ref<engine::ParticleBurst>> confettiParticlesList;

  void Play();
  void Stop();
};

}  // namespace game
