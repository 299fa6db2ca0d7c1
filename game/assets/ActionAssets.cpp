#include "game/assets/ActionAssets.h"

#include "game/assets/GameAssets.h"
#include "game/behaviours/BallActions.h"

namespace game {

void registerActionAssets(engine::AssetDatabase& db) {
  registerStateActionAsset<IdleActionSO>(db, "IdleActionSO");
  registerStateActionAsset<IdleWithBallActionSO>(db, "IdleWithBallActionSO");
  registerStateActionAsset<GetPassActionSO>(db, "GetPassActionSO");
  registerStateActionAsset<PassActionSO>(db, "PassActionSO");
  registerStateActionAsset<ShootActionSO>(db, "ShootActionSO");
  registerStateActionAsset<ReleaseActionSO>(db, "ReleaseActionSO");
}

}  // namespace game
