/*
 * Places a child in its parent's coordinates, then derives the frame that carries those
 * coordinates, scaled about the pivot, to output space.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

UiLayout layoutChild(const UiLayout& parent, const Object& child, const RectTransform* rt,
                     float extraScale) {
  const UiRect& p = parent.local;
  vec2 scale = vec2(child.transform().localScale()) * extraScale;
  vec2 offset = vec2(child.transform().localPosition());
  UiLayout out;
  out.safe = parent.safe;
  vec2 pivotAt;
  if (rt) {
    vec2 a0 = p.min + rt->anchorMin * p.size();
    vec2 a1 = p.min + rt->anchorMax * p.size();
    vec2 size = (a1 - a0) + rt->sizeDelta;
    // On a parent spanning 0 to 100, stretch insets of 10 and 20 give size 70 and pivot 45, so the
    // child spans 10 to 80.
    pivotAt = a0 + (a1 - a0) * rt->pivot + rt->anchoredPosition + offset;
    out.local = {pivotAt - size * rt->pivot, pivotAt - size * rt->pivot + size};
  } else {
    out.local = {p.min + offset, p.max + offset};
    pivotAt = out.local.center();
  }
  // Scaling about the pivot: q -> pivot + scale * (q - pivot), then the parent's frame.
  out.frame.scale = parent.frame.scale * scale;
  // Keeps the pivot fixed: under an identity parent, scale 0.9 about 50 gives origin 5, and 5 +
  // 0.9 * 50 is 50 again.
  out.frame.origin = parent.frame.apply(pivotAt) - out.frame.scale * pivotAt;
  out.rect = out.frame.apply(out.local);
  return out;
}

}  // namespace engine
