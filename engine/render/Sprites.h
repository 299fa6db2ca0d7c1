#pragma once
// The icon sprites, drawn by code into one RGBA atlas when the GL submitter starts: no image files.
// Icons that carry their own colours (coin, star, gift, hand) look right with a white image
// colour; the plain ones (arrows, check, cross, speaker, vibrate) are white, for tinting.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct SpriteAtlas {
  static constexpr int kCell = 128;
  static constexpr int kColumns = 4;
  static constexpr int kSize = kCell * kColumns;
  std::vector<uint8_t> rgba;  // kSize x kSize, straight alpha, first row at the top
  // Texture coordinates of a sprite's cell, min at the cell's lower-left corner.
  static UiRect uvOf(Sprite sprite);
};

SpriteAtlas generateSprites();

}  // namespace engine
