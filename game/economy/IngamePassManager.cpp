#include "game/economy/IngamePassManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/persist/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/economy/StoredFloat.h"

namespace game {

void IngamePassManager::awake() {
  engine::PrefStore& prefs = engine().prefs();
  // A stored period that does not exist is read as the nearest that does.
  index = std::clamp(prefs.getInt(IndexKey, 0), 0, std::max(0, int(PassesList.size()) - 1));
  SetFillAmount(storedFloat(prefs, FillAmountKey, 0.0f, 0.0f, 1.0f), 0.0f, false);
  showPeriod();
}

void IngamePassManager::showPeriod() {
  // Checked access: a track without periods is bad data, which becomes a contained error.
  currentPasses = PassesList.at(size_t(index));
  CreateImages(currentPasses.passes);
}

void IngamePassManager::SetFillAmount(float fillAmount, float delay, bool setRelative) {
  engine::Image* bar = fillableImage.get();
  if (!bar) return;
  engine::Tweens& tweens = engine().tweens();
  // The running fill jumps to its end without its steps; the old kept-alive tween goes with it.
  tweens.complete(*bar, false);
  tweens.kill(*bar);
  fillTarget_ = std::clamp(setRelative ? bar->fillAmount() + fillAmount : fillAmount, 0.0f, 1.0f);

  engine::Ref<engine::Image> image = *bar;
  engine::Ref<IngamePassManager> self = *this;
  fillAmountTween = tweens
                        .floatTo([image] { return image ? image->fillAmount() : 0.0f; },
                                 [image](float v) {
                                   if (image) image->setFillAmount(v);
                                 },
                                 fillAmount, delay)
                        .setTarget(*bar)
                        .setRelative(setRelative)
                        .setKeepAlive()
                        .onUpdate([self] {
                          if (self) self->progressStep();
                        });
  store();
}

void IngamePassManager::progressStep() {
  engine::Image* bar = fillableImage.get();
  if (!bar) return;
  currentFillAmount = bar->fillAmount();

  // Only the highest reward reached is handled, on every step while it stays the highest. It is
  // held while its handlers run, which may change the lists.
  std::shared_ptr<Pass> reached;
  const auto& passes = currentPasses.passes;
  for (size_t i = passes.size(); i-- > 0;)
    if (passes[i] && !(passes[i]->threshold > currentFillAmount)) {
      reached = passes[i];
      break;
    }
  if (reached) {
    if (reached->spriteActive)
      if (game::PassDisplay* display = reached->PassDisplay.get())
        if (engine::Image* icon = display->Image.get()) icon->sprite = *reached->spriteActive;
    reached->Event.raise();
  }

  // The image keeps its fill in 0..1, so a fill that would overshoot reads as exactly full.
  if (engine::approximately(currentFillAmount, 1.0f)) {
    if (engine::Image* still = fillableImage.get()) engine().tweens().kill(*still);
    PassesCompleted();
  }
}

void IngamePassManager::PassesCompleted() {
  ++index;
  OnPassesCompleted.raise();
  const int count = int(PassesList.size());
  if (index >= count) {
    switch (OnPeriodFinishAction) {
      case Settings::RepeatPeriods: index = 0; break;
      case Settings::ContinueFromLastPeriod: index = count - 1; break;
      case Settings::Random: index = engine().random().range(0, count); break;
    }
  }

  if (engine::RectTransform* holder = container.get()) {
    engine::Transform& parent = holder->transform();
    for (int i = parent.childCount(); i-- > 0;) scene().destroy(parent.child(i).object());
    // Destroyed objects stay until the frame ends: take them out of the container now, so the
    // new icons are its only children.
    for (int i = parent.childCount(); i-- > 0;) parent.child(i).setParent(nullptr, false);
  }
  currentFillAmount = 0.0f;
  SetFillAmount(0.0f, 0.0f, false);
  showPeriod();
}

float IngamePassManager::containerWidth() const {
  engine::RectTransform* holder = container.get();
  if (!holder) return 0.0f;
  if (auto layout = engine().ui().layoutOf(holder->object())) return layout->local.size().x;
  return holder->sizeDelta.x;
}

void IngamePassManager::CreateImages(const std::vector<std::shared_ptr<Pass>>& passes) {
  engine::RectTransform* holder = container.get();
  if (!holder || !PassDisplayPrefab) return;
  const float w = containerWidth();
  for (const std::shared_ptr<Pass>& pass : passes) {
    if (!pass) continue;
    engine::Object& icon = scene().instantiate(PassDisplayPrefab, &holder->transform());
    auto* display = icon.getComponent<game::PassDisplay>();
    if (!display) display = &icon.addComponent<game::PassDisplay>();
    if (engine::Image* image = display->Image.get()) image->sprite = pass->sprite;
    display->SetLocalPosition({w * pass->threshold - w * 0.5f, 0.0f, 0.0f});
    pass->PassDisplay = *display;
  }
}

std::shared_ptr<Pass> IngamePassManager::GetPassByTag(const std::string& tag) const {
  for (const Passes& period : PassesList)
    for (const std::shared_ptr<Pass>& pass : period.passes)
      if (pass && pass->Tag == tag) return pass;
  return nullptr;
}

void IngamePassManager::store() {
  // The fill the bar is heading for: a quit in the middle of a fill keeps what was earned.
  engine::PrefStore& prefs = engine().prefs();
  prefs.setInt(IndexKey, index);
  prefs.setFloat(FillAmountKey, fillTarget_);
}

void IngamePassManager::Save() {
  store();
  engine().prefs().flush();
}

}  // namespace game
