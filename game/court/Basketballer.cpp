#include "game/court/Basketballer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/court/Conditions.h"
#include "game/court/GameControl.h"
#include "game/court/GameValuesSO.h"
#include "game/court/PlayerAuraSO.h"

namespace game {

namespace {

constexpr int kPatternLength = 10;

template <class F>
void forEachChild(const engine::Ref<engine::Object>& root, F&& f) {
  if (engine::Object* r = root.get())
    for (const auto& child : r->transform().children()) f(*child);
}

}  // namespace

bool Basketballer::IsLive(const Basketballer* player) {
  if (!player || !player->alive()) return false;
  for (const engine::Transform* t = &player->transform(); t; t = t->parent())
    if (t->object().destroyPending()) return false;
  return true;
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
  if (const LevelMeshes* looks = levelMeshes(level))
    for (const auto& part : looks->meshes)
      if (engine::Object* o = part.get()) o->setActive(true);
}

void Basketballer::SetTransparent(float alpha) {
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
  // With N figures a chain of distinct figures has at most N - 1 back links; one more step can
  // only come from a chain that closes on itself.
  const GameControl* control = GameControl::Instance(*this).get();
  const size_t steps = control ? control->players().size() : 0;
  const Basketballer* at = this;
  for (size_t step = 0;; ++step) {
    if (at->isFirstPlayer) {
      isLineActive = true;
      return;
    }
    const Basketballer* before = at->beforePlayer.get();
    if (!before || step >= steps) {
      isLineActive = false;
      return;
    }
    at = before;
  }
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
}

void Basketballer::start() {
  SetLevel();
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
  CheckLineActive();
  if (engine::Object* finder = connectFinder.get())
    finder->transform().setPosition(transform().position());

  GameControl* control = GameControl::Instance(*this).get();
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
    if (held != this && control->PlayerAuraSO)
      SetAura(isPreMerge ? control->PlayerAuraSO->mergeColor
                         : control->PlayerAuraSO->availableColor);
    return;
  }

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

}  // namespace game
