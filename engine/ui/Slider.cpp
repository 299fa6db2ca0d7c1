/*
 * Changes of value from code, the range setters or a drag all pass through set, which clamps,
 * stops if nothing changed, then updates the rectangles and notifies. A drag first turns the
 * pointer's x into a fraction of the laid-out width.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace engine {

float Slider::clampValue(float v) const {
  // Sorted because clamp needs lo <= hi, while min_ may be above max_.
  float lo = glm::min(min_, max_), hi = glm::max(min_, max_);
  v = glm::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  float next = clampValue(v);
  if (next == value_) return;
  // Stored before the event, so a listener reads the new value and setting it again ends at the
  // check above.
  value_ = next;
  updateVisuals();
  if (notify) onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
  min_ = v;
  set(value_, true);
}
void Slider::setMaxValue(float v) {
  max_ = v;
  set(value_, true);
}
void Slider::setWholeNumbers(bool whole) {
  whole_ = whole;
  set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: 8 in 10..0 gives 0.2.
  if (max_ == min_) return 0.0f;
  return glm::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  setValue(min_ + (max_ - min_) * glm::clamp(t, 0.0f, 1.0f));
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  dragTo(e.position);
}

void Slider::onPointerDrag(const PointerEvent& e) { dragTo(e.position); }

void Slider::dragTo(vec2 screen) {
  if (!isInteractable()) return;
  auto layout = engine().ui().layoutOf(object());
  if (!layout || layout->rect.size().x <= 0) return;
  setNormalizedValue((screen.x - layout->rect.min.x) / layout->rect.size().x);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  if (auto* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {t, 1};
  }
  if (auto* handle = handleRect.get()) {
    handle->anchorMin = {t, 0};
    handle->anchorMax = {t, 1};
  }
}

}  // namespace engine
