/*
 * Builds the line that shows the shot from the slot a held figure hovers over to the hoop. The
 * scene objects are made once; after that the controller's slot event drives everything, moving
 * the start point and redrawing, or hiding the line.
 */
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/CourtExtras.h"
#include "game/court/AimLineManager.h"
#include "game/court/GameControl.h"
#include "game/court/GridObject.h"

namespace game {

using engine::Object;
using engine::rgb;

namespace {

// The arc leaves from a figure's hands over its slot and rises about as high as a shot does.
constexpr float kHandHeight = 2.2f;
constexpr float kControlHeight = 8.0f;
constexpr float kSegments = 16.0f;

// The function inside runs for each marker made from the template, so each gets its own material.
engine::Template markerTemplate() {
  return {"AimMarker", [](Object& root) {
            root.transform().setLocalScale(engine::vec3{0.4f});
            root.addComponent<engine::MeshRenderer>(engine::MeshKind::Sphere,
                                                    engine::makeMaterial(rgb(0xffffff, 0.9f)));
          }};
}

}  // namespace

// The rim is read once, here, so the hoop must be wired and in place before this call. Without a
// hoop the end point stays where it was created.
void buildAimLine(engine::Scene& scene, GameControl& control) {
  Object& root = scene.createObject("AimLine");
  auto& line = root.addComponent<engine::LineRenderer>();
  line.setWidth(0.14f);
  line.startColor = rgb(0xffffff, 0.35f);
  line.endColor = rgb(0xffc233, 0.8f);
  auto& aim = root.addComponent<AimLineManager>();
  aim._lineRenderer = line;
  aim.startPoint = scene.createObject("AimStart", &root.transform());
  aim.peakPoint = scene.createObject("AimPeak", &root.transform());
  Object& end = scene.createObject("AimEnd", &root.transform());
  if (Object* rim = control.wiring.hoop.get())
    end.transform().setPosition(rim->transform().position());
  aim.endPoint = end;
  aim.vertexCount = kSegments;
  aim.point2YPosition = kControlHeight;
  aim.spherePrefab = markerTemplate();

  // The subscription holds a reference and not a pointer, so an event raised after the line is
  // gone does nothing.
  engine::Ref<AimLineManager> aimRef = aim;
  control.OnHoldedGridChanged.subscribe([aimRef](GridObject* grid) {
    AimLineManager* shown = aimRef.get();
    if (!shown) return;
    // Null comes at the end of a hold, or during one when no slot is found.
    if (!grid) {
      shown->HideLine();
      return;
    }
    const engine::vec3 at = grid->transform().position();
    // Only x and z come from the slot: one at (1, 0, 5) starts the arc at (1, 2.2, 5). The point
    // is moved before SetLine so that the line is drawn from the new place.
    shown->startPoint->transform().setPosition({at.x, kHandHeight, at.z});
    shown->SetLine();
  });
}

}  // namespace game
