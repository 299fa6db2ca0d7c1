/*
 * Finds the scene's host and works on its list by address, so assets with equal contents still
 * count as different.
 */
#include "game/util/ScriptableObjectPRO.h"

#include <algorithm>

#include "game/util/SOProMono.h"

namespace game {

engine::Ref<SOProMono> ScriptableObjectPRO::_soProMono(engine::Scene& scene) const {
  return SOProMono::Instance(scene);
}

bool ScriptableObjectPRO::IsSOPro(engine::Scene& scene) const {
  SOProMono* host = _soProMono(scene).get();
  if (!host) return false;
  auto& list = host->ScriptableObjectPros;
  return std::find(list.begin(), list.end(), this) != list.end();
}

bool ScriptableObjectPRO::ConvertToSOPRO(engine::Scene& scene) {
  SOProMono* host = _soProMono(scene).get();
  // Refusing a second entry keeps each pass over the list from calling this asset's hooks twice.
  if (!host || IsSOPro(scene)) return false;
  host->ScriptableObjectPros.push_back(this);
  return true;
}

}  // namespace game
