/*
 * Turns the track's repeated reward events into single gifts. Bind, which needs `track` set,
 * subscribes to the rewards' events and to the end of a period; each event reaches Reached with
 * its position. Reached relights the icons, then gives whatever the stored count says is still
 * due, and give() pays or upgrades and puts up the note. The count in the preference store is the
 * state that ties these together: it moves up with each gift and returns to 0 when a period
 * completes.
 */
#include "game/economy/RewardTrackGifts.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "game/economy/Formatter.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/MoneyControlManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/VibrationManager.h"

namespace game {

// A stored count below 0 is read as none given.
int RewardTrackGifts::paid() const { return std::max(0, engine().prefs().getInt(PaidKey, 0)); }

void RewardTrackGifts::Bind() {
  IngamePassManager* manager = track.get();
  if (!manager) return;
  engine::Ref<RewardTrackGifts> self = *this;
  for (const IngamePassManager::Passes& period : manager->PassesList)
    for (size_t i = 0; i < period.passes.size(); ++i)
      if (period.passes[i])
        period.passes[i]->Event.subscribe([self, i] {
          // The index is the reward's place within its own period, so handlers of different
          // periods pass the same positions.
          if (self) self->Reached(int(i));
        });
  completed_ = manager->OnPassesCompleted.subscribe([self] {
    if (self) self->engine().prefs().setInt(PaidKey, 0);
  });
}

void RewardTrackGifts::onDisable() {
  if (IngamePassManager* manager = track.get()) manager->OnPassesCompleted.unsubscribe(completed_);
}

void RewardTrackGifts::Reached(int position) {
  IngamePassManager* manager = track.get();
  if (!manager || !rewards) return;
  // Nothing here calls out, so the list is read in place.
  const auto& shown = manager->currentPasses.passes;
  // Lighting does not depend on the paid count, so an event raised again at a start restores the
  // look of icons whose gifts were given earlier.
  for (int i = 0; i <= position && i < int(shown.size()); ++i)
    if (shown[size_t(i)])
      if (PassDisplay* display = shown[size_t(i)]->PassDisplay.get()) {
        if (auto* disc = display->getComponent<engine::Image>()) disc->color = litColor;
        if (engine::Image* glyph = display->Image.get()) {
          glyph->color = litGlyphColor;
          if (shown[size_t(i)]->spriteActive) glyph->sprite = *shown[size_t(i)]->spriteActive;
        }
      }

  // The track's index must also be valid in `rewards`; at() throws when it is not.
  const auto& period = rewards->periods.at(size_t(manager->index));
  if (paid() > position || paid() >= int(period.size())) return;
  // The gifts call out (money, sounds, listeners), which may change the track: their icons come
  // from the list as it stood.
  const auto passes = manager->currentPasses.passes;
  for (int due = paid(); due <= position && due < int(period.size()); due = paid()) {
    // Stored before the gift goes out, so a listener that leads back into Reached finds this one
    // already counted; the loop rereads the count for the same reason. With 1 paid and position 3
    // raised, gifts 1, 2 and 3 go out and the count ends at 4.
    engine().prefs().setInt(PaidKey, due + 1);
    const RewardTrackSO::Gift gift = period[size_t(due)].gift;
    PassDisplay* icon = due < int(passes.size()) && passes[size_t(due)] ? passes[size_t(due)]->PassDisplay.get() : nullptr;
    give(gift);
    OnGift.raise(gift, icon ? &icon->object() : nullptr);
  }
}

void RewardTrackGifts::give(const RewardTrackSO::Gift& gift) {
  auto wallet = MoneyControlManager::Instance(scene());
  if (!wallet) return;
  const float figure = figurePrice ? figurePrice->CurrentPriceInt() : 0.0f;
  // A gift of 3 figures at a price of 10 is worth 30. Without a price source the figure is 0, so
  // no money is paid and no money note appears.
  float money = gift.kind == RewardTrackSO::Gift::Kind::Money ? gift.figures * figure : 0.0f;
  if (gift.kind == RewardTrackSO::Gift::Kind::Upgrade) {
    if (gift.track && !gift.track->IsMax()) {
      gift.track->IncreaseLevel();
      showNote(gift.note);
    } else {
      // Also taken by an upgrade gift that has no track: at a price of 10 it pays 20.
      money = kUpgradeAtMaxFigures * figure;
    }
  }
  if (money > 0.0f) showNote("+$" + Formatter::Format(engine(), money, ""));
  // A change of nothing still refreshes the money label and the buy buttons (a free level
  // changes what they show).
  wallet->ChangeMoney(money);
  AudioManager::Play(scene(), "Gift");
  VibrationManager::PlayVibration(engine(), HapticTypes::Success);
}

void RewardTrackGifts::showNote(const std::string& text) {
  engine::Text* label = note.get();
  if (!label) return;
  label->text = text;
  engine::Object& holder = label->object();
  holder.setActive(true);
  engine::Transform& t = holder.transform();
  engine::Tweens& tweens = engine().tweens();
  // A punch still running from the previous note is ended and the scale reset, so the new punch
  // starts from full size.
  tweens.kill(t);
  t.setLocalScale(engine::vec3{1.0f});
  tweens.punchScale(t, engine::vec3{0.3f}, 0.4f, 6, 0.5f);
  startRoutine(hideNote(++notesShown_));
}

// `shown` is the note's number. If note 1 appears at 0 s and note 2 at 1 s, the first routine
// wakes at 1.6 s, sees 2 and leaves; the second hides the label at 2.6 s.
engine::Routine RewardTrackGifts::hideNote(uint64_t shown) {
  co_await engine::WaitSeconds{kNoteSeconds};
  // A newer note keeps the label.
  if (shown != notesShown_) co_return;
  if (engine::Text* label = note.get()) label->object().setActive(false);
}

}  // namespace game
