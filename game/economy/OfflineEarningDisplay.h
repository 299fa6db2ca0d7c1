#pragma once
// The panel that greets a player who was away: it hides itself as soon as it is created when the
// time away is 0 (so it never takes a press meant for the screen under it); otherwise, before its
// first frame it starts the count: after `delay`, it fills the gauge to the share of the cap and counts
// the earnings up from 0 to rate x seconds away over `effectDuration`. Once the count has ended
// (`canCliam`, `CanClaim` raised) a claim pays the counted amount into the wallet once and hides
// the panel; a claim before that does nothing.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ClaimCoins;

class OfflineEarningDisplay : public engine::Component {
 public:
  float IncrementalData = 0.0f;  // earnings per second away
  engine::Ref<engine::Image> fillAmountImage;  // optional
  engine::Ref<engine::Text> valueText;
  float effectDuration = 0.3f;
  engine::Event<> CanClaim;  // the count has ended: shows the claim button
  float delay = 0.0f;
  // The money pill shown over the menu while the panel is up, where a claim's coins fly to.
  engine::Ref<ClaimCoins> claimCoins;

  void Claim();
  void OnEffectComplete();

  float value() const { return value_; }
  bool claimable() const { return canCliam; }

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Routine show();
  void showValue();

  float value_ = 0.0f;
  float fillAmountValue = 0.0f;
  bool canCliam = false;
};

// Over the menu while the welcome-back panel is up: a money pill with the balance. A claim
// sends coins flying from the panel's coin into it, the balance counting up as they land, and
// the pill goes a moment after the last one. Presentation only: the claim has paid already.
class ClaimCoins : public engine::Component {
 public:
  engine::Ref<engine::Text> amount;
  engine::Ref<engine::Object> pillCoin;  // where the coins land
  std::vector<engine::Ref<engine::Object>> coins;  // hidden until a claim, anchored at the centre
  engine::vec2 from{0.0f};  // canvas units from the centre: the panel's coin
  float flightSeconds = 0.6f;
  float stagger = 0.06f;

  void Show(float balance);
  void Fly(float before, float after);

 private:
  engine::Routine fly(float before, float after);
};

}  // namespace game
