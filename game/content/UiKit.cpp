/*
 * Creates the UI objects the screen builders share. element and filler make a child on the UI
 * layer with a rect transform; roundRect, icon and label dress such an object, and button combines
 * them into a pressable control. Objects belong to the parent's scene, and the returned references
 * let callers adjust them afterwards.
 */
#include "game/content/UiKit.h"

namespace game::ui {

using engine::Object;

Object& element(Object& parent, const std::string& name, engine::vec2 anchor, engine::vec2 size,
                engine::vec2 offset) {
  Object& o = parent.scene().createObject(name, &parent.transform());
  o.setLayer(engine::layers::UI);
  o.addComponent<engine::RectTransform>().place(anchor, size, offset);
  return o;
}

Object& filler(Object& parent, const std::string& name) {
  Object& o = parent.scene().createObject(name, &parent.transform());
  o.setLayer(engine::layers::UI);
  o.addComponent<engine::RectTransform>().stretch();
  return o;
}

// The image keeps its default raycastTarget, so purely decorative callers switch it off
// themselves, while the settings shade leaves it as it is. A radius of 0 gives square corners.
engine::Image& roundRect(Object& o, engine::Color color, float radius) {
  auto& image = o.addComponent<engine::Image>();
  image.sprite = engine::Sprite::RoundRect;
  image.cornerRadius = radius;
  image.color = color;
  image.preserveAspect = false;
  return image;
}

engine::Image& icon(Object& o, engine::Sprite sprite, engine::Color color) {
  auto& image = o.addComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

engine::Text& label(Object& o, const std::string& text, float size, engine::Color color,
                    bool bold) {
  Object& holder = filler(o, "Label");
  auto& t = holder.addComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.bold = bold;
  t.wrap = false;
  // Only an exact match with palette white gets the automatic outline: size 50 gives a width of 3.
  // Other colours get none, so the gold reward note sets its own.
  if (color == palette::white) {
    t.outlineWidth = size * 0.06f;
    t.outlineColor = engine::rgb(0x0b1330, 0.55f);
  }
  return t;
}

// Alpha is left alone, so a see-through colour gets an equally see-through lip.
engine::Color darker(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Lip and face are added first, so whatever a caller adds to the root later, such as a label or a
// toggle face, lies over them.
ButtonParts button(Object& parent, const std::string& name, engine::vec2 anchor, engine::vec2 size,
                   engine::vec2 offset, engine::Color color, float radius) {
  ButtonParts parts;
  parts.root = &element(parent, name, anchor, size, offset);
  // The lip: the same shape a little lower and darker, drawn first.
  Object& lip = element(*parts.root, "Lip", {0.5f, 0.5f}, size, {0, -12});
  roundRect(lip, darker(color), radius).raycastTarget = false;
  Object& faceObject = filler(*parts.root, "Face");
  parts.face = &roundRect(faceObject, color, radius);
  parts.face->raycastTarget = false;
  // The root carries the hit area and the button, so the whole face takes the press.
  auto& hit = parts.root->addComponent<engine::Image>();
  hit.color = engine::Color{0.0f};
  hit.sprite = engine::Sprite::RoundRect;
  hit.cornerRadius = radius;
  parts.button = &parts.root->addComponent<engine::Button>();
  // The target is the visible face, since the root's own image is fully clear.
  parts.button->targetGraphic = parts.face;
  return parts;
}

}  // namespace game::ui
