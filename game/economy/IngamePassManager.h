#pragma once
// The reward track: a bar that fills from 0 to 1 with reward icons at their thresholds along it.
// The rewards of one bar are a period; the periods come in order. While the bar fills, the
// highest reward reached lights its icon and raises its event, on every step of the fill (so
// handlers must be idempotent); a full bar completes the period, the next period's icons replace
// the old ones and the bar starts again from 0. After the last period the track goes back to the
// first, stays on the last or draws one at random (OnPeriodFinishAction).
//
// The period index and the fill are stored under "IndexKey" and "FillAmountKey" when the app
// loses focus and when it quits, with a flush, and also whenever a fill starts (the store then
// writes them within a second), so a crash loses no more progress than the store's interval.
// The fill stored is the one the bar is heading for. The track starts from them, through a fill
// of zero duration, so the reward already reached lights up (and raises its event) again.
//
// Rewards live behind shared pointers: the period on show shares them with PassesList, so
// GetPassByTag and the icons see the same reward, and a handler that edits the lists cannot pull
// a reward out from under the event being raised.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/economy/PassDisplay.h"
#include "game/util/Singleton.h"

namespace game {

struct Pass {
  std::string Tag;
  engine::Sprite sprite = engine::Sprite::None;
  std::optional<engine::Sprite> spriteActive;  // empty: the icon keeps its look when reached
  float threshold = 0.0f;                      // 0..1, also the icon's place along the bar
  engine::Event<> Event;                       // raised while this is the highest reward reached
  engine::Ref<game::PassDisplay> PassDisplay;  // the icon, made by CreateImages
};

class IngamePassManager : public Singleton<IngamePassManager> {
 public:
  struct Passes {
    std::vector<std::shared_ptr<Pass>> passes;  // by rising threshold
  };
  enum class Settings { RepeatPeriods = 0, ContinueFromLastPeriod = 1, Random = 2 };

  static inline const std::string FillAmountKey = "FillAmountKey";
  static inline const std::string IndexKey = "IndexKey";

  engine::Event<> OnPassesCompleted;
  float currentFillAmount = 0.0f;  // the bar's fill as last seen by a fill step
  Passes currentPasses;
  int index = 0;
  engine::Ref<engine::Image> fillableImage;
  engine::Ref<engine::RectTransform> container;  // its width spans thresholds 0 to 1
  std::vector<Passes> PassesList;
  engine::Template PassDisplayPrefab;
  Settings OnPeriodFinishAction = Settings::RepeatPeriods;

  // Tweens the bar to `fillAmount` (by it when `setRelative`) over `delay` seconds.
  void SetFillAmount(float fillAmount, float delay, bool setRelative);
  // The first reward with exactly this tag, periods and rewards in order; null when none has it.
  std::shared_ptr<Pass> GetPassByTag(const std::string& tag) const;
  void PassesCompleted();
  void CreateImages(const std::vector<std::shared_ptr<Pass>>& passes);

  // What the bar is heading for: the end of the running fill, else the fill itself.
  float targetFillAmount() const { return fillTarget_; }
  void Save();

 protected:
  void awake() override;
  void onApplicationFocus(bool focus) override {
    if (!focus) Save();
  }
  void onApplicationQuit() override { Save(); }

 private:
  void progressStep();
  void store();
  void showPeriod();
  float containerWidth() const;

  engine::Tween fillAmountTween;
  float fillTarget_ = 0.0f;
};

}  // namespace game
