/*
 * Fills a meter from basket income and, once it passes the threshold, plays the dunk show as a set
 * of routines. IncreaseBar triggers Dunk, which counts the show, stores its reward as due, dims
 * the light and sinks the figures. FractureHoop then swaps the hoop's pieces for bills, each flown
 * to the wallet by its own SendMoney, and EndDunk brings camera, light, figures and hoop back.
 * _showRunning spans all of this and gates both the next trigger and the buttons, while the reward
 * stays in the pref store until it is paid.
 */
#include "game/economy/DunkControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/economy/MoneyControlManager.h"
#include "game/economy/StoredFloat.h"
#include "game/flow/AudioManager.h"

namespace game {

using engine::Object;
using engine::Ref;

size_t DunkControl::listIndex() const {
  if (dunkCount < 0) return 0;
  const size_t count = size_t(dunkCount);
  // Needs a non-empty list, or size() - 1 would wrap; refresh checks that first. With 3 entries, a
  // count of 5 reads index 2.
  return count < dunkNeededCash.size() ? count : dunkNeededCash.size() - 1;
}

void DunkControl::refresh() {
  // Without lists the meter never fills (the loader makes sure the shipped ones are there).
  if (dunkNeededCash.empty()) {
    // Cash divided by infinity draws an empty bar, and no cash is greater than it, so IncreaseBar
    // cannot start a show.
    _dunkNeededCash = std::numeric_limits<float>::infinity();
    _dunkEarn = 0.0f;
    return;
  }
  const size_t i = listIndex();
  _dunkNeededCash = dunkNeededCash[i];
  // A reward list shorter than the threshold list gives 0 for the entries it lacks.
  _dunkEarn = i < dunkEarn.size() ? dunkEarn[i] : 0.0f;
}

void DunkControl::start() {
  // The meter first shows the scene's cash against the scene's count; the stored count takes
  // over from the next frame.
  refresh();
  if (progressBar) progressBar->setFillAmount(currentCash / _dunkNeededCash);
  if (Object* parent = court.figuresParent.get()) _figuresStartY = parent->transform().position().y;
  engine::PrefStore& prefs = engine().prefs();
  dunkCount = prefs.getInt(DunkCountKey, 0);
  currentCash = storedFloat(prefs, MeterCashKey, currentCash, 0.0f,
                            std::numeric_limits<float>::max());
  if (prefs.hasKey(MeterCashKey)) prefs.setFloat(MeterCashKey, currentCash);  // a bad one goes
  payRewardDue();
}

void DunkControl::payRewardDue() {
  engine::PrefStore& prefs = engine().prefs();
  const float due = storedFloat(prefs, RewardDueKey, 0.0f, 0.0f, std::numeric_limits<float>::max());
  if (due > 0.0f)
    if (auto wallet = MoneyControlManager::Instance(scene())) wallet->ChangeMoney(due);
  // Removed after paying, so the next start does not pay the same reward again.
  if (prefs.hasKey(RewardDueKey)) prefs.deleteKey(RewardDueKey);
}

void DunkControl::billPaid(float value) {
  engine::PrefStore& prefs = engine().prefs();
  // The last bill drops the key instead of subtracting, so rounding of the shares leaves no
  // remainder: 90 in three bills goes 90, 60, 30, none.
  if (--billsUnpaid_ <= 0) {
    billsUnpaid_ = 0;
    prefs.deleteKey(RewardDueKey);
    return;
  }
  const float due = storedFloat(prefs, RewardDueKey, 0.0f, 0.0f, std::numeric_limits<float>::max());
  prefs.setFloat(RewardDueKey, std::max(0.0f, due - value));
}

void DunkControl::update() {
  refresh();
  if (progressBar) progressBar->setFillAmount(currentCash / _dunkNeededCash);
  if (_figuresHeld) holdFigures();
}

void DunkControl::holdFigures() {
  if (!court.forEachFigureBody) return;
  court.forEachFigureBody([this](engine::Rigidbody& body) {
    // Bodies that are already kinematic, such as those of figures standing on the grid, are not
    // recorded, so releaseFigures leaves them as they were. It also keeps the call made every
    // frame from listing a body twice.
    if (body.isKinematic()) return;
    body.setKinematic(true);
    _heldBodies.emplace_back(body);
  });
}

void DunkControl::releaseFigures() {
  // Cleared along with the release, or the next update would hold the bodies again.
  _figuresHeld = false;
  for (const Ref<engine::Rigidbody>& ref : _heldBodies)
    if (engine::Rigidbody* body = ref.get()) body->setKinematic(false);
  _heldBodies.clear();
}

void DunkControl::IncreaseBar(float amount) {
  currentCash += amount;
  // Both flags are tested because EndDunk clears isDunkActive well before the show is over. Cash
  // gathered meanwhile stays, so the first basket after a show can start the next one.
  if (!isDunkActive && !_showRunning && currentCash > _dunkNeededCash) {
    isDunkActive = true;
    // The surplus is not carried over: with a threshold of 100, 90 plus 25 starts a show and
    // leaves 0, which is also what gets stored below.
    currentCash = 0.0f;
    AudioManager::Play(scene(), "DunkReady");
    Dunk();
  }
  if (std::isfinite(currentCash)) engine().prefs().setFloat(MeterCashKey, currentCash);
}

void DunkControl::SetBuyingShown(bool shown) {
  _buyingWanted = shown;
  applyButtons();
}

void DunkControl::applyButtons() {
  if (Object* buttons = incButtons.get()) buttons->setActive(_buyingWanted && !_showRunning);
}

void DunkControl::Dunk() {
  refresh();
  // Read before the count goes up: a show started at count 2 pays entry 2, while the next refresh
  // already reads entry 3.
  _showEarn = _dunkEarn;
  _showRunning = true;
  applyButtons();
  // A stored count at the top of the int range stays there.
  if (dunkCount < std::numeric_limits<int>::max()) ++dunkCount;
  engine::PrefStore& prefs = engine().prefs();
  prefs.setInt(DunkCountKey, dunkCount);
  // Added to what an unpaid earlier show may still owe (a show started before its bills came).
  const float owed = storedFloat(prefs, RewardDueKey, 0.0f, 0.0f, std::numeric_limits<float>::max());
  if (_showEarn > 0.0f) prefs.setFloat(RewardDueKey, owed + _showEarn);
  scene().instantiate(dunkerPrefab, dunkerSpawnTr->transform().position(), engine::quat{1, 0, 0, 0});
  startRoutine(SetLightAndCameras());
  // The finger lets go of a held figure: its drop happens before the camera turns away.
  if (court.letGoOfHeldFigure) court.letGoOfHeldFigure();
  _figuresHeld = true;
  holdFigures();
  engine().tweens().moveY(court.figuresParent->transform(), kFiguresDownY, 2.0f);
}

engine::Routine DunkControl::moveLight(float target) {
  // The exact comparison relies on moveTowards landing on the target without overshooting. From
  // 1.5 to 0.7 at 10 per second takes about 0.08 s.
  while (directionalLight->intensity != target) {
    directionalLight->intensity = engine::moveTowards(directionalLight->intensity, target,
                                                      kLightSpeed * engine().time().deltaTime());
    co_await engine::NextFrame{};
  }
}

engine::Routine DunkControl::SetLightAndCameras() {
  cm1->setActive(false);
  cm2->setActive(true);
  spotLight->object().setActive(true);
  co_await moveLight(kDimmedIntensity);
}

engine::Routine DunkControl::FractureHoop() {
  engine::Scene& scene = this->scene();
  engine::Tweens& tweens = engine().tweens();
  hoopParent->setActive(false);
  // Lowered while hidden, so EndDunk can show it below and lift it by the same kHoopDrop. Unequal
  // distances would shift the hoop a little further with every show.
  hoopParent->transform().translate({0.0f, -kHoopDrop, 0.0f});
  AudioManager::Play(scene, "Shatter");
  for (auto& burst : confetties)
    if (burst) burst->play();

  Object& shattered = scene.instantiate(fracturedHoopPrefab, court.hoop->transform().position(),
                                        engine::quat{1, 0, 0, 0});
  engine::vec3 at = shattered.transform().position();
  // Only the hoop's x and z are kept, so its height at this moment does not matter.
  shattered.transform().setPosition({at.x, 0.0f, at.z});
  std::vector<Ref<Object>> pieces;
  if (shattered.transform().childCount() > 0) {
    engine::Transform& holder = shattered.transform().child(0);
    pieces.reserve(size_t(holder.childCount()));
    // Kept as Refs because the pieces are used again after a wait, when one may be gone.
    for (auto& piece : holder.children()) pieces.emplace_back(piece.get());
  }
  for (auto& piece : pieces) {
    piece->addComponent<engine::Collider>(engine::ColliderDef{.shape = engine::ColliderShape::Box});
    piece->addComponent<engine::Rigidbody>();
  }
  co_await engine::WaitSeconds{1.0};

  // A reward of 90 over 30 pieces makes 3 per bill; the check avoids dividing by zero.
  const float share = pieces.empty() ? 0.0f : _showEarn / float(pieces.size());
  // A show without pieces has nothing to pay its reward with: it is paid here, at once.
  if (pieces.empty()) {
    if (auto wallet = MoneyControlManager::Instance(scene)) wallet->ChangeMoney(_showEarn);
    engine().prefs().deleteKey(RewardDueKey);
  }
  // Set before any bill flies, since billPaid counts down from it to recognise the last one.
  billsUnpaid_ = int(pieces.size());
  for (auto& ref : pieces) {
    Object* piece = ref.get();
    if (!piece) continue;
    Object& bill = scene.instantiate(moneyPrefab, piece->transform().position(),
                                     engine().random().rotationUniform());
    bill.transform().setLocalScale(engine::vec3{0.0f});
    tweens.scale(bill.transform(), 2.0f, 0.3f);
    tweens.scale(piece->transform(), 0.0f, 0.2f).onComplete([ref] {
      if (Object* p = ref.get()) p->scene().destroy(*p);
    });
    // Each bill gets its own routine, so they all wait and fly side by side.
    startRoutine(SendMoney(bill, share));
  }
  co_await engine::WaitSeconds{1.0};
}

engine::Routine DunkControl::SendMoney(Ref<Object> money, float moneyValue) {
  co_await engine::WaitSeconds{0.5};
  Object* bill = money.get();
  if (!bill) co_return;
  engine::Tweens& tweens = engine().tweens();
  tweens.rotate(bill->transform(), engine().random().rotationUniform(), 1.5f);
  engine::Scene* scene = &this->scene();
  // Held as a Ref because the flight may outlast this object; the wallet is paid through the scene
  // either way.
  Ref<DunkControl> self = this;
  tweens.move(bill->transform(), moneyPosForDunk->transform().position(),
              engine().random().range(0.5f, 1.25f))
      .setEase(engine::Ease::Linear)
      .onComplete([scene, money, moneyValue, self] {
        if (auto wallet = MoneyControlManager::Instance(*scene)) wallet->ChangeMoney(moneyValue);
        if (DunkControl* dunk = self.get()) dunk->billPaid(moneyValue);
        if (Object* b = money.get()) scene->destroy(*b);
      });
}

engine::Routine DunkControl::EndDunk() {
  co_await engine::WaitSeconds{2.75};
  cm1->setActive(true);
  cm2->setActive(false);
  isDunkActive = false;
  spotLight->object().setActive(false);
  Ref<DunkControl> self = this;
  engine()
      .tweens()
      .moveY(court.figuresParent->transform(), _figuresStartY, 2.0f)
      .onComplete([self] {
        // The bodies turn dynamic only once the parent is back at its starting height; sooner,
        // they would stop moving with it.
        if (DunkControl* dunk = self.get()) dunk->releaseFigures();
      });
  co_await engine::WaitSeconds{1.0};
  hoopParent->setActive(true);
  engine().tweens().moveY(hoopParent->transform(),
                          hoopParent->transform().position().y + kHoopDrop, 1.0f);
  co_await moveLight(kBrightIntensity);
  co_await engine::WaitSeconds{1.0};
  // Reached about 2.08 s after the camera returns (1 s, 0.08 s of light, 1 s), just past the
  // figures' 2 s rise. Shorter waits could let a new show start while the figures are still coming
  // up.
  _showRunning = false;
  applyButtons();
}

}  // namespace game
