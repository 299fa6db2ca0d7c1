/*
 * Draws and hides an arched aiming line. start makes a fixed pool of markers, SetLine samples the
 * curve into pointList and places the line and markers on it, and HideLine clears the view but
 * keeps the pool for the next SetLine.
 */
#include "game/court/AimLineManager.h"

#include <algorithm>

namespace game {

namespace {
engine::vec3 lerpClamped(engine::vec3 a, engine::vec3 b, float t) {
  return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f));
}
}  // namespace

void AimLineManager::awake() {
  auto first = Instance(scene());
  if (!first || first.get() == this)
    setInstance(scene(), this);
  else
    scene().destroy(object());
}

void AimLineManager::start() {
  if (!spherePrefab) return;
  // The pool is sized once, so raising vertexCount later adds points but no markers.
  for (int i = 0; float(i) < vertexCount; ++i) {
    engine::Object& marker = scene().instantiate(spherePrefab);
    marker.setActive(false);
    sphereList.push_back(marker);
  }
}

// The start, peak and end objects must be set before this is called.
void AimLineManager::SetLine() {
  pointList.clear();
  const engine::vec3 s = startPoint->transform().position();
  const engine::vec3 e = endPoint->transform().position();
  peakPoint->transform().setPosition({(s.x + e.x) * 0.5f, point2YPosition, (s.z + e.z) * 0.5f});
  const engine::vec3 p = peakPoint->transform().position();

  const float step = 1.0f / vertexCount;
  // The curve doesn't touch the peak: with both ends at height 0 and the peak at 2, t = 0.5 gives
  // height 1.
  for (float t = 0.0f; t <= 1.0f; t += step) {
    pointList.push_back(lerpClamped(lerpClamped(s, p, t), lerpClamped(p, e, t), t));
    if (!(step > 0.0f)) break;  // a count of 0 or less would never reach the end
  }

  if (engine::LineRenderer* line = _lineRenderer.get()) line->positions = pointList;
  for (size_t i = 0; i < sphereList.size(); ++i)
    if (engine::Object* marker = sphereList[i].get()) {
      // Never more markers than points, whatever the count's rounding.
      const bool shown = i < pointList.size();
      marker->setActive(shown);
      if (shown) marker->transform().setPosition(pointList[i]);
    }
}

void AimLineManager::HideLine() {
  for (auto& marker : sphereList)
    if (engine::Object* m = marker.get()) m->setActive(false);
  if (engine::LineRenderer* line = _lineRenderer.get()) line->setPositionCount(0);
}

}  // namespace game
