#pragma once
// A data asset that hears the scene's lifecycle through the host SOProMono: created, started, a
// repeating update at its own interval, focus changes, quit and the host's disabling. Every hook
// is empty here; derived assets override the ones they need.
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace game {

class SOProMono;

class ScriptableObjectPRO : public engine::Asset {
 public:
  // Seconds between two Onupdate calls: 0 means every frame, a negative value ends the updates.
  // Read again after every call, so a hook may change it.
  float OnUpdateInterval = 0.0f;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void Onupdate() {}
  virtual void OnApplicationFocusChanged(bool) {}
  virtual void OnApplicationQuit() {}

  // Assets belong to no scene, so these name the scene whose host they ask.
  engine::Ref<SOProMono> _soProMono(engine::Scene& scene) const;
  // True when the scene has a host and it lists this asset.
  bool IsSOPro(engine::Scene& scene) const;
  // Appends this asset to the host's list when it is not there yet. False when it already was or
  // when there is no host. An asset added after the host started gets the focus, quit and
  // disable calls, but no OnAwake, OnStart or updates.
  bool ConvertToSOPRO(engine::Scene& scene);
};

}  // namespace game
