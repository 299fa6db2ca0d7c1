/*
 * Builds the arenas out of plain coloured shapes. Each template lays a ground slab, then the
 * shared court with its markings, then calls one of three functions for the surroundings. A Theme
 * carries the colours through all of them, though some surroundings use fixed colours as well.
 * Most positions are offsets from the court's edges, so the scenery moves along if those change.
 */
#include "game/content/ArenaBuilder.h"

#include <string>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/CourtLayout.h"
#include "game/content/SceneParts.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::rgb;
using engine::vec3;

namespace {

using namespace game::court;

// The name is a bare pointer that the templates keep, so it has to be a string literal or live as
// long as they do. The entries in arenaTemplates fill the fields by position, so a new field or
// another order must be matched there.
struct Theme {
  const char* name;
  engine::Color ground, court, paint, lines, trim, accent;
};

// For thin slabs lying on the floor, which would gain nothing from casting a shadow.
void flat(Object& parent, const char* name, vec3 at, vec3 scale, engine::Color color) {
  meshPart(parent, name, MeshKind::Box, at, scale, color).castShadows = false;
}

// The diameter scales the torus in x and z, while the tube's thickness is set apart from it.
void ring(Object& parent, const char* name, vec3 at, float diameter, float tube,
          engine::Color color) {
  auto& r = meshPart(parent, name, MeshKind::Torus, at, {diameter, 0.2f, diameter}, color);
  r.detail.tubeRadius = tube;
  r.castShadows = false;
}

// The floor and its markings, the same in every arena but for the colours.
void court(Object& root, const Theme& t) {
  using namespace game::court;
  const float length = kFar - kNear;
  const float mid = (kFar + kNear) * 0.5f;
  const float w = kHalfWidth * 2.0f;
  // The slabs are stacked by tiny steps so that no two tops share a height and flicker: border top
  // at -0.01, floor at 0, paint at 0.007 and lines at 0.01. The border shows 0.8 beyond the floor
  // on each side.
  flat(root, "Border", {0, -0.06f, mid}, {w + 1.6f, 0.1f, length + 1.6f}, t.trim);
  flat(root, "Floor", {0, -0.05f, mid}, {w, 0.1f, length}, t.court);
  const float line = 0.12f;
  // Set in by one line width: the line's outer edge lies 0.06 inside the floor's edge.
  flat(root, "SideLineLeft", {-kHalfWidth + line, 0.005f, mid}, {line, 0.01f, length - 0.5f},
       t.lines);
  flat(root, "SideLineRight", {kHalfWidth - line, 0.005f, mid}, {line, 0.01f, length - 0.5f},
       t.lines);
  flat(root, "BaseLine", {0, 0.005f, kFar - 0.35f}, {w - 0.5f, 0.01f, line}, t.lines);
  flat(root, "HalfLine", {0, 0.005f, kNear + 0.35f}, {w - 0.5f, 0.01f, line}, t.lines);
  // The key and its free-throw circle under the hoop.
  const float keyLength = kFar - 0.35f - (kHoopZ - 3.0f);
  // The key runs from the base line to three units before the hoop, and its centre is half that
  // length back from the base line.
  flat(root, "Paint", {0, 0.002f, kFar - 0.35f - keyLength * 0.5f}, {4.9f, 0.01f, keyLength},
       t.paint);
  // Centred on the front edge of the key, so half of the circle lies outside the paint.
  ring(root, "FreeThrowCircle", {0, 0.01f, kHoopZ - 3.0f}, 3.6f, 0.035f, t.lines);
}

void street(Object& root, const Theme& t) {
  // A chain fence on three sides and the block's houses behind it.
  for (int i = 0; i <= 10; ++i) {
    // Eleven posts a side, from kNear to kFar + 2 in ten equal steps; the panels below cover the
    // same stretch, so the two must change together.
    const float z = kNear + float(i) * (kFar - kNear + 2.0f) / 10.0f;
    for (float x : {-kHalfWidth - 1.6f, kHalfWidth + 1.6f})
      meshPart(root, "FencePost", MeshKind::Cylinder, {x, 1.4f, z}, {0.14f, 1.4f, 0.14f},
           rgb(0x8a94a6));
  }
  for (float x : {-kHalfWidth - 1.6f, kHalfWidth + 1.6f})
    meshPart(root, "Fence", MeshKind::Box, {x, 1.4f, (kNear + kFar) * 0.5f + 1.0f},
         {0.04f, 2.8f, kFar - kNear + 2.0f}, rgb(0xb8c2d4, 1.0f))
        .castShadows = false;
  const engine::Color houses[] = {rgb(0xf2a65a), rgb(0x6c9bd2), rgb(0xe86a6a), rgb(0x8fcf8a)};
  for (int i = 0; i < 8; ++i) {
    // Eight houses from -19.6 to 19.6, each 5 wide, which leaves gaps of 0.6.
    const float x = -19.6f + float(i) * 5.6f;
    // A fixed pattern in place of random heights: the remainders run 0, 2, 4, 1, 3 and repeat,
    // giving 5.0, 7.4, 9.8, 6.2 and 8.6.
    const float h = 5.0f + float((i * 37) % 5) * 1.2f;
    meshPart(root, "House", MeshKind::Box, {x, h * 0.5f, kFar + 7.0f}, {5.0f, h, 4.0f},
         houses[i % 4]);
  }
  for (float x : {-kHalfWidth - 3.6f, kHalfWidth + 3.6f}) {
    // The pole's centre height equals its y scale, as with the other posts and trunks here, so
    // change both together.
    meshPart(root, "LampPole", MeshKind::Cylinder, {x, 3.0f, kFar - 1.0f}, {0.16f, 3.0f, 0.16f},
         rgb(0x3c4454));
    meshPart(root, "Lamp", MeshKind::Sphere, {x, 6.1f, kFar - 1.0f}, vec3{0.65f}, t.accent);
  }
}

void arena(Object& root, const Theme& t) {
  // Stepped stands along both sides and behind the hoop, with rows of coloured seats.
  const engine::Color seats[] = {rgb(0xe63946), rgb(0xf1faee), rgb(0x457b9d)};
  for (int side = -1; side <= 1; side += 2)
    for (int step = 0; step < 4; ++step) {
      // The steps are as deep as their spacing, 1.4, so they join without gaps. Each box reaches
      // down to the floor, and the tops climb from 0.7 to 3.4.
      const float x = float(side) * (kHalfWidth + 2.2f + float(step) * 1.4f);
      const float h = 0.7f + float(step) * 0.9f;
      const float z = (kNear + kFar) * 0.5f;
      const float length = kFar - kNear + 4.0f;
      meshPart(root, "Stand", MeshKind::Box, {x, h * 0.5f, z}, {1.4f, h, length}, rgb(0x39405a));
      // The seat strip is 0.3 thick, so raising it by 0.15 rests it on the step.
      meshPart(root, "Seats", MeshKind::Box, {x, h + 0.15f, z}, {1.1f, 0.3f, length - 1.0f},
           seats[step % 3]);
    }
  for (int step = 0; step < 4; ++step) {
    const float z = kFar + 2.8f + float(step) * 1.4f;
    const float h = 0.7f + float(step) * 0.9f;
    // The side stands end 7.1 beyond the court's edge, so 8 on each side lets the back stand close
    // off the corners.
    const float w = 2.0f * (kHalfWidth + 8.0f);
    meshPart(root, "StandBack", MeshKind::Box, {0, h * 0.5f, z}, {w, h, 1.4f}, rgb(0x39405a));
    meshPart(root, "SeatsBack", MeshKind::Box, {0, h + 0.15f, z}, {w - 1.0f, 0.3f, 1.1f},
         seats[(step + 1) % 3]);
  }
  // The scoreboard over the court.
  meshPart(root, "Scoreboard", MeshKind::Box, {0, 11.0f, kFar + 5.0f}, {6.5f, 2.8f, 0.4f},
       rgb(0x1d2b53));
  // The board's front face is at kFar + 4.8 and the panel's at kFar + 4.755, so the panel stands
  // out slightly towards the court.
  meshPart(root, "ScoreboardGlow", MeshKind::Box, {0, 11.0f, kFar + 4.78f}, {5.8f, 2.1f, 0.05f},
       t.accent)
      .castShadows = false;
  Object& spot = root.scene().createObject("ArenaSpot", &root.transform());
  spot.transform().setLocalPosition({0, 16, 9});
  // Sixteen up and one unit back, so the light points almost straight down. These are fixed
  // numbers and do not follow the court's size.
  spot.transform().lookAt({0, 0, 10});
  auto& light = spot.addComponent<engine::Light>();
  light.type = engine::Light::Type::Spot;
  light.color = rgb(0xffe2b0);
  light.intensity = 0.45f;
  light.range = 40;
  light.spotAngle = 70;
}

// The theme goes unnamed because the colours here are fixed, but the parameter stays so that the
// function fits arenaTemplate.
void beach(Object& root, const Theme&) {
  // The water starts at kFar + 4, just behind the towels, which end at kFar + 3.9.
  meshPart(root, "Sea", MeshKind::Box, {0, -0.12f, kFar + 16.0f}, {120.0f, 0.1f, 24.0f},
       rgb(0x35b6d6))
      .castShadows = false;
  const float side = kHalfWidth + 3.0f;
  // The x of each palm follows the court's width, but the z values are fixed.
  const vec3 palms[] = {{-side, 0, 1},         {side, 0, 5},          {-side - 0.5f, 0, 12},
                        {side + 0.5f, 0, 17},  {-side - 3.0f, 0, 21}, {side + 2.0f, 0, 24}};
  for (vec3 p : palms) {
    meshPart(root, "Trunk", MeshKind::Cylinder, p + vec3{0, 2.2f, 0}, {0.35f, 2.2f, 0.35f},
         rgb(0xa0703c));
    meshPart(root, "Leaves", MeshKind::Sphere, p + vec3{0, 4.6f, 0}, {2.8f, 1.0f, 2.8f}, rgb(0x3fae5a));
  }
  const engine::Color towels[] = {rgb(0xff6b6b), rgb(0xffd166), rgb(0x4ecdc4)};
  for (int i = 0; i < 3; ++i)
    flat(root, "Towel", {-10.0f + float(i) * 10.0f, 0.0f, kFar + 2.6f}, {1.4f, 0.02f, 2.6f},
         towels[i]);
  meshPart(root, "Umbrella", MeshKind::Cone, {kHalfWidth - 1.5f, 2.6f, kFar + 3.0f},
       {3.0f, 0.9f, 3.0f}, rgb(0xff8c1a));
  meshPart(root, "UmbrellaPole", MeshKind::Cylinder, {kHalfWidth - 1.5f, 1.3f, kFar + 3.0f},
       {0.08f, 1.3f, 0.08f}, rgb(0xf1f1f1));
}

// The theme is captured by value, because the function inside runs later, when the argument is
// long gone.
engine::Template arenaTemplate(Theme theme, void (*surroundings)(Object&, const Theme&)) {
  return {std::string("Arena ") + theme.name, [theme, surroundings](Object& root) {
            flat(root, "Ground", {0, -0.15f, 10}, {140.0f, 0.1f, 140.0f}, theme.ground);
            court(root, theme);
            surroundings(root, theme);
          }};
}

}  // namespace

std::vector<engine::Template> arenaTemplates() {
  // The order decides which level gets which arena, so inserting one in the middle shifts the ones
  // after it.
  return {
      arenaTemplate({"Street", rgb(0x5b6472), rgb(0x3d74c4), rgb(0xe4573d), rgb(0xffffff),
                     rgb(0x2c3e66), rgb(0xffc233)},
                    street),
      arenaTemplate({"City", rgb(0x262b40), rgb(0xe3a562), rgb(0x2b59c3), rgb(0xffffff),
                     rgb(0x8a4b22), rgb(0xff4d5e)},
                    arena),
      arenaTemplate({"Beach", rgb(0xf0d29a), rgb(0x2a9d8f), rgb(0xffb347), rgb(0xffffff),
                     rgb(0xe9c46a), rgb(0xff6b6b)},
                    beach),
  };
}

}  // namespace game
