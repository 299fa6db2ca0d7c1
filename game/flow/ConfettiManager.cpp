#include "game/flow/ConfettiManager.h"

namespace game {

// Effects that were destroyed are skipped: the rest still celebrate.
void ConfettiManager::Play() {
  for (auto& effect : confettiParticlesList)
    if (auto* burst = effect.get()) burst->play();
}

void ConfettiManager::Stop() {
  for (auto& effect : confettiParticlesList)
    if (auto* burst = effect.get()) burst->stop();
}

}  // namespace game
