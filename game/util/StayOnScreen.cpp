#include "game/util/StayOnScreen.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Bold digits of the game's font are about 0.62 of the font size wide.
constexpr float kGlyphWidth = 0.62f;
constexpr float kLineHeight = 1.2f;

// A label on a camera-facing canvas is drawn where the turned canvas puts it, not where its
// transform says; null for any other label (and for the canvas itself, whose turn does not move
// it).
const engine::Canvas* facingCanvasOf(const engine::Transform& t) {
  const auto* canvas = t.object().getComponentInParent<engine::Canvas>();
  if (!canvas || !canvas->facesCamera || &canvas->object() == &t.object()) return nullptr;
  return canvas;
}
}  // namespace

engine::vec2 StayOnScreen::halfSize() const {
  engine::vec2 size{0.0f};
  if (const auto* rect = getComponent<engine::RectTransform>()) size = rect->sizeDelta;
  if (const auto* text = object().getComponentInChildren<engine::Text>()) {
    const float width = float(text->text.size()) * text->fontSize * kGlyphWidth;
    size = engine::vec2{size.x > 0 ? std::min(size.x, width) : width, text->fontSize * kLineHeight};
  }
  return size * 0.5f;
}

void StayOnScreen::lateUpdate() {
  engine::Transform& t = transform();
  engine::Camera* camera = engine::Camera::main(scene());
  // The label's centre as drawn, and its placement from a drawn centre.
  const engine::Canvas* turned = camera ? facingCanvasOf(t) : nullptr;
  glm::mat4 drawn{1.0f}, undrawn{1.0f};
  if (turned) {
    drawn = turned->placedToDrawn(camera->transform().position());
    undrawn = glm::inverse(drawn);
  }
  auto position = [&] {
    return turned ? engine::vec3(drawn * engine::vec4(t.position(), 1)) : t.position();
  };
  auto place = [&](engine::vec3 at) {
    t.setPosition(turned ? engine::vec3(undrawn * engine::vec4(at, 1)) : at);
  };
  place(position() - applied_);
  if (shrunk_ != 1.0f) t.setLocalScale(t.localScale() / shrunk_);
  applied_ = engine::vec3{0.0f};
  shrunk_ = 1.0f;
  if (!camera) return;
  const engine::Screen& screen = engine().screen();
  const engine::vec3 centre = position();
  const engine::vec3 at = camera->worldToScreenPoint(centre);
  if (at.z <= 0) return;

  // Pixels per world unit at the label's depth, along the camera's axes.
  const engine::vec3 right = camera->transform().right(), up = camera->transform().up();
  const float perUnitX = camera->worldToScreenPoint(centre + right).x - at.x;
  const float perUnitY = camera->worldToScreenPoint(centre + up).y - at.y;
  if (perUnitX <= 0 || perUnitY <= 0) return;
  const engine::vec2 half = halfSize() * engine::vec2(t.lossyScale());
  float hx = half.x * perUnitX, hy = half.y * perUnitY;

  const float w = float(screen.width), h = float(screen.height);
  const float units = std::min(w / 1080.0f, h / 1920.0f);  // pixels per reference unit
  if (2 * hy > maxHeight * units && hy > 0) {
    shrunk_ = maxHeight * units / (2 * hy);
    t.setLocalScale(t.localScale() * shrunk_);
    hx *= shrunk_;
    hy *= shrunk_;
  }
  auto shift = [](float centreAt, float halfExtent, float low, float high) {
    low += halfExtent;
    high -= halfExtent;
    if (low > high) return (low + high) * 0.5f - centreAt;  // larger than the room: centred
    return std::clamp(centreAt, low, high) - centreAt;
  };
  const float side = margin * w;
  const float dx = shift(at.x, hx, side, w - side);
  const float dy = shift(at.y, hy, bottomBand * units, h - topBand * units);
  if (dx == 0 && dy == 0) return;
  applied_ = right * (dx / perUnitX) + up * (dy / perUnitY);
  place(centre + applied_);
}

}  // namespace game
