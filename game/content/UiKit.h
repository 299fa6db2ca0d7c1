#pragma once
// The small set of parts every screen is made of: laid-out UI objects, rounded panels, labels
// with the game's dark outline, icons and buttons, plus the game's palette. Sizes are canvas
// units of the 1080x1920 portrait reference.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::ui {

namespace palette {
inline constexpr engine::Color ink = engine::rgb(0x1d2b53);
inline constexpr engine::Color white = engine::rgb(0xffffff);
inline constexpr engine::Color cream = engine::rgb(0xfff6e5);
inline constexpr engine::Color orange = engine::rgb(0xff8c1a);
inline constexpr engine::Color green = engine::rgb(0x2ec27e);
inline constexpr engine::Color blue = engine::rgb(0x3a86ff);
inline constexpr engine::Color purple = engine::rgb(0x8f5bff);
inline constexpr engine::Color gold = engine::rgb(0xffc233);
inline constexpr engine::Color red = engine::rgb(0xff4d5e);
inline constexpr engine::Color grey = engine::rgb(0x9aa3b5);
inline constexpr engine::Color shade = engine::rgb(0x0b1330, 0.55f);
}  // namespace palette

// An object under `parent` with a rect transform placed at `anchor`.
engine::Object& element(engine::Object& parent, const std::string& name, engine::vec2 anchor,
                        engine::vec2 size, engine::vec2 offset = engine::vec2{0.0f});
// An object that fills `parent`.
engine::Object& filler(engine::Object& parent, const std::string& name);

engine::Image& roundRect(engine::Object& o, engine::Color color, float radius);
engine::Image& icon(engine::Object& o, engine::Sprite sprite, engine::Color color = palette::white);
// A label filling `o`'s rectangle (on a child, so a punch of the label leaves `o` alone).
engine::Text& label(engine::Object& o, const std::string& text, float size,
                    engine::Color color = palette::white, bool bold = true);

// A rounded button face with a darker lip under it, the way casual games draw them.
struct ButtonParts {
  engine::Object* root = nullptr;
  engine::Button* button = nullptr;
  engine::Image* face = nullptr;
};
ButtonParts button(engine::Object& parent, const std::string& name, engine::vec2 anchor,
                   engine::vec2 size, engine::vec2 offset, engine::Color color, float radius);

engine::Color darker(engine::Color c, float k = 0.72f);

}  // namespace game::ui
