/*
 * Draws each icon as a stack of layers, a signed distance function with a colour each, and
 * rasterises them into one RGBA atlas. generateSprites() takes a sprite's layers from iconOf(),
 * samples them at the pixel centres of its cell and blends them in list order, so later layers
 * cover earlier ones. Distances are negative inside a shape: glm::min joins shapes, glm::max
 * intersects them and subtracting a constant grows them. uvOf() repeats the rasteriser's column
 * and row arithmetic, so the two must change together.
 */
#include "engine/render/Sprites.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace engine {

namespace {

// Signed distances in the icon's frame: -1..1 on both axes, y up.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// The half extents include the rounding: adding r to q shrinks the core box, and subtracting it at
// the end grows it back with round corners. Keep r within both half extents. The glm::min term
// gives the negative depth of points inside.
float box(vec2 p, vec2 c, vec2 half, float r) {
  vec2 q = glm::abs(p - c) - half + r;
  return glm::length(glm::max(q, vec2{0.0f})) + glm::min(glm::max(q.x, q.y), 0.0f) - r;
}
// h is how far along a to b the nearest point lies, clamped so that the ends become round caps.
// The two ends must differ, or the division is by zero.
float segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
float polyline(vec2 p, const std::vector<vec2>& pts, float r) {
  float d = 1e9f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) d = glm::min(d, segment(p, pts[i], pts[i + 1], r));
  return d;
}
// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips for
// each edge that a horizontal ray from p crosses, so concave outlines and either winding work. The
// list must not be empty.
float polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = glm::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
std::vector<vec2> arc(vec2 c, float r, float fromDeg, float toDeg, int steps = 16) {
  std::vector<vec2> pts;
  for (int i = 0; i <= steps; ++i) {
    float a = glm::radians(glm::mix(fromDeg, toDeg, float(i) / float(steps)));
    pts.push_back(c + r * vec2{std::cos(a), std::sin(a)});
  }
  return pts;
}

// One icon: layers painted in order, each a distance function and a colour.
struct Layer {
  std::function<float(vec2)> shape;
  Color color;
};
using Icon = std::vector<Layer>;

// The edge layer, grown by the width, is painted first, so the fill leaves only a rim of it
// showing.
Icon outlined(std::function<float(vec2)> shape, Color fill, Color edge, float width = 0.07f) {
  return {{[shape, width](vec2 p) { return shape(p) - width; }, edge}, {shape, fill}};
}

const Color kInk = rgb(0x2b2d42);
const Color kGold = rgb(0xffc629), kGoldDark = rgb(0xc98a0b), kGoldLight = rgb(0xffdc6a);

Icon coin() {
  Icon icon{{[](vec2 p) {
               return circle(p, {0, 0}, 0.94f);
             },
             kGoldDark},
            {[](vec2 p) {
               return circle(p, {0, 0.03f}, 0.84f);
             },
             kGold},
            {[](vec2 p) {
               return circle(p, {0, 0.03f}, 0.64f);
             },
             rgb(0xe6a817)},
            {[](vec2 p) {
               return circle(p, {0, 0.03f}, 0.58f);
             },
             kGoldLight}};
  // The upper arc ends at 270 degrees and the lower starts at 90, both at (0, 0.03), so the two
  // strokes join into an S. Moving one centre or radius alone breaks the join.
  auto s1 = arc({0, 0.19f}, 0.16f, 0, 270), s2 = arc({0, -0.13f}, 0.16f, 90, -180);
  icon.push_back({[s1, s2](vec2 p) {
                    return glm::min(glm::min(polyline(p, s1, 0.06f), polyline(p, s2, 0.06f)),
                                    segment(p, {0, -0.4f}, {0, 0.46f}, 0.035f));
                  },
                  kGoldDark});
  icon.push_back({[](vec2 p) {
                    return box(p, {-0.42f, 0.45f}, {0.12f, 0.05f}, 0.05f);
                  },
                  Color{1, 1, 1, 0.55f}});
  return icon;
}

Icon star() {
  std::vector<vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = glm::radians(90.0f + 36.0f * float(i));
    // Even points are the tips and odd ones the notches; starting at 90 degrees puts a tip on top.
    float r = i % 2 ? 0.42f : 0.9f;
    pts.push_back({r * std::cos(a), r * std::sin(a) - 0.05f});
  }
  Icon icon =
      outlined([pts](vec2 p) { return polygon(p, pts); }, rgb(0xffd23f), rgb(0xe07b00), 0.09f);
  // Used as a distance, p.x is negative on the left half, so the maximum keeps only that half of
  // the star, inset by 0.14, for the lighter facet.
  icon.push_back({[pts](vec2 p) { return glm::max(polygon(p, pts) + 0.14f, p.x); }, rgb(0xffe47a)});
  return icon;
}

