/*
 * Links each action class to the type name that selects it in JSON. The shared helper reads the
 * optional description, and RagdollOpenActionSO adds a reader for the two assets it refers to.
 * registerGameAssets calls this before the folder is loaded.
 */
#include "game/assets/ActionAssets.h"

#include "game/assets/GameAssets.h"
#include "game/behaviours/BallActions.h"
#include "game/behaviours/RagdollActions.h"
#include "game/court/GridSO.h"
#include "game/court/PlayerAuraSO.h"

namespace game {

void registerActionAssets(engine::AssetDatabase& db) {
  registerStateActionAsset<IdleActionSO>(db, "IdleActionSO");
  registerStateActionAsset<IdleWithBallActionSO>(db, "IdleWithBallActionSO");
  registerStateActionAsset<GetPassActionSO>(db, "GetPassActionSO");
  registerStateActionAsset<PassActionSO>(db, "PassActionSO");
  registerStateActionAsset<ShootActionSO>(db, "ShootActionSO");
  registerStateActionAsset<ReleaseActionSO>(db, "ReleaseActionSO");
  registerStateActionAsset<RagdollOpenActionSO>(
      db, "RagdollOpenActionSO",
      [](RagdollOpenActionSO& asset, const engine::AssetReader& json,
         const engine::AssetDatabase& assets) {
        // The action keeps the addresses of both assets, not copies, so the database must outlive
        // it.
        asset.playerAuraSO = &assets.resolve<PlayerAuraSO>(json["playerAuraSO"]);
        asset.gridSO = &assets.resolve<GridSO>(json["gridSO"]);
      });
  registerStateActionAsset<RagdollCloseActionSO>(db, "RagdollCloseActionSO");
}

}  // namespace game
