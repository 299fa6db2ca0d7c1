#pragma once
// A floating income text: from its first frame it rises and its text fades out (with the text's
// edge and a plate under it), then destroys itself, staying inside the screen meanwhile. The
// templates of the pass and basket income texts carry one; the amount it shows is kept with it,
// so that a text shown at the same spot a moment later can add to it (see MoneyText).
#include "engine/core/Component.h"
#include "game/util/StayOnScreen.h"

namespace game {

class FloatingText : public StayOnScreen {
 public:
  float rise = 80.0f;      // local units (canvas units on a world canvas)
  float seconds = 1.0f;
  float fadeAfter = 0.4f;  // seconds at full opacity before the fade
  float amount = 0.0f;     // the money it shows
  float shownAt = 0.0f;    // scaled time it was put up

 protected:
  void start() override;
};

// Shrinks its object away after `seconds` and destroys it: loose balls of the dunk show.
class Lifetime : public engine::Component {
 public:
  float seconds = 3.0f;
  float shrinkSeconds = 0.35f;

 protected:
  void start() override;

 private:
  engine::Routine expire();
};

}  // namespace game