Icon hand() {
  auto shape = [](vec2 p) {
    float finger = segment(p, {0.02f, -0.05f}, {0.02f, 0.78f}, 0.14f);
    float fist = box(p, {0.2f, -0.28f}, {0.4f, 0.34f}, 0.22f);
    float thumb = segment(p, {-0.2f, -0.2f}, {-0.52f, 0.16f}, 0.13f);
    return glm::min(glm::min(finger, fist), thumb);
  };
  Icon icon = outlined(shape, rgb(0xffffff), kInk, 0.08f);
  icon.push_back({[](vec2 p) {
                    return segment(p, {0.2f, -0.08f}, {0.52f, -0.08f}, 0.015f);
                  },
                  Color{kInk.r, kInk.g, kInk.b, 0.5f}});
  icon.push_back({[](vec2 p) {
                    return box(p, {0.22f, -0.82f}, {0.42f, 0.12f}, 0.05f);
                  },
                  rgb(0x5b8def)});
  return icon;
}

Icon arrow(float degrees) {
  float a = glm::radians(degrees);
  auto rotate = [a](vec2 p) {
    return vec2{p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
  };
  auto shape = [rotate](vec2 p) {
    p = rotate(p);
    float head = polygon(p, {{0, 0.88f}, {-0.72f, 0.12f}, {0.72f, 0.12f}}) - 0.05f;
    float shaft = box(p, {0, -0.38f}, {0.26f, 0.52f}, 0.06f);
    return glm::min(head, shaft);
  };
  return {{shape, rgb(0xffffff)}};
}

Icon gift() {
  Icon icon;
  auto body = [](vec2 p) { return box(p, {0, -0.3f}, {0.72f, 0.56f}, 0.08f); };
  auto lid = [](vec2 p) { return box(p, {0, 0.33f}, {0.86f, 0.19f}, 0.07f); };
  // Scaling y by 1.4 squashes the circles into ellipses: the centres land at 0.86 / 1.4, about
  // 0.61, and the half height at about 0.16. The results are no longer exact distances, so a rim
  // grown from them varies in width.
  auto bow = [](vec2 p) {
    return glm::min(circle(p * vec2{1, 1.4f}, {-0.24f, 0.86f}, 0.22f),
                    circle(p * vec2{1, 1.4f}, {0.24f, 0.86f}, 0.22f));
  };
  // The union is grown and painted first as one dark backing, so the parts share a single outline.
  auto all = [=](vec2 p) { return glm::min(glm::min(body(p), lid(p)), bow(p)); };
  icon.push_back({[all](vec2 p) { return all(p) - 0.08f; }, rgb(0x8c1c2b)});
  icon.push_back({bow, rgb(0xffd23f)});
  icon.push_back({body, rgb(0xff5a5f)});
  icon.push_back({lid, rgb(0xe8424a)});
  icon.push_back({[](vec2 p) {
                    return box(p, {0, -0.12f}, {0.13f, 0.76f}, 0.02f);
                  },
                  rgb(0xffd23f)});
  return icon;
}

Icon check() {
  return {{[](vec2 p) {
             return polyline(p, {{-0.62f, 0.02f}, {-0.16f, -0.46f}, {0.66f, 0.5f}}, 0.16f);
           },
           rgb(0xffffff)}};
}

Icon cross() {
  return {{[](vec2 p) {
             return glm::min(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.15f),
                             segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.15f));
           },
           rgb(0xffffff)}};
}

float speakerBody(vec2 p) {
  float cone = polygon(p, {{-0.32f, 0.22f}, {0.08f, 0.6f}, {0.08f, -0.6f}, {-0.32f, -0.22f}});
  return glm::min(box(p, {-0.5f, 0}, {0.2f, 0.22f}, 0.05f), cone) - 0.03f;
}

Icon speaker(bool off) {
  Icon icon{{speakerBody, rgb(0xffffff)}};
  if (off) {
    icon.push_back({[](vec2 p) {
                      return glm::min(segment(p, {0.32f, -0.26f}, {0.8f, 0.26f}, 0.09f),
                                      segment(p, {0.32f, 0.26f}, {0.8f, -0.26f}, 0.09f));
                    },
                    rgb(0xffffff)});
  } else {
    auto a1 = arc({0.1f, 0}, 0.38f, -45, 45), a2 = arc({0.1f, 0}, 0.68f, -50, 50);
    icon.push_back(
        {[a1, a2](vec2 p) { return glm::min(polyline(p, a1, 0.07f), polyline(p, a2, 0.07f)); },
         rgb(0xffffff)});
  }
  return icon;
}

