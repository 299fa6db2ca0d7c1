#pragma once
// An arched aiming line between two points: a quadratic curve from the start point over a
// control point raised to point2YPosition (half-way between start and end) to the end point,
// drawn by a line renderer and marked by a row of small spheres. The first manager created is
// the one; any later one removes its own object.
//
// The curve is sampled at t = 0, 1/vertexCount, 2/vertexCount, ... while t <= 1, the steps added
// up in single precision: the last point lies on the end only when they add up to exactly 1.
// There are vertexCount markers (rounded up), on the points from the first; the end carries none.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "game/util/Singleton.h"

namespace game {

class AimLineManager : public Singleton<AimLineManager> {
 public:
  engine::Ref<engine::Object> startPoint;
  engine::Ref<engine::Object> peakPoint;  // moved by SetLine
  engine::Ref<engine::Object> endPoint;
  engine::Ref<engine::LineRenderer> _lineRenderer;
  float vertexCount = 10.0f;
  float point2YPosition = 2.0f;
  std::vector<engine::vec3> pointList;  // the arc of the last SetLine
  engine::Template spherePrefab;
  std::vector<engine::Ref<engine::Object>> sphereList;  // made before the first frame

  void SetLine();
  void HideLine();

 protected:
  void awake() override;
  void start() override;
};

}  // namespace game
