#pragma once
// A pool of inactive money bills that places one bill per request on the next free position of a
// holder. The pool is filled when the manager is created, one bill per physics step. A bill is
// free while its object is inactive; nothing returns a placed bill to the pool.
//
// A request finds nothing to place when the pool has no free bill or the holder no free position
// (more requests than the settings planned for): it then does nothing.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/economy/Money.h"
#include "game/economy/MoneySettings.h"
#include "game/util/Singleton.h"

namespace game {

class MoneyHolder;

class MoneyManager : public Singleton<MoneyManager> {
 public:
  MoneySettings* moneySettings = nullptr;
  std::vector<engine::Ref<Money>> spawnedMoneyPrefabList;  // the pool

  // One bill on `moneyHolder`, or on any holder of the scene when that one is gone.
  void Spawn(engine::Ref<MoneyHolder> moneyHolder);
  // The first bill of the pool that is inactive; null when every bill is placed.
  Money* GetMoney() const;
  // Destroys every bill of the pool and empties it.
  void ResetObjectPool();
  engine::Routine ObjectPool();

 protected:
  void awake() override;

 private:
  engine::Routine place(engine::Ref<MoneyHolder> holder);
};

}  // namespace game