Icon vibrate() {
  auto shape = [](vec2 p) {
    // The absolute value turns the solid box into its outline, a band reaching 0.07 to each side
    // of the edge.
    float phone = glm::abs(box(p, {0, 0}, {0.3f, 0.56f}, 0.12f)) - 0.07f;
    float button = circle(p, {0, -0.4f}, 0.06f);
    float left = polyline(
        p, {{-0.5f, 0.4f}, {-0.64f, 0.2f}, {-0.5f, 0}, {-0.64f, -0.2f}, {-0.5f, -0.4f}}, 0.05f);
    float right =
        polyline(p, {{0.5f, 0.4f}, {0.64f, 0.2f}, {0.5f, 0}, {0.64f, -0.2f}, {0.5f, -0.4f}}, 0.05f);
    return glm::min(glm::min(phone, button), glm::min(left, right));
  };
  return {{shape, rgb(0xffffff)}};
}

// A sprite without layers here leaves its cell fully transparent, so a new icon needs its own
// case.
Icon iconOf(Sprite s) {
  switch (s) {
    case Sprite::Coin:
      return coin();
    case Sprite::Hand:
      return hand();
    case Sprite::ArrowUp:
      return arrow(0);
    case Sprite::ArrowRight:
      return arrow(90);
    case Sprite::ArrowDown:
      return arrow(180);
    case Sprite::ArrowLeft:
      return arrow(270);
    case Sprite::Star:
      return star();
    case Sprite::Gift:
      return gift();
    case Sprite::Check:
      return check();
    case Sprite::Cross:
      return cross();
    case Sprite::Speaker:
      return speaker(false);
    case Sprite::SpeakerOff:
      return speaker(true);
    case Sprite::Vibrate:
      return vibrate();
    case Sprite::None:
    case Sprite::RoundRect:
    case Sprite::Circle:
      return {};
  }
  return {};
}

}  // namespace

// Sprite value 5 falls in column 1, row 1, giving min (0.25, 0.5) and max (0.5, 0.25). Dividing
// both axes by kColumns relies on the atlas being square.
UiRect SpriteAtlas::uvOf(Sprite sprite) {
  int i = int(sprite);
  float c = float(i % kColumns), r = float(i / kColumns);
  float cell = 1.0f / kColumns;
  // Rows are stored top first, and uploaded as they are, so v grows downward in the texture.
  return {{c * cell, (r + 1) * cell}, {(c + 1) * cell, r * cell}};
}

SpriteAtlas generateSprites() {
  SpriteAtlas atlas;
  // Zero bytes leave skipped cells transparent. The square holds 4 x 4 cells, so kSpriteCount must
  // not exceed 16, or the writes below would run past the end.
  atlas.rgba.assign(size_t(SpriteAtlas::kSize) * SpriteAtlas::kSize * 4, 0);
  // One pixel in icon units: 2 / 128 = 0.015625.
  constexpr float px = 2.0f / SpriteAtlas::kCell;
  for (int s = 0; s < kSpriteCount; ++s) {
    Icon icon = iconOf(Sprite(s));
    if (icon.empty()) continue;
    int cx = (s % SpriteAtlas::kColumns) * SpriteAtlas::kCell;
    int cy = (s / SpriteAtlas::kColumns) * SpriteAtlas::kCell;
    for (int y = 0; y < SpriteAtlas::kCell; ++y)
      for (int x = 0; x < SpriteAtlas::kCell; ++x) {
        // Samples the pixel's centre, so x = 0 gives about -0.992. y is flipped because rows run
        // downward while the icon's frame has y up.
        vec2 p{(float(x) + 0.5f) * px - 1, 1 - (float(y) + 0.5f) * px};
        Color out{0.0f};
        for (const Layer& layer : icon) {
          // Dividing by px turns the distance into pixels for a one-pixel soft edge: an edge
          // through the centre covers 0.5, and half a pixel further in covers 1.
          float cover = glm::clamp(0.5f - layer.shape(p) / px, 0.0f, 1.0f) * layer.color.a;
          // Straight-alpha "over".
          float a = cover + out.a * (1 - cover);
          // The colour is divided by the combined alpha to keep it straight, and the test avoids
          // dividing by zero where nothing has been painted yet.
          if (a > 0)
            out = Color{(vec3(layer.color) * cover + vec3(out) * out.a * (1 - cover)) / a, a};
        }
        uint8_t* dst = &atlas.rgba[(size_t(cy + y) * SpriteAtlas::kSize + size_t(cx + x)) * 4];
        for (int k = 0; k < 4; ++k)
          dst[k] = uint8_t(glm::clamp(out[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      }
  }
  return atlas;
}

}  // namespace engine
