#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Setting the value from code or
// by dragging raises onValueChanged when the value actually changes; listeners attached after a
// value was set hear nothing of it. The optional fill and handle rectangles follow the value.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  // A slider under the finger must not move: no squash on press.
  Slider() { pressedScale = 1.0f; }
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;    // stretched from the left edge to the value
  Ref<RectTransform> handleRect;  // anchored at the value

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  bool wholeNumbers() const { return whole_; }
  // The range setters keep the value inside the range (and say so when that moves it).
  void setMinValue(float v);
  void setMaxValue(float v);
  void setWholeNumbers(bool whole);
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // 0..1 along the range.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;

 protected:
  void awake() override { updateVisuals(); }

 private:
  void set(float v, bool notify);
  float clampValue(float v) const;
  void dragTo(vec2 screen);
  void updateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_ = false;
};

}  // namespace engine
