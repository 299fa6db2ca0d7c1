/*
 * Turns styled text into positioned, textured quads, baking glyph distance fields into a shared
 * atlas as they are first needed. Loading must succeed for both weights before a font exists.
 * Layout decodes the runs into items, measures them through the glyph cache, breaks lines, shrinks
 * the size until the block fits, then places the quads. Measuring is what fills the cache and
 * atlas, so a layout call can change the texture and mark it dirty. Widths stay in bake pixels and
 * are scaled only at the end, so shrinking never bakes again.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

struct Font::Face {
  std::vector<unsigned char> data;
  // Keeps pointers into data, so data must not be resized or freed while this is in use.
  stbtt_fontinfo info{};
  float scale = 1;                             // font units to bake pixels
  float ascent = 0, descent = 0, lineGap = 0;  // bake pixels
};

namespace {

// Decodes UTF-8; a broken sequence becomes U+FFFD, so text from anywhere never stops a frame.
std::vector<uint32_t> decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + size_t(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shift strips the length bits from the lead byte. For C3 A9, C3 & 1F gives 3, then (3 <<
    // 6) | 29 gives E9.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
      ok = ok && (d & 0xC0) == 0x80;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // A bad sequence skips only its lead byte, so C3 41 yields U+FFFD and then 'A' instead of
    // swallowing the letter.
    i += ok ? size_t(len) : 1;
  }
  return out;
}

}  // namespace

Font::Font() : atlas_(size_t(kAtlasSize) * kAtlasSize, 0) {}
// Defined here because destroying faces_ needs the complete Face type.
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& dir, std::string* error) {
  std::unique_ptr<Font> font(new Font());
  const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  for (int i = 0; i < 2; ++i) {
    auto face = std::make_unique<Face>();
    std::ifstream in(dir / files[i], std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(in), {});
    // The emptiness test comes first so that stb_truetype never parses a missing file's null
    // buffer.
    if (face->data.empty() || !stbtt_InitFont(&face->info, face->data.data(),
                                              stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
      if (error) *error = "cannot read the font " + (dir / files[i]).string();
      return nullptr;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeSize);
    int a, d, g;
    stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
    face->ascent = float(a) * face->scale;
    face->descent = float(d) * face->scale;
    face->lineGap = float(g) * face->scale;
    font->faces_[i] = std::move(face);
  }
  return font;
}

float Font::lineHeight() const {
  const Face& f = *faces_[0];
  // descent is negative below the baseline, so subtracting it adds to the height. The regular face
  // sets the spacing for bold text too.
  return f.ascent - f.descent + f.lineGap;
}

const Font::Glyph& Font::glyph(bool bold, uint32_t codepoint) {
  uint64_t key = (uint64_t(bold) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Face& face = *faces_[bold ? 1 : 0];
  int index = stbtt_FindGlyphIndex(&face.info, int(codepoint));
  // Characters the face lacks are cached as a copy of '?'. Excluding '?' itself stops endless
  // recursion when the face lacks that as well.
  if (index == 0 && codepoint != '?') return glyphs_[key] = glyph(bold, '?');
  Glyph g{};
  int adv, lsb;
  stbtt_GetGlyphHMetrics(&face.info, index, &adv, &lsb);
  g.advance = float(adv) * face.scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The outline lies at value 128; at 16 steps per pixel the field falls to 0 after 8 pixels,
  // which is exactly kPadding.
  unsigned char* sdf = stbtt_GetGlyphSDF(&face.info, face.scale, index, kPadding, 128, kDistScale,
                                         &w, &h, &xoff, &yoff);
  if (sdf) {
    if (shelfX_ + w + 1 > kAtlasSize) {
      shelfX_ = 0;
      shelfY_ += shelfH_ + 1;
      shelfH_ = 0;
    }
    // When the atlas is full the glyph is still cached with its advance but drawn stays false, so
    // text keeps its spacing and shows a gap.
    if (shelfY_ + h + 1 <= kAtlasSize) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          atlas_[size_t(shelfY_ + y) * kAtlasSize + size_t(shelfX_ + x)] = sdf[y * w + x];
      // The bitmap's first row is its top; uv0 goes with the lower-left corner.
      g.uv0 = {float(shelfX_) / kAtlasSize, float(shelfY_ + h) / kAtlasSize};
      g.uv1 = {float(shelfX_ + w) / kAtlasSize, float(shelfY_) / kAtlasSize};
      g.size = {float(w), float(h)};
      // stb measures yoff downwards from the baseline to the bitmap's top. With yoff -40 and h 50
      // the lower edge is at -10, below the baseline.
      g.offset = {float(xoff), -float(yoff + h)};
      g.drawn = true;
      shelfX_ += w + 1;
      shelfH_ = std::max(shelfH_, h);
      dirty_ = true;
    }
    stbtt_FreeSDF(sdf, nullptr);
  }
  return glyphs_[key] = g;
}

float Font::kern(bool bold, uint32_t a, uint32_t b) const {
  const Face& face = *faces_[bold ? 1 : 0];
  return float(stbtt_GetCodepointKernAdvance(&face.info, int(a), int(b))) * face.scale;
}

std::vector<GlyphQuad> Font::layout(const std::vector<TextRun>& runs, const TextBox& box,
                                    float* usedSize) {
  struct Item {
    uint32_t cp;
    Color color;
    bool bold;
    float advance = 0;  // bake pixels, kerning with the previous item included
  };
  std::vector<Item> items;
  for (const auto& run : runs)
    for (uint32_t cp : decode(run.text)) items.push_back({cp, run.color, run.bold});
  for (size_t i = 0; i < items.size(); ++i) {
    Item& it = items[i];
    if (it.cp == '\n') continue;
    it.advance = glyph(it.bold, it.cp).advance;
    // Kerning pairs exist only within one face, so a change of weight or a line break gets none.
    if (i > 0 && items[i - 1].cp != '\n' && items[i - 1].bold == it.bold)
      it.advance += kern(it.bold, items[i - 1].cp, it.cp);
  }

  // Lines as [begin, end) ranges of items, wrapped at `width` bake pixels.
  struct Line {
    size_t begin, end;
    float width;
  };
  auto wrapLines = [&](float width) {
    std::vector<Line> lines;
    size_t begin = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i <= items.size(); ++i) {
      if (i == items.size() || items[i].cp == '\n') {
        // The end of the text also closes a line, so empty text still gives one line of zero
        // width.
        lines.push_back({begin, i, x});
        begin = i + 1;
        x = 0;
        lastSpace = SIZE_MAX;
        continue;
      }
      if (items[i].cp == ' ') lastSpace = i;
      x += items[i].advance;
      // Breaks at the last space, which is dropped. With advances of 10 and a width of 45, "ab
      // cdef" overflows at 'd': "ab" closes at 20 and "cd" carries on at 20. A word with no space
      // before it on the line overflows and is left to shrinking.
      if (box.wrap && x > width && lastSpace != SIZE_MAX && items[i].cp != ' ') {
        float w = 0;
        for (size_t k = begin; k < lastSpace; ++k) w += items[k].advance;
        lines.push_back({begin, lastSpace, w});
        begin = lastSpace + 1;
        x = 0;
        for (size_t k = begin; k <= i; ++k) x += items[k].advance;
        lastSpace = SIZE_MAX;
      }
    }
    return lines;
  };

  vec2 boxSize = box.rect.size();
  float size = box.fontSize;
  std::vector<Line> lines;
  for (int attempt = 0;; ++attempt) {
    float k = size / kBakeSize;
    // Dividing by k brings the box into bake pixels: at size 28, k is 0.5 and a 200-wide box wraps
    // at 400. A smaller size can therefore need fewer lines, so each attempt wraps afresh.
    lines = wrapLines(boxSize.x / k);
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width * k);
    float height = float(lines.size()) * lineHeight() * k;
    bool fits = widest <= boxSize.x + 0.5f && height <= boxSize.y + 0.5f;
    // Bounds the shrinking: the size ends no lower than about 0.28 of the requested one, and text
    // that still does not fit is laid out overflowing.
    if (fits || !box.shrinkToFit || attempt >= 12 || size <= box.fontSize * 0.3f) break;
    size *= 0.9f;
  }
  if (usedSize) *usedSize = size;

  float k = size / kBakeSize;
  const Face& regular = *faces_[0];
  float blockHeight = float(lines.size()) * lineHeight() * k;
  // Alignment 0 rests the block on the box's bottom and 1 hangs it from the top. At 0.5, a block
  // of 40 in a box of 100 starts at 50 + 20 = 70 and ends at 30.
  float top =
      box.rect.min.y + boxSize.y * box.verticalAlign + blockHeight * (1 - box.verticalAlign);
  std::vector<GlyphQuad> quads;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float baseline = top - (float(li) * lineHeight() + regular.ascent) * k;
    float x = box.rect.min.x + (boxSize.x - line.width * k) * box.horizontalAlign;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& it = items[i];
      // The difference between the two advances is the kerning, applied before the glyph is
      // placed; the first item has no neighbour on its line.
      if (i > line.begin) x += (it.advance - glyph(it.bold, it.cp).advance) * k;
      const Glyph& g = glyph(it.bold, it.cp);
      if (g.drawn && it.cp != ' ') {
        vec2 min{x + g.offset.x * k, baseline + g.offset.y * k};
        quads.push_back({min, min + g.size * k, g.uv0, g.uv1, it.color});
      }
      x += g.advance * k;
    }
  }
  return quads;
}

}  // namespace engine
