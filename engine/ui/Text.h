#pragma once
// A text label in the game's font (DejaVu Sans, bold when asked). Rich-text tags colour parts of
// it (see RichText.h). Text is no raycast target unless asked, so labels on buttons never take a
// press away from the button.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 48.0f;  // canvas units: the height of a line is about 1.2 times this
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;
  bool richText = true;
  bool wrap = true;           // break lines at spaces to stay inside the rectangle
  bool shrinkToFit = true;    // and when that is not enough, draw smaller
  float outlineWidth = 0.0f;  // canvas units; casual-game labels read best with a dark edge
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.6f};

  std::vector<TextRun> runs() const {
    if (!richText) return {{text, color, bold}};
    return parseRichText(text, color, bold);
  }
  // 0 left / bottom, 0.5 centre, 1 right / top.
  float horizontalAlign() const { return float(int(alignment) % 3) * 0.5f; }
  float verticalAlign() const { return 1.0f - float(int(alignment) / 3) * 0.5f; }
};

}  // namespace engine
