/*
 * Ties the figures' action and condition classes to the type strings that asset files name them
 * by. Both functions only fill the database's registry, so they have to run before the folder is
 * loaded; registerGameAssets calls them at that point. One entry, the ragdoll opening, also brings
 * a reader of its own, because it refers to two court assets.
 */
#include "game/assets/BehaviourAssets.h"

#include "game/assets/GameAssets.h"
#include "game/behaviours/BallActions.h"
#include "game/behaviours/PlayerConditions.h"
#include "game/behaviours/RagdollActions.h"
#include "game/court/GridSO.h"
#include "game/court/PlayerAuraSO.h"

namespace game {

// A string here has to match the "type" in the files letter for letter, so the two are renamed
// together.
void registerActionAssets(engine::AssetDatabase& db) {
  registerStateActionAsset<IdleActionSO>(db, "IdleActionSO");
  registerStateActionAsset<IdleWithBallActionSO>(db, "IdleWithBallActionSO");
  registerStateActionAsset<GetPassActionSO>(db, "GetPassActionSO");
  registerStateActionAsset<PassActionSO>(db, "PassActionSO");
  registerStateActionAsset<ShootActionSO>(db, "ShootActionSO");
  registerStateActionAsset<ReleaseActionSO>(db, "ReleaseActionSO");
  // The extra reader sets pointers to assets that the database holds, so this action must not be
  // used after the database is gone.
  registerStateActionAsset<RagdollOpenActionSO>(
      db, "RagdollOpenActionSO",
      [](RagdollOpenActionSO& asset, const engine::AssetReader& json,
         const engine::AssetDatabase& assets) {
        asset.playerAuraSO = &assets.resolve<PlayerAuraSO>(json["playerAuraSO"]);
        asset.gridSO = &assets.resolve<GridSO>(json["gridSO"]);
      });
  registerStateActionAsset<RagdollCloseActionSO>(db, "RagdollCloseActionSO");
}

// None of these takes a reader: a condition's file carries no settings for its class.
void registerConditionAssets(engine::AssetDatabase& db) {
  registerStateConditionAsset<AfterConnectConditionSO>(db, "AfterConnectConditionSO");
  registerStateConditionAsset<BeforeConnectConditionSO>(db, "BeforeConnectConditionSO");
  registerStateConditionAsset<DefaultIdleWaitConditionSO>(db, "DefaultIdleWaitConditionSO");
  registerStateConditionAsset<FallDownOverConditionSO>(db, "FallDownOverConditionSO");
  registerStateConditionAsset<HaveABallConditionSO>(db, "HaveABallConditionSO");
  registerStateConditionAsset<IsDunkActiveConditionSO>(db, "IsDunkActiveConditionSO");
  registerStateConditionAsset<IsFirstPlayerConditionSO>(db, "IsFirstPlayerConditionSO");
  registerStateConditionAsset<IsHoldedConditionSO>(db, "IsHoldedConditionSO");
  registerStateConditionAsset<IsPassTakenConditionSO>(db, "IsPassTakenConditionSO");
  registerStateConditionAsset<IsTouchingByPlayerConditionSO>(db, "IsTouchingByPlayerConditionSO");
  registerStateConditionAsset<PassFailedConditionSO>(db, "PassFailedConditionSO");
  registerStateConditionAsset<WaitForPassOrShootConditionSO>(db, "WaitForPassOrShootConditionSO");
}

}  // namespace game
