#pragma once
// The shapes an Image can show. They are drawn by code (no image files): plain and rounded
// rectangles and circles directly by the UI shader, the icons from small textures generated
// once when the window opens.
#include <cstdint>

namespace engine {

enum class Sprite : uint8_t {
  None,       // a plain rectangle
  RoundRect,  // corners rounded by Image::cornerRadius
  Circle,     // the largest ellipse in the rectangle
  Coin,
  Hand,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Star,
  Gift,
  Check,
  Cross,
  Speaker,
  SpeakerOff,
  Vibrate,
};

inline constexpr int kSpriteCount = int(Sprite::Vibrate) + 1;

// Shapes the shader draws itself rather than sampling an icon texture.
constexpr bool isShapeSprite(Sprite s) {
  return s == Sprite::None || s == Sprite::RoundRect || s == Sprite::Circle;
}

}  // namespace engine
