#include "game/court/GridObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/persist/PrefStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/court/Basketballer.h"
#include "game/court/GameControl.h"

namespace game {

namespace {

constexpr float kStartPlayerHeight = 0.11f;

engine::Collider* solidCollider(const engine::Object& slot) {
  for (engine::Collider* c : slot.getComponents<engine::Collider>())
    if (!c->isTrigger()) return c;
  return nullptr;
}

}  // namespace

void GridObject::SetGridColor(engine::Color color) {
  if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->material().color = color;
}

void GridObject::awake() {
  key_ = std::to_string(object().id());
  collider = solidCollider(object());
}

void GridObject::start() {
  if (!collider) collider = solidCollider(object());
  // Asking for the material gives the slot one of its own, so colouring it colours no other.
  if (auto* renderer = getComponent<engine::MeshRenderer>())
    SetGridColor(renderer->material().color);

  GameControl& control = *GameControl::Instance(*this);
  control.grids.emplace_back(this);
  if (areaType == Area::startArea) control.startGrids.emplace_back(this);

  engine::PrefStore& prefs = engine().prefs();
  // A stored number outside -1 (empty) to the top level is read as the nearest of them.
  savedLevel = std::clamp(prefs.getInt(key_, -1), -1, Basketballer::kLevels - 1);
  const bool tutorialPlayed = prefs.getInt(kTutorialPlayedKey, 0) == 1;
  // Until the tutorial has been played the editor's figures are the court, even when a level is
  // stored for their slot: clearing them then would leave the slot empty, as nothing stored is
  // created yet.
  if (tutorialPlayed)
    if (Basketballer* placed = currentBasketballer.get()) {
      engine::Transform* root = placed->transform().parent();
      engine::Object& gone = root ? root->object() : placed->object();
      // Out of the physics at once: until the end of the frame it would share the slot with the
      // stored figure made below and shove it off.
      gone.setActive(false);
      scene().destroy(gone);
      currentBasketballer.reset();
    }
  if (savedLevel != -1 && tutorialPlayed) CreateStartPlayer();
  inPlay_ = true;
}

void GridObject::CreateStartPlayer() {
  GameControl& control = *GameControl::Instance(*this);
  if (!control.wiring.basketballerPrefab) return;
  engine::Object* parent = control.wiring.basketballersParent.get();
  engine::Object& clone = scene().instantiate(control.wiring.basketballerPrefab,
                                              parent ? &parent->transform() : nullptr);
  Basketballer* player = clone.getComponentInChildren<Basketballer>(true);
  if (!player) return;
  player->level = savedLevel;
  player->SetLevel();
  if (player->aura) player->aura->setActive(true);
  player->confirmedGridObject = this;
  currentBasketballer = player;
  const engine::vec3 at = transform().position();
  player->transform().setPosition({at.x, kStartPlayerHeight, at.z});
  if (areaType == Area::startArea) player->isFirstPlayer = true;
}

void GridObject::SavePlayer() {
  engine::PrefStore& prefs = engine().prefs();
  if (const Basketballer* player = currentBasketballer.get()) {
    // A missing key reads as 0 here, so a level-0 figure on a never-written key is not stored.
    if (player->level == prefs.getInt(key_, 0)) return;
    savedLevel = player->level;
    prefs.setInt(key_, savedLevel);
    return;
  }
  savedLevel = -1;
  prefs.setInt(key_, -1);
}

void GridObject::update() {
  // Stored only when the figure or its level changed: the store already holds what the last
  // call left there.
  const Basketballer* player = currentBasketballer.get();
  const int level = player ? player->level : -1;
  if (stored_ && player == storedFigure_ && level == storedLevel_) return;
  SavePlayer();
  stored_ = true;
  storedFigure_ = player;
  storedLevel_ = level;
}

void GridObject::onApplicationFocus(bool focus) {
  if (!focus) storeIfInPlay();
}

void GridObject::onApplicationQuit() { storeIfInPlay(); }

void GridObject::storeIfInPlay() {
  if (inPlay_ && isActiveAndEnabled()) SavePlayer();
}

}  // namespace game
