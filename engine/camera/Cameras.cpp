/*
 * Picks the rig that drives the main camera and writes its pose and lens onto that camera, easing
 * over when the choice changes. update chooses a rig, records the camera's present state if the
 * rig is new, works out the rig's pose afresh and mixes the two while a blend runs. Because the
 * target pose is recomputed on every update, a blend follows a rig that is itself moving.
 */
#include "engine/camera/Cameras.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"

namespace engine {

void Cameras::add(CameraRig& rig) {
  // Entries whose rig has gone are dropped here, so the list does not grow with every rig ever
  // made.
  std::erase_if(rigs_, [](const Ref<CameraRig>& r) { return !r; });
  rigs_.emplace_back(rig);
}

CameraRig* Cameras::liveRig() const { return live_.get(); }

CameraRig* Cameras::choose() {
  CameraRig* best = nullptr;
  for (const Ref<CameraRig>& ref : rigs_) {
    CameraRig* rig = ref.get();
    if (!rig || !rig->isActiveAndEnabled()) continue;
    if (!best || rig->priority > best->priority ||
        (rig->priority == best->priority && rig->activation() > best->activation()))
      best = rig;
  }
  return best;
}

Cameras::Pose Cameras::poseOf(CameraRig& rig) const {
  // The rig itself is moved, and before its lens is worked out, because fieldOfViewFor reads the
  // rig's transform.
  if (Object* target = rig.follow.get())
    rig.transform().setPosition(target->transform().position() + rig.followOffset);
  const Screen& screen = engine_.screen();
  return {rig.transform().position(), rig.transform().rotation(),
          rig.fieldOfViewFor(screen.width, screen.height)};
}

void Cameras::update() {
  CameraRig* rig = choose();
  // With no rig the camera stays where it was, and clearing live_ makes the next rig cut instead
  // of blend.
  if (!rig) {
    live_ = nullptr;
    blending_ = false;
    return;
  }
  Camera* camera = Camera::main(engine_.scene());
  if (rig != live_.get()) {
    // The first rig cuts; later switches blend from wherever the camera is now, so a switch in
    // the middle of a blend does not jump.
    blending_ = live_ && camera && blendTime > 0;
    if (camera)
      from_ = {camera->transform().position(), camera->transform().rotation(),
               camera->fieldOfView};
    live_ = rig;
    elapsed_ = 0;
  }
  Pose pose = poseOf(*rig);
  if (blending_) {
    // The frame of the switch counts too: a first delta of 0.1 s with a blendTime of 0.5 starts at
    // t = 0.2.
    elapsed_ += engine_.time().deltaTime();
    float t = elapsed_ / blendTime;
    if (t < 1) {
      float e = evaluate(blendEase, t);
      pose.position = from_.position + (pose.position - from_.position) * e;
      pose.rotation = glm::slerp(from_.rotation, pose.rotation, e);
      pose.fieldOfView = from_.fieldOfView + (pose.fieldOfView - from_.fieldOfView) * e;
    } else {
      blending_ = false;
    }
  }
  if (!camera) return;
  camera->transform().setPosition(pose.position);
  camera->transform().setRotation(pose.rotation);
  camera->fieldOfView = pose.fieldOfView;
}

}  // namespace engine
