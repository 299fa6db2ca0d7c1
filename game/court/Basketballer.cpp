#include "game/court/Basketballer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/court/Ball.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"
#include "game/court/GridSystem.h"
#include "game/court/PlayerAuraSO.h"
#include "game/flow/AudioManager.h"
#include "game/flow/VibrationManager.h"

namespace game {

namespace {

constexpr int kPatternLength = 10;

template <class F>
void forEachChild(const engine::Ref<engine::Object>& root, F&& f) {
  if (engine::Object* r = root.get())
    for (const auto& child : r->transform().children()) f(*child);
}

// Whether the back links from `player` lead to a first figure. With N figures a chain of
// distinct figures has at most N - 1 back links; one more step can only come from a chain that
// closes on itself.
bool reachesFirstPlayer(const Basketballer& player, const GameControl* control) {
  const size_t steps = control ? control->players().size() : 0;
  const Basketballer* at = &player;
  for (size_t step = 0;; ++step) {
    if (at->isFirstPlayer) return true;
    const Basketballer* before = at->beforePlayer.get();
    if (!before || step >= steps) return false;
    at = before;
  }
}

}  // namespace

bool Basketballer::IsLive(const Basketballer* player) {
  if (!player || !player->alive()) return false;
  for (const engine::Transform* t = &player->transform(); t; t = t->parent())
    if (t->object().destroyPending()) return false;
  return true;
}

Ball* Basketballer::BallInPlay() const {
  engine::Object* ballObject = ownedBall.get();
  if (!ballObject || ballObject->destroyPending()) return nullptr;
  Ball* ball = ballObject->getComponent<Ball>();
  return ball && !ball->isBallDestroyed ? ball : nullptr;
}

const Basketballer::LevelMeshes* Basketballer::levelMeshes(int forLevel) const {
  const LevelMeshes* records[kLevels] = {&level1Meshes, &level2Meshes, &level3Meshes,
                                         &level4Meshes, &level5Meshes, &level6Meshes,
                                         &level7Meshes, &level8Meshes};
  return forLevel >= 0 && forLevel < kLevels ? records[forLevel] : nullptr;
}

void Basketballer::SetLevel() {
  for (const auto* root : {&meshes.hair, &meshes.hat, &meshes.head, &meshes.legs,
                           &meshes.mustache, &meshes.torso})
    forEachChild(*root, [](engine::Object& part) { part.setActive(false); });
  const LevelMeshes* looks = levelMeshes(level);
  if (looks)
    for (const auto& part : looks->meshes)
      if (engine::Object* o = part.get()) o->setActive(true);
  // The build grows with the level. Only drawn parts move: the colliders, the bones and the hand
  // that holds the ball stay where every level has them.
  const LevelMeshes plain;
  const LevelMeshes& build = looks ? *looks : plain;
  if (engine::Object* torso = meshes.torso.get())
    torso->transform().setLocalScale(build.torsoScale);
  for (const auto* root : {&meshes.head, &meshes.hair, &meshes.hat, &meshes.mustache})
    if (engine::Object* o = root->get()) o->transform().setLocalPosition({0, build.headLift, 0});
}

void Basketballer::SetTransparent(float alpha) {
  // Called every frame; the parts' materials change only when the alpha does.
  if (alpha == appliedAlpha_) return;
  appliedAlpha_ = alpha;
  const float mode = alpha == 1.0f ? 0.0f : 2.0f;
  // The hat keeps full opacity.
  for (const auto* root : {&meshes.hair, &meshes.head, &meshes.legs, &meshes.mustache,
                           &meshes.torso})
    forEachChild(*root, [&](engine::Object& part) {
      auto* renderer = part.getComponent<engine::MeshRenderer>();
      if (!renderer) return;
      for (const auto& material : renderer->materials()) {
        material->setFloat(engine::Material::kRenderingMode, mode);
        material->color.a = alpha;
      }
    });
}

void Basketballer::SetAura(engine::Color color) {
  if (engine::Object* ring = aura.get())
    if (auto* renderer = ring->getComponent<engine::MeshRenderer>())
      renderer->material().color = color;
}

void Basketballer::CheckLineActive() {
  isLineActive = reachesFirstPlayer(*this, GameControl::Instance(*this).get());
}

void Basketballer::SetPatternList(int playerLevel, const GridObject& grid) {
  std::vector<bool>& list = shootPatterns.at(size_t(playerLevel))[grid.areaType];
  list.clear();
  const float possibility = GameControl::Instance(*this)->Possibility(grid, playerLevel);
  // Whole tens only: 9.9 gives no basket, 55 gives five. Clamped as a float first, so a huge
  // or NaN possibility stays defined.
  const float tens = std::trunc(possibility / 10.0f);
  const int baskets = tens >= 10.0f ? 10 : tens >= 0.0f ? int(tens) : 0;
  list.assign(kPatternLength, true);
  std::fill_n(list.begin(), baskets, false);
  ShuffleList(list);
}

bool Basketballer::TakeShotOutcome() {
  const GridObject& grid = *confirmedGridObject;
  std::vector<bool>& list = shootPatterns.at(size_t(level))[grid.areaType];
  if (list.empty()) SetPatternList(level, grid);
  const bool miss = list.front();
  list.erase(list.begin());
  return miss;
}

void Basketballer::ShuffleList(std::vector<bool>& list) {
  engine::Random& random = engine().random();
  const int count = int(list.size());
  for (int i = 0; i < count; ++i) {
    const int j = random.range(0, count);
    const bool entry = list[size_t(i)];
    list[size_t(i)] = list[size_t(j)];
    list[size_t(j)] = entry;
  }
}

void Basketballer::DestroyPlayer() {
  engine::Transform* root = transform().parent();
  scene().destroy(root ? root->object() : object());
}

void Basketballer::awake() {
  conditions = getComponent<Conditions>();
  // Counted while it exists, hidden or not: a line may pass through a figure that is hidden.
  if (GameControl* control = GameControl::Instance(*this).get()) control->registerPlayer(*this);
}

void Basketballer::onDestroy() {
  if (GameControl* control = GameControl::Instance(*this).get()) control->unregisterPlayer(*this);
  if (GridSystem* court = GridSystem::Instance(*this).get()) court->removeFigure(*this);
}

void Basketballer::LetFall() {
  if (!stand.standing) return;
  stand.standing = false;
  stand.handOver = true;
  // At rest: it stood still until now.
  if (engine::Rigidbody* rigidbody = body.get()) rigidbody->setKinematic(false);
}

void Basketballer::start() {
  SetLevel();
  if (GridSystem* court = GridSystem::Instance(*this).get()) court->addFigure(*this);
  shootPatterns.clear();
  for (int i = 0; i < kLevels; ++i) {
    ShootPattern& byArea = shootPatterns.emplace_back();
    if (GameValuesSO)
      for (size_t a = 0; a < game::GameValuesSO::kAreas && a < GameValuesSO->areas.size(); ++a)
        byArea[GameValuesSO->areas[a]];
    else
      for (int a = 0; a < int(game::GameValuesSO::kAreas); ++a) byArea[Area(a)];
  }
  if (GameControl* control = GameControl::Instance(*this).get())
    if (auto* animator = getComponent<engine::Animator>())
      animator->speed = control->AnimationSpeed();
}

void Basketballer::update() {
  // A figure holds a ball only while the ball it owns is in play. One set free under it (a
  // pick-up or a swap broke the line while it flew to this figure or from it) or gone leaves it
  // with none, and its state machine takes it back to Idle from whatever ball state it is in.
  if (Conditions* flags = conditions.get(); flags && flags->haveABall && !BallInPlay())
    flags->haveABall = false;
  GameControl* control = GameControl::Instance(*this).get();
  isLineActive = reachesFirstPlayer(*this, control);
  if (engine::Object* finder = connectFinder.get())
    finder->transform().setPosition(transform().position());

  if (control && control->isSomePlayerHolded) {
    Conditions* heldFlags = control->holdedPlayer.get();
    Basketballer* held = heldFlags ? heldFlags->getComponent<Basketballer>() : nullptr;
    if ((held ? held->currentGrid.get() : nullptr) != confirmedGridObject.get()) isPreMerge = false;
    if (control->holdedPlayerLevel != level) {
      SetTransparent(kFadedAlpha);
      isTransparent = true;
      return;
    }
    SetTransparent(1.0f);
    isTransparent = false;
    if (engine::Object* ring = aura.get())
      if (auto* renderer = ring->getComponent<engine::MeshRenderer>()) renderer->setEnabled(true);
    if (held != this && control->wiring.PlayerAuraSO)
      SetAura(isPreMerge ? control->wiring.PlayerAuraSO->mergeColor
                         : control->wiring.PlayerAuraSO->availableColor);
    return;
  }

  // Once the tutorial has been played the aura shows only while a figure is held; during the
  // tutorial it stays as the tutorial sets it.
  if (control && control->tutorialPlayed)
    if (engine::Object* ring = aura.get())
      if (auto* renderer = ring->getComponent<engine::MeshRenderer>()) renderer->setEnabled(false);
  const bool inLine = beforePlayer || isFirstPlayer;
  SetTransparent(inLine ? 1.0f : kFadedAlpha);
  isTransparent = !inLine;
}

void Basketballer::onTriggerEnter(engine::Collider& other) {
  auto* grid = other.object().getComponent<GridObject>();
  if (!grid) return;
  for (const auto& g : gridObjects)
    if (g.get() == grid) return;
  gridObjects.emplace_back(grid);
}

void Basketballer::onTriggerExit(engine::Collider& other) {
  auto* grid = other.object().getComponent<GridObject>();
  if (!grid) return;
  auto it = std::find_if(gridObjects.begin(), gridObjects.end(),
                         [&](const engine::Ref<GridObject>& g) { return g.get() == grid; });
  if (it != gridObjects.end()) gridObjects.erase(it);
}

// Ball release.

void Basketballer::onAnimationEvent(const std::string& event) {
  if (event == "PassMoment") PassMoment();
  else if (event == "ShootMoment") ShootMoment();
  else if (event == "SetAfterPlayerGetPass") SetAfterPlayerGetPass();
}

void Basketballer::ShootMoment() {
  // No ball in play (it was set free or is gone): nothing to throw, and nothing held any more.
  if (!BallInPlay()) {
    ownedBall = nullptr;
    conditions->haveABall = false;
    conditions->waitForPassOrShoot = false;
    return;
  }
  engine::Object* ballObject = ownedBall.get();
  auto control = GameControl::Instance(scene());
  engine::Transform& ballT = ballObject->transform();
  ballT.setParent(nullptr, true);
  ballT.setPosition(rightHandTarget->transform().position());
  AudioManager::Play(scene(), "Shot");

  GridObject& grid = *confirmedGridObject;
  const bool miss = TakeShotOutcome();

  auto* ball = ballObject->getComponent<Ball>();
  const engine::vec3 hoop = control->wiring.hoop->transform().position();
  engine::vec3 target = hoop;
  float power = 7.0f;
  float duration = 1.0f;
  if (miss) {
    if (control->missBool) fireMiss();
    const float offset = engine().random().range(0, 100) < 51 ? 1.0f : -2.0f;
    target = {hoop.x + offset, 0.5f, hoop.z + 2.0f};
    power = 13.0f;
    duration = 1.5f;
  } else if (ball) {
    ball->shootedBasketballer = this;
  }

  // Read at landing time: the figure may have been merged or moved meanwhile. A figure gone by
  // then still pays the basket at the slot and level it shot from.
  engine::Ref<Basketballer> self = this;
  engine::Ref<engine::Object> ballRef = *ballObject;
  engine::Ref<GridObject> shotFrom = grid;
  const int shotLevel = level;
  engine::Tweens& tweens = engine().tweens();
  tweens.kill(ballT);
  tweens.jump(ballT, target, power, 1, duration)
      .setEase(engine::Ease::Linear)
      .onComplete([self, ballRef, shotFrom, shotLevel, miss] {
        Basketballer* shooter = self.get();
        Ball* landed = ballRef ? ballRef->getComponent<Ball>() : nullptr;
        if (miss) {
          if (landed) AudioManager::Play(landed->scene(), "Miss");
          if (shooter && landed) shooter->startRoutine(landed->BasketFailed());
          if (shooter && !GameControl::Instance(shooter->scene())->missBool) shooter->fireMiss();
        } else if (landed) {
          GridObject* slot = shooter ? shooter->confirmedGridObject.get() : shotFrom.get();
          const int atLevel = shooter ? shooter->level : shotLevel;
          if (slot)
            landed->BasketMoment(
                GameControl::Instance(landed->scene())->Income(*slot, atLevel));
        }
        if (shooter) {
          shooter->ownedBall = nullptr;
          shooter->conditions->haveABall = false;
          shooter->conditions->waitForPassOrShoot = false;
        }
      });
}

void Basketballer::fireMiss() {
  if (engine::Object* text = missText.get())
    if (auto* animator = text->getComponent<engine::Animator>()) animator->setTrigger("miss");
}

void Basketballer::PassMoment() {
  // A clip that plays on after the ball was set free (a pick-up broke the line during the turn)
  // passes nothing: the ball falls away where it is.
  if (ownedBall && !BallInPlay()) {
    ownedBall = nullptr;
    conditions->haveABall = false;
    return;
  }
  if (!IsLive(afterPlayer.get()) || afterPlayer->conditions->haveABall) {
    // No one to pass to, or the next figure holds a ball of its own (a first figure, say): the
    // ball falls away. ownedBall keeps the freed ball until it is gone.
    if (engine::Object* ballObject = ownedBall.get())
      if (auto* ball = ballObject->getComponent<Ball>())
        GameControl::Instance(scene())->startRoutine(ball->SetFree());
    conditions->haveABall = false;
    return;
  }
  if (engine::Object* ballObject = ownedBall.get()) {
    engine::Transform& ballT = ballObject->transform();
    ballT.setParent(nullptr, true);
    ballT.setPosition(rightHandTarget->transform().position());
    engine().tweens().rotate(ballT, engine().random().rotationUniform(), kReleaseSpinSeconds);
    // The figure told to catch also owns the ball from now on: the link may have moved to another
    // figure since the turn handed it over, and a first figure's catch turns towards its ball.
    afterPlayer->conditions->haveABall = true;
    afterPlayer->ownedBall = ownedBall;
    Pass();
    return;
  }
  // Nothing to pass: the figure holds no ball, and the hand is cleared.
  conditions->haveABall = false;
  if (engine::Object* hand = rightHandTarget.get()) {
    std::vector<engine::Ref<engine::Object>> held;
    for (auto& child : hand->transform().children()) held.emplace_back(child.get());
    for (auto& child : held)
      if (engine::Object* o = child.get()) scene().destroy(*o);
  }
}

void Basketballer::Pass() {
  engine::Object& ballObject = *ownedBall;
  AudioManager::Play(scene(), "Pass");
  const engine::vec3 to = afterPlayer->transform().position() + 1.5f * engine::kUp -
                          0.5f * transform().forward();
  engine::Ref<Basketballer> self = this;
  engine::Ref<Basketballer> receiverAtRelease = afterPlayer;
  engine::Ref<engine::Object> ballRef = ballObject;
  engine().tweens().move(ballObject.transform(), to, kPassSeconds).onComplete(
      [self, receiverAtRelease, ballRef] {
        engine::Object* ball = ballRef.get();
        if (!ball) return;
        // The ball lands with the figure that was told to catch it at the release, even if the
        // passer's link has flickered or moved meanwhile: that figure waits in its catch for
        // isPassTaken, and no other figure expects the ball. Only a receiver gone or picked up
        // (which drops its haveABall) lets the ball fall away.
        Basketballer* passer = self.get();
        Basketballer* receiver = receiverAtRelease.get();
        auto* flying = ball->getComponent<Ball>();
        if (!IsLive(receiver) || !receiver->conditions->haveABall ||
            receiver->ownedBall != ballRef || !flying || flying->isBallDestroyed) {
          if (flying) GameControl::Instance(ball->scene())->startRoutine(flying->SetFree());
        } else {
          engine::Transform& hand = receiver->rightHandTarget->transform();
          ball->transform().setPosition(hand.position());
          receiver->ownedBall = ballRef;
          receiver->conditions->isPassTaken = true;
          AudioManager::Play(ball->scene(), "Catch");
          ball->transform().setParent(&hand, true);
        }
        // A passer that already holds another ball keeps it and its flags.
        if (passer && (!passer->ownedBall || passer->ownedBall == ballRef)) {
          passer->ownedBall = nullptr;
          passer->conditions->haveABall = false;
          passer->conditions->waitForPassOrShoot = false;
        }
        VibrationManager::PlayVibration(ball->scene().engine(), HapticTypes::Selection);
      });
}

}  // namespace game
