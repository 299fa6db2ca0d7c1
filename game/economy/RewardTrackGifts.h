#pragma once
// What the reward track's rewards give. The track raises a reward's event on every fill step
// while it is the highest reached, and again at every start; this component turns that into one
// gift per reward and period: it keeps under "RewardPaidKey" how many rewards of the period on
// show have been given, gives the ones up to the raised reward that are still due (a fill that
// jumps past a reward gives it too), lights their icons, and starts again from 0 when a period
// is complete.
//
// Money gifts are worth so many figures at the figure price of the moment; an upgrade gift is a
// free level of its track, or two figures' worth once the track is at its maximum. Each gift
// plays the coin sound and the success pulse and shows a short note under the bar.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/economy/IngamePassManager.h"
#include "game/economy/RewardTrackSO.h"

namespace game {

class IncrementalData;

class RewardTrackGifts : public engine::Component {
 public:
  static inline const std::string PaidKey = "RewardPaidKey";
  static constexpr float kUpgradeAtMaxFigures = 2.0f;
  static constexpr float kNoteSeconds = 1.6f;

  engine::Ref<IngamePassManager> track;
  const RewardTrackSO* rewards = nullptr;
  IncrementalData* figurePrice = nullptr;  // the buy track: its price values money gifts
  engine::Ref<engine::Text> note;          // "+$30", "SPEED UP!"
  engine::Color litColor{1.0f};       // the icon's disc once reached
  engine::Color litGlyphColor{1.0f};  // and what it opened into

  // Raised with each gift as it is given and the icon of its reward (null without one): the
  // HUD flies the gift from there to what it gives.
  engine::Event<RewardTrackSO::Gift, engine::Object*> OnGift;

  // Wires every reward's event of the track's periods, in the order of `rewards`.
  void Bind();
  // Called by reward `position` (0-based in its period) when it is the highest reached.
  void Reached(int position);
  int paid() const;

 protected:
  void onDisable() override;

 private:
  void give(const RewardTrackSO::Gift& gift);
  void showNote(const std::string& text);
  engine::Routine hideNote(uint64_t shown);

  engine::Subscription completed_;
  uint64_t notesShown_ = 0;
};

}  // namespace game
