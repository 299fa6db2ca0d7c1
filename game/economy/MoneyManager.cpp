/*
 * Fills a pool of inactive bills over time and, for each request, parents the first inactive bill
 * to the holder's first free position and activates it. The bill's active flag and the position's
 * child count serve as the record of what is in use. Requests that come while the pool is still
 * filling draw on the bills made so far.
 */
#include "game/economy/MoneyManager.h"

#include "engine/core/Engine.h"
#include "game/economy/MoneyHolder.h"

namespace game {

void MoneyManager::awake() {
  setInstance(scene(), this);
  startRoutine(ObjectPool());
}

engine::Routine MoneyManager::ObjectPool() {
  ResetObjectPool();
  if (!moneySettings || !moneySettings->moneyPrefab) co_return;
  for (int i = 0; i < moneySettings->spawnAmount; ++i) {
    engine::Object& bill = scene().instantiate(moneySettings->moneyPrefab, &transform());
    // GetMoney passes over active bills, so a new one is switched off before it joins the list.
    bill.setActive(false);
    if (Money* money = bill.getComponent<Money>()) spawnedMoneyPrefabList.push_back(*money);
    co_await engine::NextPhysicsStep{};
  }
}

void MoneyManager::ResetObjectPool() {
  for (auto& money : spawnedMoneyPrefabList)
    if (Money* m = money.get()) scene().destroy(m->object());
  spawnedMoneyPrefabList.clear();
}

Money* MoneyManager::GetMoney() const {
  for (const auto& money : spawnedMoneyPrefabList)
    if (Money* m = money.get(); m && !m->object().activeSelf()) return m;
  return nullptr;
}

void MoneyManager::Spawn(engine::Ref<MoneyHolder> holder) {
  if (!holder) holder = scene().findFirst<MoneyHolder>();
  if (!holder) return;
  startRoutine(place(holder));
}

engine::Routine MoneyManager::place(engine::Ref<MoneyHolder> holder) {
  Money* money = GetMoney();
  engine::Transform* position = holder ? holder->GetCurrentTransform() : nullptr;
  // The pool or the grid has run out: nothing to place.
  if (!money || !position) co_return;
  engine::Transform& bill = money->transform();
  // Parenting and centring come before activation, because activating starts the pop-in, which
  // takes the current position as the place to rise to. No wait comes between choosing the bill
  // and activating it, so two requests in one frame take different bills and positions.
  bill.setParent(position, false);
  bill.setLocalPosition(engine::vec3{0.0f});
  money->object().setActive(true);
  co_await engine::NextFrame{};
}

}  // namespace game
