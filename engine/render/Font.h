#pragma once
// The game's text: DejaVu Sans and DejaVu Sans Bold, rasterised once per glyph into a signed
// distance atlas (stb_truetype), so one bake stays sharp at every size and can draw outlines.
// Glyphs are baked when first used, without GL: the draw-list builder lays text out headless,
// and the GL submitter uploads the atlas when it changed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

struct GlyphQuad {
  vec2 min, max;  // y up
  vec2 uv0, uv1;  // uv0 at min
  Color color;
};

struct TextBox {
  UiRect rect;
  float fontSize = 48;
  float horizontalAlign = 0.5f;  // 0 left, 1 right
  float verticalAlign = 0.5f;    // 0 bottom, 1 top
  bool wrap = true;
  bool shrinkToFit = true;
};

class Font {
 public:
  static constexpr float kBakeSize = 56.0f;   // pixels from descent to ascent
  static constexpr int kPadding = 8;          // SDF reach around a glyph, in bake pixels
  static constexpr float kDistScale = 16.0f;  // SDF value steps per bake pixel
  static constexpr int kAtlasSize = 1024;

  // Loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `dir`; null with `error` set if missing.
  static std::unique_ptr<Font> load(const std::filesystem::path& dir, std::string* error);
  ~Font();

  // Quads for the runs inside the box. `usedSize` receives the size after shrinking to fit.
  std::vector<GlyphQuad> layout(const std::vector<TextRun>& runs, const TextBox& box,
                                float* usedSize = nullptr);
  // Canvas units covered by the atlas's distance range at a given font size (for outlines).
  static float unitsPerDistStep(float fontSize) { return fontSize / kBakeSize / kDistScale; }

  const std::vector<uint8_t>& atlas() const { return atlas_; }
  // True once after the atlas changed.
  bool takeDirty() {
    bool d = dirty_;
    dirty_ = false;
    return d;
  }

 private:
  struct Face;
  struct Glyph {
    vec2 uv0, uv1;
    vec2 size;    // bake pixels
    vec2 offset;  // from the pen position to the glyph's lower-left corner, bake pixels, y up
    float advance;
    bool drawn;
  };
  Font();
  const Glyph& glyph(bool bold, uint32_t codepoint);
  float kern(bool bold, uint32_t a, uint32_t b) const;
  float lineHeight() const;

  std::unique_ptr<Face> faces_[2];
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<uint8_t> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool dirty_ = true;
};

}  // namespace engine
