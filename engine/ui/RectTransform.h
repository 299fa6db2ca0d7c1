#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle. Anchors
// are fractions of the parent (0,0 bottom-left, 1,1 top-right); with both anchors at one point
// the element has the fixed size `sizeDelta`, with them apart it stretches and `sizeDelta` is
// added to the stretched size. `anchoredPosition` puts the pivot relative to the anchors.
//
// The object's Transform still counts: its local position is added to the anchored position
// and its local scale scales the element and its children about the pivot, so the tweens that
// move and punch transforms work on UI elements too. Rotation is not used by UI layout.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

// An axis-aligned rectangle; y grows upward.
struct UiRect {
  vec2 min{0.0f};
  vec2 max{0.0f};
  vec2 size() const { return max - min; }
  vec2 center() const { return (min + max) * 0.5f; }
  bool contains(vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class RectTransform : public Component {
 public:
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 anchoredPosition{0.0f};
  vec2 sizeDelta{100.0f, 100.0f};
  // Keeps the element of a screen canvas clear of what covers a phone's screen edges (a notch,
  // rounded corners, the home bar): its rectangle is cut to the part the screen's insets
  // (Ui::setSafeInsets) leave, and its children are laid out in that. Full-screen panels stay
  // without it so their backgrounds still reach the edges.
  bool insideSafeArea = false;

  // Anchors at both corners of the parent with no offsets: the element fills its parent.
  void stretch(vec2 insetMin = vec2{0.0f}, vec2 insetMax = vec2{0.0f}) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = (insetMin - insetMax) * 0.5f;
    sizeDelta = -(insetMin + insetMax);
    pivot = {0.5f, 0.5f};
  }
  // Both anchors at one point of the parent, the element `size` big, its pivot `offset` away.
  void place(vec2 anchor, vec2 size, vec2 offset = vec2{0.0f}, vec2 pivotAt = {0.5f, 0.5f}) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = offset;
    pivot = pivotAt;
  }
};

// Maps a point of an element's own frame (where its children's rectangles live) to the canvas
// root's output space: screen pixels for a screen canvas, the canvas plane for a world canvas.
struct UiFrame {
  vec2 origin{0.0f};
  vec2 scale{1.0f};
  vec2 apply(vec2 p) const { return origin + scale * p; }
  // A negative scale mirrors; the rectangle stays ordered.
  UiRect apply(const UiRect& r) const {
    vec2 a = apply(r.min), b = apply(r.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
};

// Where an element is: `local` in its parent's frame, `rect` in output space, and the frame its
// children are laid out in. `safe` is the part of the output space clear of the screen's
// insets, handed down from the canvas root.
struct UiLayout {
  UiRect local;
  UiRect rect;
  UiFrame frame;
  UiRect safe;
};

// The layout of a child from its parent's layout. `rt` may be null: such an object covers its
// parent exactly. `extraScale` lets a pressed button squash without touching its transform.
UiLayout layoutChild(const UiLayout& parent, const Object& child, const RectTransform* rt,
                     float extraScale = 1.0f);

}  // namespace engine
