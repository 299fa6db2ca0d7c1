#include "game/content/ArenaBuilder.h"

#include <string>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using engine::MeshKind;
using engine::Object;
using engine::rgb;
using engine::vec3;

namespace {

struct Theme {
  const char* name;
  engine::Color ground, court, paint, lines, trim, accent;
};

engine::MeshRenderer& part(Object& parent, const char* name, MeshKind kind, vec3 at, vec3 scale,
                           engine::Color color) {
  Object& o = parent.scene().createObject(name, &parent.transform());
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  return o.addComponent<engine::MeshRenderer>(kind, engine::makeMaterial(color));
}

void flat(Object& parent, const char* name, vec3 at, vec3 scale, engine::Color color) {
  part(parent, name, MeshKind::Box, at, scale, color).castShadows = false;
}

void ring(Object& parent, const char* name, vec3 at, float diameter, float tube,
          engine::Color color) {
  auto& r = part(parent, name, MeshKind::Torus, at, {diameter, 0.2f, diameter}, color);
  r.detail.tubeRadius = tube;
  r.castShadows = false;
}

// The floor, its markings and the hoop, the same in every arena but for the colours.
void court(Object& root, const Theme& t) {
  const float length = courtFar - courtNear;
  const float mid = (courtFar + courtNear) * 0.5f;
  const float w = courtHalfWidth * 2.0f;
  flat(root, "Border", {0, -0.06f, mid}, {w + 1.2f, 0.1f, length + 1.2f}, t.trim);
  flat(root, "Floor", {0, -0.05f, mid}, {w, 0.1f, length}, t.court);
  const float line = 0.09f;
  flat(root, "SideLineLeft", {-courtHalfWidth + line, 0.005f, mid}, {line, 0.01f, length - 0.4f},
       t.lines);
  flat(root, "SideLineRight", {courtHalfWidth - line, 0.005f, mid}, {line, 0.01f, length - 0.4f},
       t.lines);
  flat(root, "BaseLine", {0, 0.005f, courtFar - 0.3f}, {w - 0.4f, 0.01f, line}, t.lines);
  flat(root, "HalfLine", {0, 0.005f, courtNear + 0.3f}, {w - 0.4f, 0.01f, line}, t.lines);
  // The key and its free-throw circle, and the centre circle at the half line.
  flat(root, "Paint", {0, 0.002f, courtFar - 3.0f}, {3.6f, 0.01f, 5.4f}, t.paint);
  ring(root, "FreeThrowCircle", {0, 0.01f, courtFar - 5.7f}, 3.4f, 0.03f, t.lines);
  ring(root, "CentreCircle", {0, 0.01f, courtNear + 0.3f}, 3.6f, 0.03f, t.lines);

  Object& hoop = root.scene().createObject("Hoop", &root.transform());
  hoop.transform().setLocalPosition({0, 0, hoopZ});
  part(hoop, "Pole", MeshKind::Cylinder, {0, 1.6f, 1.9f}, {0.22f, 1.6f, 0.22f}, rgb(0x3c4454));
  part(hoop, "Arm", MeshKind::Box, {0, 3.2f, 1.35f}, {0.16f, 0.16f, 1.1f}, rgb(0x3c4454));
  part(hoop, "Backboard", MeshKind::Box, {0, 3.6f, 0.8f}, {1.9f, 1.15f, 0.08f},
       rgb(0xffffff, 1.0f));
  part(hoop, "BoardFrame", MeshKind::Box, {0, 3.45f, 0.75f}, {0.62f, 0.45f, 0.04f}, t.accent);
  part(hoop, "BoardWindow", MeshKind::Box, {0, 3.47f, 0.73f}, {0.5f, 0.33f, 0.02f}, rgb(0xffffff));
  auto& rim =
      part(hoop, "Rim", MeshKind::Torus, {0, 3.05f, 0.3f}, {0.92f, 0.5f, 0.92f}, rgb(0xff6a1a));
  rim.detail.tubeRadius = 0.05f;
  part(hoop, "Net", MeshKind::Cone, {0, 2.8f, 0.3f}, {0.8f, -0.45f, 0.8f}, rgb(0xffffff, 1.0f))
      .castShadows = false;
}

void street(Object& root, const Theme& t) {
  // A chain fence on three sides and the block's houses behind it.
  for (int i = 0; i <= 8; ++i) {
    const float z = courtNear + float(i) * (courtFar - courtNear + 2.0f) / 8.0f;
    for (float x : {-courtHalfWidth - 1.4f, courtHalfWidth + 1.4f})
      part(root, "FencePost", MeshKind::Cylinder, {x, 1.2f, z}, {0.12f, 1.2f, 0.12f},
           rgb(0x8a94a6));
  }
  for (float x : {-courtHalfWidth - 1.4f, courtHalfWidth + 1.4f})
    part(root, "Fence", MeshKind::Box, {x, 1.2f, (courtNear + courtFar) * 0.5f + 1.0f},
         {0.04f, 2.4f, courtFar - courtNear + 2.0f}, rgb(0xb8c2d4, 1.0f))
        .castShadows = false;
  const engine::Color houses[] = {rgb(0xf2a65a), rgb(0x6c9bd2), rgb(0xe86a6a), rgb(0x8fcf8a)};
  for (int i = 0; i < 6; ++i) {
    const float x = -12.0f + float(i) * 4.8f;
    const float h = 4.0f + float((i * 37) % 5);
    part(root, "House", MeshKind::Box, {x, h * 0.5f, courtFar + 6.0f}, {4.2f, h, 3.5f},
         houses[i % 4]);
  }
  for (float x : {-courtHalfWidth - 3.2f, courtHalfWidth + 3.2f}) {
    part(root, "LampPole", MeshKind::Cylinder, {x, 2.5f, courtFar - 1.0f}, {0.14f, 2.5f, 0.14f},
         rgb(0x3c4454));
    part(root, "Lamp", MeshKind::Sphere, {x, 5.1f, courtFar - 1.0f}, vec3{0.55f}, t.accent);
  }
}

void arena(Object& root, const Theme& t) {
  // Stepped stands along both sides and behind the hoop, with rows of coloured seats.
  const engine::Color seats[] = {rgb(0xe63946), rgb(0xf1faee), rgb(0x457b9d)};
  for (int side = -1; side <= 1; side += 2)
    for (int step = 0; step < 4; ++step) {
      const float x = float(side) * (courtHalfWidth + 2.0f + float(step) * 1.3f);
      const float h = 0.6f + float(step) * 0.8f;
      part(root, "Stand", MeshKind::Box, {x, h * 0.5f, 5.5f}, {1.3f, h, 22.0f}, rgb(0x39405a));
      part(root, "Seats", MeshKind::Box, {x, h + 0.15f, 5.5f}, {1.0f, 0.3f, 21.0f},
           seats[step % 3]);
    }
  for (int step = 0; step < 4; ++step) {
    const float z = courtFar + 2.5f + float(step) * 1.3f;
    const float h = 0.6f + float(step) * 0.8f;
    part(root, "StandBack", MeshKind::Box, {0, h * 0.5f, z}, {24.0f, h, 1.3f}, rgb(0x39405a));
    part(root, "SeatsBack", MeshKind::Box, {0, h + 0.15f, z}, {23.0f, 0.3f, 1.0f},
         seats[(step + 1) % 3]);
  }
  // The scoreboard over the court.
  part(root, "Scoreboard", MeshKind::Box, {0, 9.0f, courtFar + 4.0f}, {5.0f, 2.2f, 0.4f},
       rgb(0x1d2b53));
  part(root, "ScoreboardGlow", MeshKind::Box, {0, 9.0f, courtFar + 3.78f}, {4.4f, 1.6f, 0.05f},
       t.accent)
      .castShadows = false;
  Object& spot = root.scene().createObject("ArenaSpot", &root.transform());
  spot.transform().setLocalPosition({0, 12, 5});
  spot.transform().lookAt({0, 0, 6});
  auto& light = spot.addComponent<engine::Light>();
  light.type = engine::Light::Type::Spot;
  light.color = rgb(0xffe2b0);
  light.intensity = 0.45f;
  light.range = 30;
  light.spotAngle = 70;
}

void beach(Object& root, const Theme&) {
  part(root, "Sea", MeshKind::Box, {0, -0.12f, courtFar + 14.0f}, {80.0f, 0.1f, 20.0f},
       rgb(0x35b6d6))
      .castShadows = false;
  const vec3 palms[] = {{-9, 0, 2}, {9, 0, 5}, {-8.5f, 0, 11}, {8, 0, 14}, {-12, 0, 16}};
  for (vec3 p : palms) {
    part(root, "Trunk", MeshKind::Cylinder, p + vec3{0, 2.2f, 0}, {0.35f, 2.2f, 0.35f},
         rgb(0xa0703c));
    part(root, "Leaves", MeshKind::Sphere, p + vec3{0, 4.6f, 0}, {2.8f, 1.0f, 2.8f}, rgb(0x3fae5a));
  }
  const engine::Color towels[] = {rgb(0xff6b6b), rgb(0xffd166), rgb(0x4ecdc4)};
  for (int i = 0; i < 3; ++i)
    flat(root, "Towel", {-8.0f + float(i) * 8.0f, 0.0f, courtFar + 2.2f}, {1.2f, 0.02f, 2.2f},
         towels[i]);
  part(root, "Umbrella", MeshKind::Cone, {7.5f, 2.3f, courtFar + 2.5f}, {2.6f, 0.8f, 2.6f},
       rgb(0xff8c1a));
  part(root, "UmbrellaPole", MeshKind::Cylinder, {7.5f, 1.1f, courtFar + 2.5f},
       {0.08f, 1.1f, 0.08f}, rgb(0xf1f1f1));
}

engine::Template arenaTemplate(Theme theme, void (*surroundings)(Object&, const Theme&)) {
  return {std::string("Arena ") + theme.name, [theme, surroundings](Object& root) {
            flat(root, "Ground", {0, -0.15f, 6}, {90.0f, 0.1f, 90.0f}, theme.ground);
            court(root, theme);
            surroundings(root, theme);
          }};
}

}  // namespace

std::vector<engine::Template> arenaTemplates() {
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
