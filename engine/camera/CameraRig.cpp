/*
 * Registers a rig once on awake and takes a fresh activation number whenever enabled.
 */
#include "engine/camera/CameraRig.h"

#include "engine/camera/Cameras.h"
#include "engine/core/Engine.h"

namespace engine {

void CameraRig::awake() { engine().cameras().add(*this); }

void CameraRig::onEnable() { activation_ = engine().cameras().nextActivation(); }

}  // namespace engine
